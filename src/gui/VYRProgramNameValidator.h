#pragma once

#include <QRegularExpressionValidator>

// Program names: 1 to 45 characters out of letters, digits, space and @ # & ( ) [ ] - ?.
class VYRProgramNameValidator : public QRegularExpressionValidator
{
    Q_OBJECT
public:
    static const int MaximumLength = 45;

    explicit VYRProgramNameValidator(QObject* parent = nullptr);

    static QString pattern();
};

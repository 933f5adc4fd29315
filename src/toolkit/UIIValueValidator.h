#pragma once

#include <QString>
#include <QVariant>

// Checks one value of a widget. A refused value comes back with a message for the operator and
// the value to show instead.
class UIIValueValidator
{
public:
    struct Verdict
    {
        bool valid = true;
        QString message;
        QVariant corrected;
    };

    virtual ~UIIValueValidator() = default;
    virtual Verdict validate(const QVariant& value) const = 0;
};

#include "gui/VYRProgramNameValidator.h"

VYRProgramNameValidator::VYRProgramNameValidator(QObject* parent)
    : QRegularExpressionValidator(QRegularExpression(pattern()), parent)
{
}

// The last three characters of the class are "]", "-" and "?" each on its own, not a range.
// \d stays ASCII: the expression is built without Unicode properties.
QString VYRProgramNameValidator::pattern()
{
    return QStringLiteral("[A-Za-z\\d @#&\\(\\)\\[\\]\\-?]{1,%1}").arg(MaximumLength);
}

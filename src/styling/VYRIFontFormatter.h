#pragma once

#include <QByteArray>
#include <QString>

// Renders the two fonts of a styling into a device font format and appends the font data to
// the UI table. All rendering happens at construction; a font that breaks a device limit
// leaves the formatter invalid with the reason in getErrorString().
class VYRIFontFormatter
{
public:
    virtual ~VYRIFontFormatter() = default;
    virtual bool isValid() const = 0;
    // The message of the failed check, empty when valid.
    virtual QString getErrorString() const = 0;
    // Appends the font data; only for a valid formatter.
    virtual void format(QByteArray& out) const = 0;
};

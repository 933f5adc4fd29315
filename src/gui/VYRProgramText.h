#pragma once

#include <QCoreApplication>
#include <QString>

class VYRIProgram;

// The texts the programs tab shows for a program: the options column, the tool tip and the
// information pane.
class VYRProgramText
{
    Q_DECLARE_TR_FUNCTIONS(VYRProgramText)

public:
    // "%1:%2:%3" hours (not padded), minutes and seconds: 3725 s gives "1:02:05".
    static QString formatDuration(qint32 seconds);
    // The options column: "B", "M", "D" for the set flags, "-" for the others.
    static QString optionsText(qint32 flags);
    // The name, then one line per entry: "100,00 Hz, 3:00" (in the locale's number format).
    static QString toolTip(const VYRIProgram& program);
    // The information pane: name, polarity, modulation, dwell, the entries and the total.
    static QString information(const VYRIProgram& program);

private:
    static QString plainToolTip(const QString& text);
};

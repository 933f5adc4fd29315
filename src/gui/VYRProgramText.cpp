/*
 * Turns a program's name, flags and entries into the strings of the table and the information
 * pane; the functions are static and keep no state.
 */
#include "gui/VYRProgramText.h"

#include "programs/VYRIProgram.h"

#include <QLocale>
#include <QStringList>
#include <QTextDocument>

namespace {
QString twoDigits(qint64 value)
{
    // Pads with zeros to two digits: 5 gives "05", 123 stays "123".
    return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0'));
}
} // namespace

QString VYRProgramText::formatDuration(qint32 seconds)
{
    // Hours are not wrapped into days: 90061 s gives "25:01:01".
    const qint64 total = seconds;
    return QStringLiteral("%1:%2:%3")
        .arg(total / 3600)
        .arg(twoDigits(total / 60 % 60), twoDigits(total % 60));
}

QString VYRProgramText::optionsText(qint32 flags)
{
    QString text;
    // The letters keep this order, so Bipolar with Dwell gives "B-D".
    text += (flags & VYRIProgram::Bipolar) ? QLatin1Char('B') : QLatin1Char('-');
    text += (flags & VYRIProgram::Modulated) ? QLatin1Char('M') : QLatin1Char('-');
    text += (flags & VYRIProgram::Dwell) ? QLatin1Char('D') : QLatin1Char('-');
    return text;
}

QString VYRProgramText::toolTip(const VYRIProgram& program)
{
    // The default locale sets the decimal separator here, while information() uses QString::number
    // and shows a point.
    const QLocale locale;
    QString text = program.getName();
    for (const VYRIProgram::Entry& entry : program.getEntries()) {
        // Entries show minutes and seconds without hours: 3725 s gives "62:05".
        text += QStringLiteral("\n%1 Hz, %2:%3")
                    .arg(locale.toString(entry.frequency, 'f', 2))
                    .arg(entry.duration / 60)
                    .arg(twoDigits(entry.duration % 60));
    }
    return plainToolTip(text);
}

// Tool tips render text that looks like markup as rich text; a program name from a file must
// show as written, so such a text is turned into escaped rich text.
QString VYRProgramText::plainToolTip(const QString& text)
{
    return Qt::mightBeRichText(text) ? Qt::convertFromPlainText(text, Qt::WhiteSpacePre) : text;
}

QString VYRProgramText::information(const VYRIProgram& program)
{
    const qint32 flags = program.getFlags();
    QStringList lines;
    lines << program.getName() << QString();
    lines << QStringLiteral("Polarity: %1")
                 .arg((flags & VYRIProgram::Bipolar) ? tr("Bipolar") : tr("Unipolar"));
    lines << QStringLiteral("Modulation: %1")
                 .arg((flags & VYRIProgram::Modulated) ? QStringLiteral("5 Hz") : tr("None"));
    lines << tr("Dwell: %1").arg((flags & VYRIProgram::Dwell) ? QStringLiteral("+/-1%") : tr("None"));
    lines << QString();
    // Each entry as its frequency with two decimals, a tab and the duration as H:MM:SS.
    for (const VYRIProgram::Entry& entry : program.getEntries())
        lines << QStringLiteral("%1 Hz\t%2")
                     .arg(QString::number(entry.frequency, 'f', 2), formatDuration(entry.duration));
    lines << QString();
    lines << tr("Total duration:\t%1").arg(formatDuration(program.getTotalDuration()));
    return lines.join(QLatin1Char('\n'));
}

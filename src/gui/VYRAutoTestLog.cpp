/*
 * Writes each event of a test run as one HTML line, both into a read-only QTextEdit and into the
 * list that html() returns, escaping any text from outside. Warnings from check() are also
 * collected and listed under the completion line written by finished(). clear() empties all three,
 * so it must be called between runs or the warnings carry over.
 */
#include "gui/VYRAutoTestLog.h"

#include <QTextEdit>

namespace {
QString escaped(const QString& text)
{
    return text.toHtmlEscaped();
}

QString seconds(qint64 ms)
{
    // For example, 1234 ms becomes "1.234".
    return QString::number(ms * 0.001, 'f', 3);
}
} // namespace

VYRAutoTestLog::VYRAutoTestLog(QWidget* parent)
    : m_pView(new QTextEdit(parent))
{
    m_pView->setReadOnly(true);
}

void VYRAutoTestLog::append(const QString& html)
{
    m_html << html;
    // The view and the list receive the same string, so html() mirrors what is shown.
    m_pView->append(html);
}

void VYRAutoTestLog::clear()
{
    m_pView->clear();
    m_html.clear();
    m_warnings.clear();
}

void VYRAutoTestLog::started()
{
    append(QStringLiteral("<font color=\"blue\"><b>Testing started</b></font><br>"));
}

void VYRAutoTestLog::group(const QString& title)
{
    append(QStringLiteral("<br><font color=\"blue\"><b>%1</b></font>").arg(escaped(title)));
}

void VYRAutoTestLog::step(bool station, const QString& text, const DeviceResult& result)
{
    const QString who = station ? QStringLiteral("Test station") : QStringLiteral("DUT");
    // Only errors show the result's message, in red.
    append(result.isError() ? QStringLiteral("<font color=\"red\">%1: %2 - %3</font>")
                                  .arg(who, escaped(text), escaped(result.message()))
                            : QStringLiteral("%1: %2").arg(who, escaped(text)));
}

void VYRAutoTestLog::check(int number, const QString& text, const DeviceResult& result)
{
    if (result.isOk()) {
        append(
            QStringLiteral("<font color=\"green\">Test <b>%1</b>: %2</font>").arg(number).arg(escaped(text)));
    } else if (result.isWarning()) {
        // Only the text is kept, without the test number, for the list that finished() prints.
        m_warnings << text;
        append(
            QStringLiteral("<font color=\"coral\">Test <b>%1</b>: %2</font>").arg(number).arg(escaped(text)));
    } else {
        append(QStringLiteral("<font color=\"red\">Test <b>%1</b>: %2 - %3</font>")
                   .arg(number)
                   .arg(escaped(text), escaped(result.message())));
    }
}

void VYRAutoTestLog::finished(const DeviceResult& result, qint64 elapsedMs)
{
    if (result.isError()) {
        // After an error, the collected warnings are not listed.
        append(QStringLiteral("<br><br><font color=\"red\"><b>Testing completed [%1 s] : %2</b></font>")
                   .arg(seconds(elapsedMs), escaped(result.message())));
        return;
    }
    QString html = QStringLiteral("<br><br><font color=\"green\"><b>Testing completed [%1 s]: OK</b></font>")
                       .arg(seconds(elapsedMs));
    if (!m_warnings.isEmpty()) {
        // Adds "Warnings [2]:" followed by one coral line per warning, in the order they came.
        html +=
            QStringLiteral("<br><font color=\"coral\"><b>Warnings [%1]:</b></font>").arg(m_warnings.size());
        for (const QString& warning : qAsConst(m_warnings))
            html += QStringLiteral("<br><font color=\"coral\">%1</font>").arg(escaped(warning));
    }
    append(html);
}

void VYRAutoTestLog::outcome(VYRTestOutcome::Value outcome, const QString& message)
{
    const QString text = VYRTestOutcome::text(outcome);
    append(QStringLiteral("<font color=\"%1\"><b>Outcome: %2</b></font>")
               .arg(VYRTestOutcome::colour(outcome),
                    escaped(message.isEmpty() ? text : text + QStringLiteral(" - ") + message)));
}

void VYRAutoTestLog::notice(const QString& text)
{
    append(QStringLiteral("<font color=\"coral\"><b>%1</b></font>").arg(escaped(text)));
}

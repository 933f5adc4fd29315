/*
 * Keeps one Row per serial number, in the order given, and turns each worker's reports into text
 * on one shared stream under a single mutex, so a row index must lie within the serials passed
 * here. Each public call updates its row and then goes through show(). On a terminal, show()
 * redraws the whole block only when that row's rendered line changed. Otherwise it appends one log
 * line on a milestone or when the row reaches a new tenth of a known maximum.
 */
#include "app/cli/CliBatchProgress.h"

namespace {
// Wide enough for "Upload Progs" plus a space, so the percent column lines up; leftJustified does
// not cut a longer phase, it only pushes that line's later columns right.
const int s_phaseWidth = 13;
}

CliBatchProgress::CliBatchProgress(QTextStream& stream, const QStringList& serials, bool interactive)
    : m_stream(stream)
    , m_interactive(interactive)
{
    for (const QString& serial : serials) {
        Row row;
        row.serial = serial;
        m_rows.append(row);
    }
}

QString CliBatchProgress::line(const QString& serial, const QString& phase, int percent, const QString& text)
{
    // The first arg() fills %1 and %2, the next fills %3 right-aligned in 3 places, and the last
    // fills %4; e.g. 40 prints as " 40%". The "%" after %3 stays literal.
    return QStringLiteral("%1  %2 %3%  %4")
        .arg(serial, phase.leftJustified(s_phaseWidth))
        .arg(percent, 3)
        .arg(text);
}

int CliBatchProgress::percent(const Row& row)
{
    // The 64-bit product keeps value * 100 from overflowing int, and the clamp keeps a value past
    // the maximum at 100; e.g. 12 of 30 gives 1200 / 30 = 40. A maximum of 0 means no known size
    // yet and reads as 0%.
    return row.maximum > 0 ? qBound(0, int(qint64(row.value) * 100 / row.maximum), 100) : 0;
}

void CliBatchProgress::phase(int row, const QString& name)
{
    QMutexLocker lock(&m_mutex);
    Row& r = m_rows[row];
    r.phase = name;
    // Resetting the maximum to 0 stops the last operation's percent from carrying into the new
    // phase, and it mutes tenth-based log lines until begin() gives a size.
    r.maximum = 0;
    r.value = 0;
    show(row, true);
}

void CliBatchProgress::begin(int row, int maximum)
{
    QMutexLocker lock(&m_mutex);
    // A negative maximum becomes 0, which percent() and show() treat as unknown.
    m_rows[row].maximum = qMax(maximum, 0);
    m_rows[row].value = 0;
    show(row, false);
}

void CliBatchProgress::setProgress(int row, int value)
{
    QMutexLocker lock(&m_mutex);
    m_rows[row].value = value;
    show(row, false);
}

void CliBatchProgress::setMessage(int row, const QString& text)
{
    QMutexLocker lock(&m_mutex);
    m_rows[row].message = text;
    // The first step ("Connecting ...") opens the device's log.
    show(row, m_rows[row].loggedTenth < 0);
}

void CliBatchProgress::title(int row, const QString& text)
{
    QMutexLocker lock(&m_mutex);
    m_rows[row].phase = QStringLiteral("Connected");
    m_rows[row].message = text;
    show(row, true);
}

void CliBatchProgress::end(int row, bool succeeded)
{
    QMutexLocker lock(&m_mutex);
    Row& r = m_rows[row];
    r.phase = succeeded ? QStringLiteral("Completed") : QStringLiteral("Failed");
    // Success forces 1 of 1 so the line reads 100% with no step text; a failure keeps the last
    // message and percent, showing where it stopped.
    if (succeeded) {
        r.message.clear();
        r.maximum = r.value = 1;
    }
    show(row, true);
}

void CliBatchProgress::show(int row, bool milestone)
{
    Row& r = m_rows[row];
    // On a terminal `milestone` plays no part; comparing with the last drawn text skips redraws
    // when a step changes nothing visible.
    if (m_interactive) {
        const QString text = line(r.serial, r.phase, percent(r), r.message);
        if (text != r.drawn) {
            r.drawn = text;
            redraw();
        }
        return;
    }
    // Example: after phase() logs at tenth 0 and begin(30), values 1 and 2 give 3% and 6% (tenth
    // 0, silent) and value 3 gives 10% (tenth 1, logged).
    const int tenth = percent(r) / 10;
    if (!milestone && (tenth == r.loggedTenth || r.maximum == 0))
        return;
    // Stays -1 until the row's first log line, which setMessage() reads as "not yet logged".
    r.loggedTenth = tenth;
    m_stream << line(r.serial, r.phase, percent(r), r.message) << Qt::endl;
}

void CliBatchProgress::redraw()
{
    // Back to the first line of the block, then every line cleared and written again.
    if (m_blockDrawn)
        m_stream << QStringLiteral("\x1b[%1A").arg(m_rows.size());
    // The cursor-up sequence moves back over as many lines as there are rows, so every row is
    // written on every redraw, including rows never shown yet.
    for (Row& r : m_rows) {
        if (r.drawn.isEmpty())
            r.drawn = line(r.serial, r.phase, percent(r), r.message);
        // Carriage return plus erase-line clears the old text first, so a shorter new line leaves
        // no tail of the old one.
        m_stream << "\r\x1b[2K" << r.drawn << '\n';
    }
    m_stream << Qt::flush;
    m_blockDrawn = true;
}

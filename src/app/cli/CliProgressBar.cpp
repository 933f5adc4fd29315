/*
 * Shows device progress on a text stream. begin sets the range, and setMessage and setProgress
 * redraw; finish, which the destructor also runs, ends the line. A terminal gets one bar rewritten
 * in place, while any other stream gets a logged line each time the percentage reaches a new
 * tenth.
 */
#include "app/cli/CliProgressBar.h"

#include "app/cli/CliInterrupt.h"

#include <cstdio>
#include <unistd.h>

CliProgressBar::CliProgressBar(QTextStream& stream, bool interactive)
    : m_stream(stream)
    , m_interactive(interactive)
{
}

bool CliProgressBar::isTerminal()
{
    return isatty(fileno(stderr)) != 0;
}

int CliProgressBar::percent() const
{
    // The product is widened to 64 bits so value times 100 cannot overflow. For example, 12 of 24
    // pages gives 50, values past the maximum are clamped to 100, and a zero maximum gives 0.
    return m_maximum > 0 ? qBound(0, int(qint64(m_value) * 100 / m_maximum), 100) : 0;
}

CliProgressBar::~CliProgressBar()
{
    finish();
}

void CliProgressBar::begin(int maximum)
{
    m_maximum = qMax(maximum, 0);
    m_value = 0;
    draw();
}

void CliProgressBar::setMessage(const QString& text)
{
    m_message = text;
    draw();
}

void CliProgressBar::setProgress(int value)
{
    // Ctrl-C stops the operation here, between two pages.
    CliInterrupt::checkpoint();
    m_value = value;
    draw();
}

void CliProgressBar::draw()
{
    const int percent = this->percent();
    if (!m_interactive) {
        // 47% and 49% share tenth 4, so only the first of them is logged; nothing is logged before
        // a message is set.
        if (m_message.isEmpty() || percent / 10 == m_loggedTenth)
            return;
        m_loggedTenth = percent / 10;
        m_stream << QStringLiteral("%1%  %2").arg(percent, 3).arg(m_message) << Qt::endl;
        return;
    }
    // With a width of 30 cells, 50% fills 15 of them.
    const int filled = percent * Width / 100;
    const QString line =
        QStringLiteral("[%1%2] %3%  %4")
            .arg(QString(filled, QLatin1Char('#')), QString(Width - filled, QLatin1Char(' ')))
            .arg(percent, 3)
            .arg(m_message);
    if (line == m_drawn)
        return;
    // Blanks wipe what a longer line before left behind.
    m_stream << '\r' << line.leftJustified(m_drawn.size()) << Qt::flush;
    m_drawn = line;
}

void CliProgressBar::finish()
{
    // m_drawn is only set in interactive mode, so a logged run or a second call adds no empty
    // line.
    if (m_drawn.isEmpty())
        return;
    m_stream << Qt::endl;
    m_drawn.clear();
}

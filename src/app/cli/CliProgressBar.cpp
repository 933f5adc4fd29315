#include "app/cli/CliProgressBar.h"

CliProgressBar::CliProgressBar(QTextStream& stream)
    : m_stream(stream)
{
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
    m_value = value;
    draw();
}

void CliProgressBar::draw()
{
    const int percent = m_maximum > 0 ? qBound(0, int(qint64(m_value) * 100 / m_maximum), 100) : 0;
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
    if (m_drawn.isEmpty())
        return;
    m_stream << Qt::endl;
    m_drawn.clear();
}

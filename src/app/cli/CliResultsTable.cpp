/*
 * Holds a header and rows of QVariant cells and renders them in two ways. writeText pads every
 * column but the last to its widest cell plus two spaces. csv escapes each cell for a spreadsheet
 * and ends every line with CRLF. text and csvCell turn one cell into a string by its runtime type,
 * so dates and doubles come out differently in the two outputs.
 */
#include "app/cli/CliResultsTable.h"

#include <QDateTime>
#include <QRegularExpression>
#include <algorithm>
#include <cmath>

CliResultsTable::CliResultsTable(const QStringList& header)
    : m_header(header)
{
}

void CliResultsTable::add(const QVariantList& row)
{
    m_rows << row;
}

QString CliResultsTable::text(const QVariant& value)
{
    if (value.userType() == QMetaType::QDateTime) {
        const QDateTime when = value.toDateTime();
        return when.isValid() ? when.toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))
                              : QString();
    }
    if (value.userType() == QMetaType::Double) {
        const double d = value.toDouble();
        // Six significant digits: 1.5 stays "1.5" and 12345678 becomes "1.23457e+07"; NaN and
        // infinities show as "-".
        return std::isfinite(d) ? QString::number(d, 'g', 6) : QStringLiteral("-");
    }
    return value.toString();
}

void CliResultsTable::writeText(QTextStream& out) const
{
    // Widths start from the header names and grow to the longest cell text; cells beyond the
    // header's count do not widen any column.
    QVector<int> widths(m_header.size());
    for (int c = 0; c < m_header.size(); ++c)
        widths[c] = int(m_header.at(c).size());
    for (const QVariantList& row : m_rows) {
        for (int c = 0; c < row.size() && c < widths.size(); ++c)
            widths[c] = std::max(widths[c], int(text(row.at(c)).size()));
    }
    auto line = [&](const QStringList& cells) {
        QString text;
        for (int c = 0; c < cells.size(); ++c)
            text += c + 1 == cells.size() ? cells.at(c) : cells.at(c).leftJustified(widths.value(c) + 2);
        out << text.trimmed() << '\n';
    };
    line(m_header);
    for (const QVariantList& row : m_rows) {
        QStringList cells;
        for (const QVariant& value : row)
            cells << text(value).replace(QLatin1Char('\n'), QLatin1Char(' '));
        line(cells);
    }
    out.flush();
}

QString CliResultsTable::csvCell(const QVariant& value)
{
    const bool isText = value.userType() == QMetaType::QString;
    QString cell = value.userType() == QMetaType::QDateTime
                       ? value.toDateTime().toUTC().toOffsetFromUtc(0).toString(Qt::ISODateWithMs)
                       : value.toString();
    if (value.userType() == QMetaType::Double)
        cell = std::isfinite(value.toDouble()) ? QString::number(value.toDouble(), 'g', 17) : QString();
    // Only string cells get the apostrophe, so a negative number held as a double stays numeric.
    // The apostrophe is added before quoting, so it ends up inside the quotes.
    if (isText && !cell.isEmpty() && QStringLiteral("=+-@\t\r").contains(cell.at(0)))
        cell.prepend(QLatin1Char('\''));
    if (cell.contains(QRegularExpression(QStringLiteral("[\",\\r\\n]"))))
        cell = QLatin1Char('"') + cell.replace(QLatin1Char('"'), QStringLiteral("\"\"")) + QLatin1Char('"');
    return cell;
}

QByteArray CliResultsTable::csv() const
{
    // Header names are joined as they are, without the escaping that csvCell gives the rows.
    QStringList lines{m_header.join(QLatin1Char(','))};
    for (const QVariantList& row : m_rows) {
        QStringList cells;
        for (const QVariant& value : row)
            cells << csvCell(value);
        lines << cells.join(QLatin1Char(','));
    }
    return (lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toUtf8();
}

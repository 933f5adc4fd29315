#pragma once

#include <QStringList>
#include <QTextStream>
#include <QVariant>
#include <QVector>

// Rows of a results listing, written as aligned text columns or as CSV. Text cells that a
// spreadsheet would run as a formula (=, +, @, -) are written with a leading apostrophe in the
// CSV: serial numbers, operators and messages come from outside.
class CliResultsTable
{
public:
    explicit CliResultsTable(const QStringList& header);

    void add(const QVariantList& row);
    bool isEmpty() const { return m_rows.isEmpty(); }
    void writeText(QTextStream& out) const;
    QByteArray csv() const;

    // A cell as text: numbers without trailing zeros, times as local "yyyy-MM-dd HH:mm:ss".
    static QString text(const QVariant& value);

private:
    static QString csvCell(const QVariant& value);

    QStringList m_header;
    QVector<QVariantList> m_rows;
};

/*
 * Presents the runs of a search as a read-only table. setRuns replaces the whole list under a
 * model reset, and text formats one cell per column. data adds colour and alignment on top, and
 * csv reuses headerData and text, so the file matches the table except for the start time.
 */
#include "gui/VYRResultsRunModel.h"

#include "gui/PlotFileWriter.h"

#include <QBrush>
#include <QColor>

VYRResultsRunModel::VYRResultsRunModel(QObject* parent)
    : QAbstractTableModel(parent)
{
}

void VYRResultsRunModel::setRuns(const QVector<ResultsRun>& runs)
{
    beginResetModel();
    m_runs = runs;
    endResetModel();
}

int VYRResultsRunModel::rowCount(const QModelIndex& parent) const
{
    // A flat table: only the invisible root has rows.
    return parent.isValid() ? 0 : m_runs.size();
}

int VYRResultsRunModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QString VYRResultsRunModel::text(const ResultsRun& run, int column) const
{
    switch (column) {
    case Started:
        // Local time to the second; the CSV writes a fuller form.
        return run.started.toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    case Serial:
        return run.serial;
    case Model:
        return run.model;
    case Station:
        return run.station;
    case Operator:
        return run.operatorName;
    case Outcome:
        return run.outcome;
    case FailingCheck:
        // A check number of zero or less means no failing check and leaves the cell blank.
        return run.failingCheck > 0 ? QString::number(run.failingCheck) : QString();
    case Message:
        return run.message;
    case Duration:
        // Milliseconds to seconds with one decimal: 1500 ms shows as 1.5.
        return QString::number(run.durationMs * 0.001, 'f', 1);
    case Warnings:
        return QString::number(run.warnings);
    }
    return QString();
}

QVariant VYRResultsRunModel::data(const QModelIndex& index, int role) const
{
    // An index outside the rows gives no data.
    if (!index.isValid() || index.row() >= m_runs.size())
        return QVariant();
    const ResultsRun& run = m_runs.at(index.row());
    if (role == Qt::DisplayRole)
        return text(run, index.column());
    // Only outcomes other than PASS are coloured: FAIL in red, any other text in orange.
    if (role == Qt::ForegroundRole && index.column() == Outcome && run.outcome != QLatin1String("PASS"))
        return QBrush(run.outcome == QLatin1String("FAIL") ? QColor(Qt::red) : QColor(200, 100, 0));
    // Right-aligns the failing check and every column from Duration on. That relies on the enum
    // order, so a column added after Warnings would be right-aligned too.
    if (role == Qt::TextAlignmentRole && (index.column() >= Duration || index.column() == FailingCheck))
        return int(Qt::AlignRight | Qt::AlignVCenter);
    return QVariant();
}

QVariant VYRResultsRunModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Vertical headers and other roles go to the base class.
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    switch (section) {
    case Started:
        return tr("Started");
    case Serial:
        return tr("Serial");
    case Model:
        return tr("Model");
    case Station:
        return tr("Station");
    case Operator:
        return tr("Operator");
    case Outcome:
        return tr("Outcome");
    case FailingCheck:
        return tr("Check");
    case Message:
        return tr("Message");
    case Duration:
        return tr("Duration [s]");
    case Warnings:
        return tr("Warnings");
    }
    return QVariant();
}

QString VYRResultsRunModel::csv() const
{
    QStringList lines;
    QStringList fields;
    for (int column = 0; column < ColumnCount; ++column)
        fields << PlotFileWriter::csvField(headerData(column, Qt::Horizontal).toString());
    lines << fields.join(QLatin1Char(','));
    for (const ResultsRun& run : m_runs) {
        fields.clear();
        for (int column = 0; column < ColumnCount; ++column) {
            // The start is written as ISO 8601 with milliseconds instead of the table's short
            // form. Every field goes through PlotFileWriter::csvField.
            fields << PlotFileWriter::csvField(column == Started
                                                   ? run.started.toLocalTime().toString(Qt::ISODateWithMs)
                                                   : text(run, column));
        }
        lines << fields.join(QLatin1Char(','));
    }
    // Lines are joined with \n, and the text ends with a newline after the last row.
    return lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

#pragma once

#include "results/ResultsStore.h"

#include <QAbstractTableModel>
#include <QVector>

// The runs a search found, one row each, newest first as the store gives them. The CSV holds
// the same rows and columns as the table.
class VYRResultsRunModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    enum Column {
        Started,
        Serial,
        Model,
        Station,
        Operator,
        Outcome,
        FailingCheck,
        Message,
        Duration,
        Warnings,
        ColumnCount
    };

    explicit VYRResultsRunModel(QObject* parent = nullptr);

    void setRuns(const QVector<ResultsRun>& runs);
    const ResultsRun& run(int row) const { return m_runs.at(row); }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    // The header and every row as the table shows them; the start as ISO 8601 with its offset,
    // so that the moment survives the trip to another place.
    QString csv() const;

private:
    QString text(const ResultsRun& run, int column) const;

    QVector<ResultsRun> m_runs;
};

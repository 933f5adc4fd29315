#pragma once

#include "results/ResultsStore.h"

#include <QJsonObject>
#include <QWidget>
#include <memory>

class QLabel;
class QTableView;
class QTextBrowser;
class VYRResultsFilterBar;
class VYRResultsMeasurementView;
class VYRResultsQuery;
class VYRResultsRunModel;

// The stored production tests: a search by serial, station, outcome and time; the runs found
// as a table; the selected run's record as the Auto Test report shows it; one measurement's
// histogram and run chart over the runs found; the table as CSV. Every question to the store
// goes to a thread of its own (VYRResultsQuery); answers to an older question than the last of
// its kind are dropped.
class VYRResultsTab : public QWidget
{
    Q_OBJECT
public:
    // Asks the store the settings name (VYRResultsQuery).
    explicit VYRResultsTab(QWidget* parent = nullptr);
    ~VYRResultsTab() override;

    VYRResultsFilterBar* filterBar() const { return m_pFilterBar; }
    QTableView* runTable() const { return m_pTable; }
    VYRResultsRunModel* runModel() const { return m_pModel; }
    QTextBrowser* recordView() const { return m_pRecordView; }
    VYRResultsMeasurementView* measurementView() const { return m_pMeasurementView; }
    QLabel* statusLine() const { return m_pStatus; }
    // The record shown, empty while none is.
    QJsonObject record() const { return m_record; }
    // True while a question is on its way.
    bool isBusy() const { return m_pending > 0; }

    // The table as CSV through QSaveFile; false with `pError` set when it cannot be written.
    bool exportCsv(const QString& fileName, QString* pError) const;
    // The file name the export proposes: the search in a few words and the date.
    QString suggestedCsvName() const;

public slots:
    void search();
    void onExportClicked();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void showRuns(const QVector<ResultsRun>& runs, const QString& error);
    void onRunSelected();
    void showRecord(const QJsonObject& record);
    void onMeasurementChosen(const QString& name);
    // Counts a question out, and in again when its answer comes.
    void asked() { ++m_pending; }
    void answered() { --m_pending; }

    VYRResultsFilterBar* m_pFilterBar;
    QTableView* m_pTable;
    VYRResultsRunModel* m_pModel;
    QTextBrowser* m_pRecordView;
    VYRResultsMeasurementView* m_pMeasurementView;
    QLabel* m_pStatus;
    std::unique_ptr<VYRResultsQuery> m_pQuery;
    ResultsFilter m_filter;
    QJsonObject m_record;
    int m_pending = 0;
    int m_searches = 0;
    int m_recordAsks = 0;
    int m_measurementAsks = 0;
    bool m_searched = false;
};

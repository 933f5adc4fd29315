/*
 * Wires the results tab. The filter bar starts a search, selecting a run asks for its record, and
 * choosing a measurement asks for its statistics and series. Each question goes through
 * VYRResultsQuery and is answered on the GUI thread. Each kind of question has its own counter,
 * bumped when asked and captured by the answer, so only the latest answer of each kind is shown.
 * m_pending counts every question out and in. m_filter keeps the last search's filter, so charts
 * and the CSV name follow the runs on screen.
 */
#include "gui/VYRResultsTab.h"

#include "gui/PlotFileWriter.h"
#include "gui/VYRMessageBox.h"
#include "gui/VYRResultsFilterBar.h"
#include "gui/VYRResultsMeasurementView.h"
#include "gui/VYRResultsQuery.h"
#include "gui/VYRResultsRecordHtml.h"
#include "gui/VYRResultsRunModel.h"
#include "toolkit/UIFileDialog.h"

#include <QFileInfo>
#include <QHeaderView>
#include <QJsonArray>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QSplitter>
#include <QTableView>
#include <QTextBrowser>
#include <QVBoxLayout>

namespace {

// The names of the record's measurements in the order of its checks, each once.
QStringList measurementNames(const QJsonObject& record)
{
    QStringList names;
    for (const QJsonValue& step : record.value(QLatin1String("steps")).toArray()) {
        for (const QJsonValue& measurement : step.toObject().value(QLatin1String("measurements")).toArray()) {
            const QString name = measurement.toObject().value(QLatin1String("name")).toString();
            // Empty names are skipped, and a name met again in a later step keeps its first place.
            if (!name.isEmpty() && !names.contains(name))
                names << name;
        }
    }
    return names;
}

struct RunsAnswer
{
    QVector<ResultsRun> runs;
    QString error;
};

struct MeasurementAnswer
{
    ResultsMeasurementStats stats;
    QVector<ResultsMeasurementPoint> points;
};

} // namespace

VYRResultsTab::VYRResultsTab(QWidget* parent)
    : QWidget(parent)
    , m_pFilterBar(new VYRResultsFilterBar(this))
    , m_pTable(new QTableView(this))
    , m_pModel(new VYRResultsRunModel(this))
    , m_pRecordView(new QTextBrowser(this))
    , m_pMeasurementView(new VYRResultsMeasurementView(this))
    , m_pStatus(new QLabel(this))
    , m_pQuery(std::make_unique<VYRResultsQuery>())
{
    m_pTable->setModel(m_pModel);
    m_pTable->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_pTable->setSelectionMode(QAbstractItemView::SingleSelection);
    m_pTable->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_pTable->verticalHeader()->hide();
    // The message takes the room left; a long one is cut, its whole text in the record.
    m_pTable->horizontalHeader()->setSectionResizeMode(VYRResultsRunModel::Message, QHeaderView::Stretch);
    m_pRecordView->setOpenLinks(false);
    m_pStatus->setTextFormat(Qt::PlainText);

    auto* pDetails = new QSplitter(Qt::Horizontal, this);
    pDetails->addWidget(m_pRecordView);
    pDetails->addWidget(m_pMeasurementView);
    auto* pSplitter = new QSplitter(Qt::Vertical, this);
    pSplitter->addWidget(m_pTable);
    pSplitter->addWidget(pDetails);
    // Extra height goes to the details pane (stretch 2); the table keeps the default factor.
    pSplitter->setStretchFactor(1, 2);
    auto* pLayout = new QVBoxLayout(this);
    pLayout->addWidget(m_pFilterBar);
    pLayout->addWidget(pSplitter, 1);
    pLayout->addWidget(m_pStatus);

    connect(m_pFilterBar, &VYRResultsFilterBar::searchRequested, this, &VYRResultsTab::search);
    connect(m_pFilterBar->exportButton(), &QPushButton::clicked, this, &VYRResultsTab::onExportClicked);
    connect(m_pTable->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &VYRResultsTab::onRunSelected);
    connect(m_pMeasurementView, &VYRResultsMeasurementView::measurementChosen, this,
            &VYRResultsTab::onMeasurementChosen);
}

VYRResultsTab::~VYRResultsTab() = default;

void VYRResultsTab::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // The first showing searches with the filter bar as it stands; later showings leave the
    // results alone.
    if (!m_searched)
        search();
}

void VYRResultsTab::search()
{
    m_searched = true;
    m_filter = m_pFilterBar->filter();
    const int search = ++m_searches;
    // A record or chart still on its way belongs to the runs of the last search.
    ++m_recordAsks;
    ++m_measurementAsks;
    // Copies for the worker lambda, so the lambda, which runs on the query thread, reads no member
    // of the tab.
    const ResultsFilter filter = m_filter;
    VYRResultsQuery* pQuery = m_pQuery.get();
    asked();
    m_pQuery->ask<RunsAnswer>(
        [filter, pQuery](ResultsStore* pStore) {
            // A store that cannot be opened yields no runs and the reason kept by the query
            // object; otherwise the store's lastError is passed along.
            return pStore ? RunsAnswer{pStore->runs(filter), pStore->lastError()}
                          : RunsAnswer{{}, pQuery->error()};
        },
        [this, search](const RunsAnswer& answer) {
            // The pending count drops for every answer, including one discarded as stale.
            answered();
            if (search == m_searches)
                showRuns(answer.runs, answer.error);
        });
}

void VYRResultsTab::showRuns(const QVector<ResultsRun>& runs, const QString& error)
{
    m_pModel->setRuns(runs);
    m_pTable->resizeColumnsToContents();
    // A record from the old list is cleared, and with it its measurement names.
    showRecord(QJsonObject());
    if (!error.isEmpty())
        m_pStatus->setText(tr("The results store cannot be opened: %1").arg(error));
    else if (runs.size() >= m_filter.limit)
        m_pStatus->setText(
            tr("The newest %1 runs found are shown; narrow the search to see older ones.").arg(runs.size()));
    else
        m_pStatus->setText(tr("Runs found: %1").arg(runs.size()));
}

void VYRResultsTab::onRunSelected()
{
    const QModelIndexList rows = m_pTable->selectionModel()->selectedRows();
    if (rows.isEmpty()) {
        showRecord(QJsonObject());
        return;
    }
    // Only the first selected row is used; the table allows a single selection.
    const QString runId = m_pModel->run(rows.first().row()).runId;
    const int ask = ++m_recordAsks;
    asked();
    m_pQuery->ask<QJsonObject>(
        [runId](ResultsStore* pStore) { return pStore ? pStore->record(runId) : QJsonObject(); },
        [this, ask](const QJsonObject& record) {
            answered();
            if (ask == m_recordAsks)
                showRecord(record);
        });
}

void VYRResultsTab::showRecord(const QJsonObject& record)
{
    m_record = record;
    if (record.isEmpty())
        m_pRecordView->clear();
    else
        m_pRecordView->setHtml(VYRResultsRecordHtml::html(record));
    // The names are rebuilt for every record shown, and are an empty list for an empty record.
    m_pMeasurementView->setNames(measurementNames(record));
}

void VYRResultsTab::onMeasurementChosen(const QString& name)
{
    const int ask = ++m_measurementAsks;
    // The measurement is read over the runs of the last search, not over the filter bar as it may
    // have been edited since.
    const ResultsFilter filter = m_filter;
    asked();
    m_pQuery->ask<MeasurementAnswer>(
        [name, filter](ResultsStore* pStore) {
            return pStore ? MeasurementAnswer{pStore->stats(name, filter), pStore->series(name, filter)}
                          : MeasurementAnswer();
        },
        [this, ask](const MeasurementAnswer& answer) {
            answered();
            if (ask == m_measurementAsks)
                m_pMeasurementView->show(answer.stats, answer.points);
        });
}

QString VYRResultsTab::suggestedCsvName() const
{
    QStringList parts{QStringLiteral("runs")};
    for (const QString& part : {m_filter.serial, m_filter.station, m_filter.outcome}) {
        // Only letters, digits and dashes reach the file name, whatever was typed.
        QString word = part;
        // Each run of other characters becomes one underscore: a serial "A 12/3" gives "A_12_3".
        word.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9_-]+")), QStringLiteral("_"));
        // An empty filter field adds nothing, so a search with no filter gives "runs-" followed by
        // the date.
        if (!word.isEmpty())
            parts << word;
    }
    parts << QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
    return parts.join(QLatin1Char('-')) + QStringLiteral(".csv");
}

bool VYRResultsTab::exportCsv(const QString& fileName, QString* pError) const
{
    return PlotFileWriter::writeText(fileName, m_pModel->csv(), pError);
}

void VYRResultsTab::onExportClicked()
{
    const QString caption = tr("Export runs");
    QString fileName = UIFileDialog::getSaveFileName(this, QStringLiteral("results"), caption,
                                                     tr("CSV file (*.csv)"), suggestedCsvName());
    if (fileName.isEmpty())
        return;
    // A name typed without an extension gets .csv; a name with any other extension keeps it.
    if (QFileInfo(fileName).suffix().isEmpty())
        fileName += QStringLiteral(".csv");
    QString error;
    if (!exportCsv(fileName, &error))
        VYRMessageBox::critical(this, caption, tr("Cannot write %1:\n%2").arg(fileName, error));
}

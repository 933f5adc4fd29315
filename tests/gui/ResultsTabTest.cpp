/*
 * GUI tests of the results tab against a SQLite store that is seeded once with six runs.
 * initTestCase writes the fixture runs into the fixture's results file. Each test then builds its
 * own VYRResultsTab and waits, through showAndWait, until the first search is answered. It then
 * drives the filter bar, run table, record view, measurement charts and CSV export as an operator
 * would. After every action the tests poll isBusy, because searches and record loads finish later
 * than the action that starts them. m_files is a temporary folder for exports; the export test's
 * second dialog depends on its first export having used that folder.
 */
#include "GuiFixture.h"
#include "ModalWatcher.h"
#include "ResultsRecords.h"
#include "TestRegistry.h"
#include "gui/Plot.h"
#include "gui/VYRResultsFilterBar.h"
#include "gui/VYRResultsMeasurementView.h"
#include "gui/VYRResultsRunModel.h"
#include "gui/VYRResultsTab.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTextBrowser>
#include <QtTest>

using ResultsRecords::Run;

namespace {

const QString s_unitA = QStringLiteral("ZVDH051020008");
// Taken once at start-up. The fixture's start times and the "since" dates in the search rows are
// both offsets from this value, so their day counts line up.
const QDateTime s_now = QDateTime::currentDateTime();

// Six runs of five units on two stations over ten days; unit A failed first, then passed.
QList<Run> fixtureRuns()
{
    // Newest first, the table order is 11 (-1 h), 10 (-1 d), 9 (-2 d), A's pass (-3 d + 1 h), A's
    // fail (-3 d), 12 (-10 d). The values 0.35, 0.02, -0.05, 0.15, 0, 0 make the histogram's six
    // samples.
    return {{s_unitA, "ZVTS001", s_now.addDays(-3), "FAIL", 0.35, "Out of bounds <0.35> [-0.2 .. 0.2]"},
            {s_unitA, "ZVTS001", s_now.addDays(-3).addSecs(3600), "PASS", 0.02, ""},
            {"ZVDH051020009", "ZVTS001", s_now.addDays(-2), "PASS", -0.05, ""},
            {"ZVDH051020010", "ZVTS002", s_now.addDays(-1), "PASS", 0.15, ""},
            {"ZVDH051020011", "ZVTS002", s_now.addSecs(-3600), "ERROR", 0.0, "No test station found"},
            {"ZVDH051020012", "ZVTS001", s_now.addDays(-10), "PASS", 0.0, ""}};
}

// Collects the display text of one column, row by row from the top, so the comparisons check row
// order as well as content.
QStringList column(const VYRResultsRunModel& model, int column)
{
    QStringList texts;
    for (int row = 0; row < model.rowCount(); ++row)
        texts << model.index(row, column).data().toString();
    return texts;
}

// visualRect is in viewport coordinates, so the click goes to the viewport at the centre of the
// row's Serial cell.
void clickRow(QTableView* pTable, int row)
{
    const QRect cell = pTable->visualRect(pTable->model()->index(row, VYRResultsRunModel::Serial));
    QTest::mouseClick(pTable->viewport(), Qt::LeftButton, {}, cell.center());
}

} // namespace

class ResultsTabTest : public QObject
{
    Q_OBJECT
private:
    std::unique_ptr<GuiFixture> m_pFixture;
    // Target folder for CSV exports, removed when the test object is destroyed.
    QTemporaryDir m_files;

    // The tab on screen after its first search has been answered.
    static bool showAndWait(VYRResultsTab& tab)
    {
        // Shows the tab and waits until it is exposed, so the first search and its layout run on a
        // visible widget.
        tab.resize(1200, 800);
        tab.show();
        if (!QTest::qWaitForWindowExposed(&tab))
            return false;
        // Polls for up to 5 s. A false result means the first search did not finish, which the
        // caller's QVERIFY reports.
        return QTest::qWaitFor([&tab] { return !tab.isBusy(); }, 5000);
    }

private slots:
    void initTestCase()
    {
        m_pFixture = std::make_unique<GuiFixture>(QStringLiteral("ResultsTabTest"));
        QVERIFY(m_pFixture->isValid());
        QVERIFY(m_files.isValid());
        QString error;
        // Seeded once for every test in the class. No test adds runs, so each one sees the same
        // six.
        QVERIFY2(ResultsRecords::store(m_pFixture->resultsFile(), fixtureRuns(), &error), qPrintable(error));
    }

    void searchNarrowsTheTable_data()
    {
        QTest::addColumn<QString>("serial");
        QTest::addColumn<QString>("station");
        QTest::addColumn<QString>("outcome");
        QTest::addColumn<int>("sinceDaysAgo"); // -1: no lower end
        QTest::addColumn<QStringList>("serials");
        // Expected serials in table order. With no filter all six appear newest first, and unit A
        // appears twice.
        QTest::newRow("everything, newest first")
            << ""
            << ""
            << "" << -1 << QStringList{"ZVDH051020011", "ZVDH051020010", "ZVDH051020009",
                                       s_unitA,         s_unitA,         "ZVDH051020012"};
        QTest::newRow("one unit's two runs") << s_unitA << ""
                                             << "" << -1 << QStringList{s_unitA, s_unitA};
        // The surrounding blanks must be trimmed, or no serial would match.
        QTest::newRow("serial with blanks around it") << " " + s_unitA + " "
                                                      << ""
                                                      << "" << -1 << QStringList{s_unitA, s_unitA};
        QTest::newRow("unknown serial") << "ZVDH999990000"
                                        << ""
                                        << "" << -1 << QStringList();
        QTest::newRow("station") << ""
                                 << "ZVTS002"
                                 << "" << -1 << QStringList{"ZVDH051020011", "ZVDH051020010"};
        // Only A's first run has outcome FAIL. Unit 11's ERROR run is a separate outcome and is
        // not matched.
        QTest::newRow("failures") << ""
                                  << ""
                                  << "FAIL" << -1 << QStringList{s_unitA};
        // Five days back keeps every run but unit 12's, which started ten days ago.
        QTest::newRow("last five days")
            << ""
            << ""
            << "" << 5 << QStringList{"ZVDH051020011", "ZVDH051020010", "ZVDH051020009", s_unitA, s_unitA};
        // Both filters must hold together, leaving A's second run, the passing one.
        QTest::newRow("unit and outcome") << s_unitA << ""
                                          << "PASS" << -1 << QStringList{s_unitA};
    }

    // Typed as an operator types: the fields, Return in the serial field.
    void searchNarrowsTheTable()
    {
        QFETCH(QString, serial);
        QFETCH(QString, station);
        QFETCH(QString, outcome);
        QFETCH(int, sinceDaysAgo);
        QFETCH(QStringList, serials);
        VYRResultsTab tab;
        QVERIFY(showAndWait(tab));
        // Before any filtering, the first search shows all six runs.
        QCOMPARE(tab.runModel()->rowCount(), 6);
        VYRResultsFilterBar* pBar = tab.filterBar();
        QTest::keyClicks(pBar->stationEdit(), station);
        if (!outcome.isEmpty())
            pBar->outcomeList()->setCurrentIndex(pBar->outcomeList()->findText(outcome));
        if (sinceDaysAgo >= 0) {
            // The date is set before the box is clicked, so the lower end is already in place when
            // it takes effect. The enabled edit shows that the click turned the box on.
            pBar->sinceEdit()->setDateTime(s_now.addDays(-sinceDaysAgo));
            QTest::mouseClick(pBar->sinceCheck(), Qt::LeftButton);
            QVERIFY(pBar->sinceEdit()->isEnabled());
        }
        // The serial is typed last, because Return in the serial field starts the search that
        // applies every field.
        QTest::keyClicks(pBar->serialEdit(), serial);
        QTest::keyClick(pBar->serialEdit(), Qt::Key_Return);
        QTRY_VERIFY(!tab.isBusy());
        QCOMPARE(column(*tab.runModel(), VYRResultsRunModel::Serial), serials);
        // The status line must contain the row count as a number. It is a loose check, so other
        // digits there would also satisfy it.
        QVERIFY(tab.statusLine()->text().contains(QString::number(serials.size())));
    }

    void selectingARunShowsItsRecord()
    {
        VYRResultsTab tab;
        QVERIFY(showAndWait(tab));
        // The FAIL row is found through the Outcome column rather than a fixed row. In the fixture
        // it is unit A's first run.
        const int failed = column(*tab.runModel(), VYRResultsRunModel::Outcome).indexOf("FAIL");
        QVERIFY(failed >= 0);
        clickRow(tab.runTable(), failed);
        QTRY_VERIFY(!tab.isBusy());
        // The loaded record must be the one for the clicked row, matched by runId.
        QCOMPARE(tab.record().value("runId").toString(), tab.runModel()->run(failed).runId);
        const QString shown = tab.recordView()->toPlainText();
        // The check line gets "Test 12: " from the record's check number. The message contains
        // angle brackets, which would be lost if the view took it as markup.
        for (const QString& text : {s_unitA, QStringLiteral("ZVTS001"), QStringLiteral("Supply tests"),
                                    QStringLiteral("Test 12: CH2 voltage [V]. Min = 0.350"),
                                    // The record's texts stand as text, not as markup.
                                    QStringLiteral("Out of bounds <0.35> [-0.2 .. 0.2]")})
            QVERIFY2(shown.contains(text), qPrintable(text));
        // Both measurements of check 12 are offered, and the first one is chosen on load.
        QCOMPARE(tab.measurementView()->chooser()->count(), 2);
        QCOMPARE(tab.measurementView()->measurement(), QStringLiteral("CH2_UNIPOLAR_MIN"));

        // Another search clears the record: it may not be among the runs found.
        QTest::keyClicks(tab.filterBar()->serialEdit(), "ZVDH051020009");
        QTest::keyClick(tab.filterBar()->serialEdit(), Qt::Key_Return);
        QTRY_VERIFY(!tab.isBusy());
        QVERIFY(tab.record().isEmpty());
        QVERIFY(tab.recordView()->toPlainText().isEmpty());
    }

    // Every run's value in the bar over it; the limits at their places on both charts.
    void histogramCountsTheValuesBetweenTheLimits()
    {
        VYRResultsTab tab;
        QVERIFY(showAndWait(tab));
        // Row 0 is unit 11's run. Every fixture run has the same measurements, so any row serves.
        clickRow(tab.runTable(), 0);
        QTRY_VERIFY(!tab.isBusy());
        VYRResultsMeasurementView* pView = tab.measurementView();
        QCOMPARE(pView->measurement(), QStringLiteral("CH2_UNIPOLAR_MIN"));

        QCOMPARE(pView->histogram()->marks().bars().size(), 1);
        QCPBars* pBars = pView->histogram()->marks().bars().first();
        QList<double> values;
        for (const Run& run : fixtureRuns())
            values << run.value;
        int total = 0;
        // Each bar covers [key - width/2, key + width/2), with 1e-9 of slack, and the last bar is
        // closed at its top so the largest value lands in it. Every bar's height must equal the
        // number of fixture values in its span.
        for (auto bar = pBars->data()->constBegin(); bar != pBars->data()->constEnd(); ++bar) {
            const double low = bar->key - pBars->width() / 2, high = bar->key + pBars->width() / 2;
            const bool last = bar + 1 == pBars->data()->constEnd();
            const int inside = int(std::count_if(values.begin(), values.end(), [=](double value) {
                return value >= low - 1e-9 && (value < high - 1e-9 || (last && value <= high + 1e-9));
            }));
            QCOMPARE(int(bar->value), inside);
            total += int(bar->value);
        }
        // The bar heights must add up to six, so no value is dropped or counted twice.
        QCOMPARE(total, values.size());

        // Tight limits come first, then tolerant ones. They are vertical lines on the histogram,
        // where values lie along x, and horizontal lines on the run chart, where values lie along
        // y.
        const QList<double> limits{-0.1, 0.1, -0.2, 0.2};
        for (Plot* pPlot : {pView->histogram(), pView->runChart()}) {
            QList<double> drawn;
            for (const PlotMarks::LimitLine& line : pPlot->marks().limitLines()) {
                drawn << line.position;
                QCOMPARE(line.orientation, pPlot == pView->histogram() ? Qt::Vertical : Qt::Horizontal);
            }
            QCOMPARE(drawn, limits);
        }
        // The run chart holds one point per run, over the time the run started.
        QCPGraph* pChart = pView->runChart()->widget()->graph(0);
        // There is one point per run. The first key is the oldest start (ten days back) in epoch
        // seconds, so the points run in start order.
        QCOMPARE(pChart->dataCount(), values.size());
        QCOMPARE(pChart->data()->constBegin()->key, s_now.addDays(-10).toMSecsSinceEpoch() / 1000.0);
        QVERIFY(pView->figures()->text().startsWith("6 values"));

        // The other measurement has no tolerant band: two lines only.
        pView->chooser()->setCurrentText(QStringLiteral("SUPPLY_CURRENT"));
        QTRY_VERIFY(!tab.isBusy());
        QCOMPARE(pView->histogram()->marks().limitLines().size(), 2);
        QCOMPARE(pView->histogram()->marks().limitLines().first().position, 40.0);
    }

    // The export proposes a name after the search, writes the rows of the table and opens in
    // the folder used last.
    void csvExportWritesWhatTheTableShows()
    {
        VYRResultsTab tab;
        QVERIFY(showAndWait(tab));
        // The search is for unit A, so the proposed file name carries that serial.
        QTest::keyClicks(tab.filterBar()->serialEdit(), s_unitA);
        QTest::keyClick(tab.filterBar()->serialEdit(), Qt::Key_Return);
        QTRY_VERIFY(!tab.isBusy());

        ModalWatcher watcher;
        QString proposed;
        const QString path = m_files.filePath(QStringLiteral("unit-a"));
        // The handler notes the proposed name, enters a path without an extension and accepts. The
        // file is then expected at that path plus ".csv".
        watcher.onDialog([&proposed, path](QWidget* pModal) {
            auto* pDialog = qobject_cast<QFileDialog*>(pModal);
            QVERIFY(pDialog);
            auto* pNameEdit = pDialog->findChild<QLineEdit*>("fileNameEdit");
            proposed = pNameEdit->text();
            pNameEdit->setText(path);
            static_cast<QDialog*>(pDialog)->accept();
        });
        QTest::mouseClick(tab.filterBar()->exportButton(), Qt::LeftButton);
        // With no handler pending, the dialog did open and the handler ran.
        QCOMPARE(watcher.pendingHandlers(), 0);
        // The proposed name is runs-<serial>-<today's ISO date>.csv.
        QCOMPARE(proposed,
                 QStringLiteral("runs-%1-%2.csv").arg(s_unitA, QDate::currentDate().toString(Qt::ISODate)));

        QFile file(path + QStringLiteral(".csv"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QStringList lines = QString::fromUtf8(file.readAll()).split('\n', Qt::SkipEmptyParts);
        // The file has one header line plus one line per table row.
        QCOMPARE(lines.size(), 1 + tab.runModel()->rowCount());
        QStringList header;
        for (int section = 0; section < VYRResultsRunModel::ColumnCount; ++section)
            header << tab.runModel()->headerData(section, Qt::Horizontal).toString();
        QCOMPARE(lines.first(), header.join(','));
        for (int row = 0; row < tab.runModel()->rowCount(); ++row) {
            // The message of the failed run holds no comma: a plain split reads the row.
            const QStringList fields = lines.at(row + 1).split(',');
            QCOMPARE(fields.size(), int(VYRResultsRunModel::ColumnCount));
            // The first field is compared as a parsed ISO date-time against the run's start. The
            // fields from Serial to the last column must equal the model's display text.
            QCOMPARE(QDateTime::fromString(fields.first(), Qt::ISODate), tab.runModel()->run(row).started);
            for (int col = VYRResultsRunModel::Serial; col < VYRResultsRunModel::ColumnCount; ++col)
                QCOMPARE(fields.at(col), tab.runModel()->index(row, col).data().toString());
        }

        QString folder;
        // This handler only reads the folder the dialog opens in and then rejects it, so nothing
        // is written.
        watcher.onDialog([&folder](QWidget* pModal) {
            auto* pDialog = qobject_cast<QFileDialog*>(pModal);
            QVERIFY(pDialog);
            folder = pDialog->directory().absolutePath();
            pDialog->reject();
        });
        QTest::mouseClick(tab.filterBar()->exportButton(), Qt::LeftButton);
        QCOMPARE(watcher.pendingHandlers(), 0);
        // The second dialog opens in the folder the first export wrote to.
        QCOMPARE(folder, QDir(m_files.path()).absolutePath());
    }

    // Typed text never reaches the file name as a path.
    void suggestedNameKeepsToSafeCharacters()
    {
        VYRResultsTab tab;
        QVERIFY(showAndWait(tab));
        // Expected name part "_ZV_DH_05": the leading "../" becomes one underscore, and the space
        // and the slash become one underscore each.
        QTest::keyClicks(tab.filterBar()->serialEdit(), "../ZV DH/05");
        QTest::keyClick(tab.filterBar()->serialEdit(), Qt::Key_Return);
        QTRY_VERIFY(!tab.isBusy());
        QCOMPARE(tab.suggestedCsvName(),
                 QStringLiteral("runs-_ZV_DH_05-%1.csv").arg(QDate::currentDate().toString(Qt::ISODate)));
    }
};

TARVO_TEST_CLASS(ResultsTabTest)
#include "ResultsTabTest.moc"

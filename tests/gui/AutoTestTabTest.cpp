/*
 * Drives the automatic test tab through its relay, making the same calls a test run makes, and
 * checks what the operator sees. That means the log lines and their colours, the warning list at
 * the end, pass or fail in the report, and the plots. After relay calls the cases flush posted
 * events with QCoreApplication::sendPostedEvents before reading the tab, so the log and plots
 * reflect every call made. The helpers read the log as plain text for its lines, and through the
 * document's find for the colour of a line. Other cases check that text from devices stays text in
 * the log and the HTML report, and that the report file is written while the event loop keeps
 * turning. They also check that the operator name reaches the next tab, and which serials each
 * device filter accepts.
 */
#include "GuiFixture.h"
#include "ModalWatcher.h"
#include "TestRegistry.h"
#include "device/USBFtdiDevice.h"
#include "gui/Plot.h"
#include "gui/VYRAutoTestTab.h"
#include "gui/VYRTestHtmlReport.h"
#include "teststation/VYRTestFilter.h"
#include "teststation/VYRTestOperator.h"
#include "teststation/VYRTestRun.h"
#include "teststation/VYRTestStationFilter.h"
#include "teststation/VYRTestStationWaveform.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTextEdit>
#include <QtTest>

namespace {

// Wraps a message as a warning-level result. The cases contrast it with DeviceResult(message),
// which they treat as an error that fails the run, and DeviceResult(), which passes.
DeviceResult warning(const QString& message)
{
    return DeviceResult(message, DeviceResult::Warning);
}

// The log as the operator reads it, one entry per line, without the blank lines between groups.
QStringList logLines(const VYRAutoTestTab& tab)
{
    // Splitting on newlines leaves empty strings where groups are separated.
    QStringList lines = tab.log()->toPlainText().split(QLatin1Char('\n'));
    // removeAll drops every empty string, so a log line that is itself empty would vanish from the
    // comparison too.
    lines.removeAll(QString());
    return lines;
}

// The colour a line of the log is drawn in, found through the text of the line.
QString colourOf(const VYRAutoTestTab& tab, const QString& text)
{
    // The document's find searches from the start, so only the first match counts: callers pass a
    // prefix unique to one line, such as "Test 1:".
    QTextCursor cursor = tab.log()->document()->find(text);
    // A null cursor means the text is absent; the empty name then fails the comparison instead of
    // reading a format from nowhere.
    return cursor.isNull() ? QString() : cursor.charFormat().foreground().color().name();
}

// Kept in the lowercase #rrggbb form that QColor::name() returns, so they compare directly with
// colourOf.
const QString s_red = QStringLiteral("#ff0000");
const QString s_green = QStringLiteral("#008000");
const QString s_coral = QStringLiteral("#ff7f50");

} // namespace

class AutoTestTabTest : public QObject
{
    Q_OBJECT
private:
    // Built once in initTestCase and alive for every case of the class.
    std::unique_ptr<GuiFixture> m_pFixture;

private slots:
    void initTestCase()
    {
        m_pFixture = std::make_unique<GuiFixture>(QStringLiteral("AutoTestTabTest"));
        // A failed check here fails initTestCase, and Qt Test then runs none of the cases.
        QVERIFY(m_pFixture->isValid());
    }

    void twoWarningsEndWithTheCoralListOfTwo()
    {
        VYRAutoTestTab tab;
        tab.relay().testStarted();
        tab.relay().groupStarted(QStringLiteral("Supply tests"));
        // Station and DUT steps are prefixed "Test station: " and "DUT: " in the log, as the
        // expected lines below show.
        tab.relay().stationStep(QStringLiteral("Enable supply"), DeviceResult());
        tab.relay().dutStep(QStringLiteral("Dim backlight"), DeviceResult());
        tab.relay().checkDone(1, QStringLiteral("Supply voltage [V] = 4.001 [3.950 .. 4.050]"),
                              DeviceResult());
        // Checks 2 and 3 carry warnings: their lines stay in the log under "Test n:", and are
        // listed again after completion.
        tab.relay().checkDone(2, QStringLiteral("Supply current [mA] = 55.0 [60.0 .. 100.0]"),
                              warning(QStringLiteral("Out of bounds 55.0 <> [60.0 .. 100.0]")));
        tab.relay().checkDone(3, QStringLiteral("DUT info: battery <voltage> [V] = 3.850 [3.900 .. 4.100]"),
                              warning(QStringLiteral("Out of bounds 3.850 <> [3.900 .. 4.100]")));
        // The duration is in milliseconds: 12345 appears as "[12.345 s]", with three decimals.
        tab.relay().testFinished(DeviceResult(), 12345);
        QCoreApplication::sendPostedEvents();

        // The warning list repeats each warned check without its "Test n:" prefix, headed by the
        // count, "Warnings [2]:"; check 1 passed and is not repeated.
        QCOMPARE(logLines(tab),
                 QStringList({"Testing started", "Supply tests", "Test station: Enable supply",
                              "DUT: Dim backlight", "Test 1: Supply voltage [V] = 4.001 [3.950 .. 4.050]",
                              "Test 2: Supply current [mA] = 55.0 [60.0 .. 100.0]",
                              "Test 3: DUT info: battery <voltage> [V] = 3.850 [3.900 .. 4.100]",
                              "Testing completed [12.345 s]: OK",
                              "Warnings [2]:", "Supply current [mA] = 55.0 [60.0 .. 100.0]",
                              "DUT info: battery <voltage> [V] = 3.850 [3.900 .. 4.100]"}));
        QCOMPARE(colourOf(tab, QStringLiteral("Test 1:")), s_green);
        QCOMPARE(colourOf(tab, QStringLiteral("Test 2:")), s_coral);
        // The heading takes the warning colour, while the completion line stays green because
        // warnings do not fail the run.
        QCOMPARE(colourOf(tab, QStringLiteral("Warnings [2]:")), s_coral);
        QCOMPARE(colourOf(tab, QStringLiteral("Testing completed")), s_green);
        QCOMPARE(tab.warningTexts().size(), 2);
        // Two warnings still leave the report passed, with both counted.
        QVERIFY(tab.report().passed());
        QCOMPARE(tab.report().warningCount(), 2);
    }

    void anErrorShowsRedCheckAndRedCompletionWithTheSameMessage()
    {
        VYRAutoTestTab tab;
        const DeviceResult error(QStringLiteral("Out of bounds 300.0 <> [205.0 .. 280.0]"));
        tab.relay().testStarted();
        tab.relay().groupStarted(QStringLiteral("Continuity test"));
        tab.relay().checkDone(7, QStringLiteral("Supply current [mA] = 300.0 [220.0 .. 265.0]"), error);
        // The same error goes to the check and to the end of the run, so both lines carry its
        // message.
        tab.relay().testFinished(error, 1000);
        QCoreApplication::sendPostedEvents();

        const QStringList lines = logLines(tab);
        // mid(2) skips "Testing started" and the group name; both remaining lines end with the
        // error message.
        QCOMPARE(lines.mid(2),
                 QStringList({"Test 7: Supply current [mA] = 300.0 [220.0 .. 265.0] - " + error.message(),
                              "Testing completed [1.000 s] : " + error.message()}));
        QCOMPARE(colourOf(tab, QStringLiteral("Test 7:")), s_red);
        QCOMPARE(colourOf(tab, QStringLiteral("Testing completed")), s_red);
        // An error on one check is enough to fail the report.
        QVERIFY(!tab.report().passed());
    }

    void failedStepsAreRedAndOutsideTextStaysText_data()
    {
        QTest::addColumn<bool>("station");
        QTest::newRow("station") << true;
        QTest::newRow("dut") << false;
    }

    void failedStepsAreRedAndOutsideTextStaysText()
    {
        QFETCH(bool, station);
        VYRAutoTestTab tab;
        // Both the message and the step text hold markup; the plain-text comparison below expects
        // them verbatim, and the HTML must hold no image tag, so neither is rendered.
        const DeviceResult error(QStringLiteral("<img src=x> Device is not connected"));
        const QString text = QStringLiteral("Measure <b>CH2</b> current");
        if (station)
            tab.relay().stationStep(text, error);
        else
            tab.relay().dutStep(text, error);
        QCoreApplication::sendPostedEvents();
        const QString who = station ? QStringLiteral("Test station") : QStringLiteral("DUT");
        QCOMPARE(logLines(tab), QStringList({who + ": " + text + " - " + error.message()}));
        // colourOf looks up the prefix alone, which is the first text of the only line.
        QCOMPARE(colourOf(tab, who), s_red);
        QVERIFY(!tab.log()->toHtml().contains(QStringLiteral("<img")));
    }

    void htmlReportEscapesWhatDevicesAndRunsSay()
    {
        VYRAutoTestTab tab;
        const QString markup = QStringLiteral("<script>alert(1)</script>");
        tab.relay().testStarted();
        tab.relay().dutStep(QStringLiteral("Connect ") + markup, DeviceResult(markup));
        tab.relay().testFinished(DeviceResult(markup), 2000);
        QCoreApplication::sendPostedEvents();
        // A copy of the report; its device, station, operator and host fields get markup here, to
        // check that the renderer escapes each of them as well.
        VYRTestReport report = tab.report();
        report.deviceSerial = markup;
        report.deviceModel = markup;
        report.stationSerial = markup;
        report.stationFirmware = markup;
        report.operatorName = markup;
        report.host = markup;
        const QString html = VYRTestHtmlReport::html(report, tab.logHtml(), tab.plots());
        QVERIFY(!html.contains(QStringLiteral("<script>")));
        // The escaped form must be present, so the text is shown to the reader rather than
        // dropped.
        QVERIFY(html.contains(QStringLiteral("&lt;script&gt;alert(1)&lt;/script&gt;")));
        // The markup result at the end of the run is an error, so the report reads as failed.
        QVERIFY(html.contains(QStringLiteral("FAILED")));
        // No plot holds data: none is embedded.
        QVERIFY(!html.contains(QStringLiteral("<img")));
    }

    // The file is written on a worker: the window's timers go on meanwhile, and the file holds
    // the report the tab renders, the dense square wave included; the plots keep their look.
    void reportIsSavedWhileTheWindowGoesOn()
    {
        VYRAutoTestTab tab;
        tab.relay().testStarted();
        tab.relay().testFinished(DeviceResult(), 2000);
        // Only these two plots get data; the count of embedded PNG images below must equal this
        // list's size, 2.
        const QList<int> filled = {VYRTestRun::ContinuityCurrent, VYRTestRun::CH1UnipolarMax};
        for (int index : filled) {
            VYRTestStationWaveform waveform;
            QVector<QPointF> points;
            for (int i = 0; i < 1000; ++i)
                points << QPointF(i * 1e-4, i % 2 == 0 ? 176.0 : 189.0);
            waveform.setPoints(points);
            tab.relay().waveformRecorded(index, waveform);
        }
        QCoreApplication::sendPostedEvents();
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("report.html"));
        int turns = 0;
        QTimer ticker;
        connect(&ticker, &QTimer::timeout, [&turns] { ++turns; });
        // A zero-interval timer fires once per event-loop turn. A nonzero count after saveReport
        // returns shows that the loop kept running while the file was written.
        ticker.start(0);
        QString error;
        // On failure the error text filled in by saveReport is shown with the failed check.
        QVERIFY2(tab.saveReport(path, &error), qPrintable(error));
        ticker.stop();
        QVERIFY(turns > 0);

        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QString html = QString::fromUtf8(file.readAll());
        QCOMPARE(html.count(QStringLiteral("src=\"data:image/png;base64,")), filled.size());
        // The file equals a fresh render from the tab, so the worker wrote exactly the report, log
        // and plots the tab holds.
        QCOMPARE(html, VYRTestHtmlReport::html(tab.report(), tab.logHtml(), tab.plots()));
        for (int index : filled)
            QCOMPARE(tab.plots().at(index)->widget()->graph(0)->pen().widthF(), 1.5);
    }

    // The operator typed once is kept: the next tab (and tarvo-cli test) names the same one.
    void operatorNameIsKeptInTheSettings()
    {
        {
            // The inner scope destroys the tab before the stored name is read, so the value must
            // already be stored by Return or by the tab's teardown.
            VYRAutoTestTab tab;
            tab.show();
            tab.operatorEdit()->clear();
            QTest::keyClicks(tab.operatorEdit(), QStringLiteral("Jane Roe"));
            QTest::keyClick(tab.operatorEdit(), Qt::Key_Return);
        }
        QCOMPARE(VYRTestOperator::stored(), QStringLiteral("Jane Roe"));
        VYRAutoTestTab next;
        // A new tab starts with the stored name already in its edit.
        QCOMPARE(next.operatorEdit()->text(), QStringLiteral("Jane Roe"));
    }

    void recordedWaveformFillsItsPlotAndRefreshRescales()
    {
        VYRAutoTestTab tab;
        // There is one plot per VYRTestRun plot index, from 0 up to PlotCount - 1.
        QCOMPARE(tab.plots().size(), int(VYRTestRun::PlotCount));
        QCOMPARE(tab.plots().at(1)->title(), QStringLiteral("Current ripple"));
        QCOMPARE(tab.plots().at(1)->keyLabel(), QStringLiteral("Cycle"));
        QCOMPARE(tab.plots().at(1)->valueLabel(), QStringLiteral("Frequency [kHz]"));
        QCOMPARE(tab.plots().at(13)->title(), QStringLiteral("CH2 I-Modulated"));
        QCOMPARE(tab.plots().at(13)->valueLabel(), QStringLiteral("Current [mA]"));

        // Refresh with empty plots changes nothing.
        const QCPRange before = tab.plots().at(4)->widget()->xAxis->range();
        // Refreshing with no data must leave the axis range exactly as it was.
        QTest::keySequence(&tab, QKeySequence::Refresh);
        QCOMPARE(tab.plots().at(4)->widget()->xAxis->range(), before);

        VYRTestStationWaveform waveform;
        QVector<QPointF> points;
        for (int i = 0; i < 1000; ++i)
            points << QPointF(i * 1e-4, (i % 100) * 0.27);
        waveform.setPoints(points);
        tab.relay().waveformRecorded(VYRTestRun::CH1UnipolarMax, waveform);
        QCoreApplication::sendPostedEvents();
        Plot* pPlot = tab.plots().at(VYRTestRun::CH1UnipolarMax);
        // The series keeps the points exactly as recorded for the report, while the widget's graph
        // holds all 1000 for display.
        QCOMPARE(pPlot->series(0)->reportData(), points);
        QCOMPARE(pPlot->widget()->graph(0)->dataCount(), 1000);
        QCOMPARE(pPlot->widget()->xAxis->range().upper, 0.0999);

        // Zoomed by hand, the refresh key fits it again.
        pPlot->widget()->xAxis->setRange(0.02, 0.03);
        QTest::keySequence(&tab, QKeySequence::Refresh);
        QCOMPARE(pPlot->widget()->xAxis->range().upper, 0.0999);
    }

    void filtersKeepOnlyTheirProductKeys_data()
    {
        // Each row gives a serial and whether the DUT filter and the station filter accept it; no
        // row is accepted by both.
        QTest::addColumn<QString>("serial");
        QTest::addColumn<bool>("dut");
        QTest::addColumn<bool>("station");
        QTest::newRow("VYR-D HW2") << "ZVDH051020008" << true << false;
        QTest::newRow("VYR-C-S") << "ZVCH016020006" << true << false;
        QTest::newRow("VYR-D HW1 (51, 1)") << "ZVDH051010007" << false << false;
        QTest::newRow("VYR-C (16, 1)") << "ZVBH016010005" << false << false;
        QTest::newRow("test station") << "ZVBH067010001" << false << true;
        // A serial without the prefix shared by the other rows is rejected by both filters.
        QTest::newRow("not a serial") << "FT123456" << false << false;
    }

    void filtersKeepOnlyTheirProductKeys()
    {
        QFETCH(QString, serial);
        QFETCH(bool, dut);
        QFETCH(bool, station);
        // Only listed, never opened.
        auto pDevice = std::make_shared<USBFtdiDevice>(nullptr, 0, serial, QStringLiteral("device"));
        // Both filters judge the same device object, which differs only in its serial from row to
        // row.
        QCOMPARE(VYRTestFilter().accept(pDevice), dut);
        QCOMPARE(VYRTestStationFilter().accept(pDevice), station);
    }
};

TARVO_TEST_CLASS(AutoTestTabTest)
#include "AutoTestTabTest.moc"

/*
 * Drives the manual test tab over a virtual bench through ManualTestBench and checks the station
 * side: a busy stream, the plots and statistics of a played program, the status panel, zero and
 * gain calibration, the supply limit, and unplugging either instrument. Each test builds its own
 * bench, which installs the bus, bootloader service and time speed-up and removes them when it
 * goes out of scope. A ModalWatcher records every message box the tab shows and answers input
 * dialogs with handlers used in the order they were queued. This lets a test both drive the modal
 * steps and read them. The helpers at the top turn label text, calibration reports and calibration
 * records into numbers or maps that can be compared.
 */
#include "GuiFixture.h"
#include "ManualTestBench.h"
#include "ModalWatcher.h"
#include "TestRegistry.h"
#include "emulator/EmulatedTestStation.h"
#include "gui/Plot.h"
#include "gui/VYRDutControls.h"
#include "gui/VYRInstrumentSelector.h"
#include "gui/VYRManualTestPlots.h"
#include "gui/VYRStationControls.h"
#include "results/ResultsStore.h"
#include "teststation/VYRTestStation.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QInputDialog>
#include <QJsonObject>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <cmath>

namespace {

// The number shown after `name` in a statistics line ("<b>Avg 100.012</b>").
double statistic(const QLabel* pLine, const QString& name)
{
    // The name goes into the pattern without escaping, so it must be a plain word such as Avg or
    // SqrMax. For example, "<b>Avg 100.012</b>" with Avg gives 100.012. With no match the result
    // is NaN, which fails any qAbs(...) < bound check.
    const QRegularExpression pattern(QStringLiteral("<b>%1 (-?[0-9.]+)</b>").arg(name));
    const QRegularExpressionMatch match = pattern.match(pLine->text());
    return match.hasMatch() ? match.captured(1).toDouble() : qQNaN();
}

// Types a reading into the number dialog and confirms it with Enter.
ModalWatcher::Handler typeReading(const QString& text)
{
    // The text is captured by value because the handler runs later, when the dialog appears. The
    // modal must be a QInputDialog with a double spin box. selectAll makes the typed text replace
    // the current value, and Enter accepts it.
    return [text](QWidget* pModal) {
        auto* pSpinBox = pModal->findChild<QDoubleSpinBox*>();
        QVERIFY(qobject_cast<QInputDialog*>(pModal) && pSpinBox);
        pSpinBox->selectAll();
        QTest::keyClicks(pSpinBox, text);
        QTest::keyClick(pSpinBox, Qt::Key_Enter);
    };
}

// Zero offsets or scale factors as listed in a "Calibration done:" report, by type.
QMap<int, int> reported(const QString& report, const QString& field)
{
    QMap<int, int> values;
    // Matches "#", a one-digit type, three spaces, the field and a signed integer, so only types 0
    // to 9 are read. For example, "#3   Offset = -12" with the field "Offset = " gives {3: -12}.
    // If a type appears twice, its last value is kept.
    const QRegularExpression line(QStringLiteral("#(\\d)   %1(-?\\d+)").arg(field));
    auto it = line.globalMatch(report);
    while (it.hasNext()) {
        const QRegularExpressionMatch match = it.next();
        values.insert(match.captured(1).toInt(), match.captured(2).toInt());
    }
    return values;
}

// Copies the calibration's zero offsets into a QMap<int, int> so they compare directly with what
// reported() returns.
QMap<int, int> zeroOffsets(const VYRTestStationCalibration& calibration)
{
    QMap<int, int> values;
    for (auto it = calibration.m_zeroOffset.cbegin(); it != calibration.m_zeroOffset.cend(); ++it)
        values.insert(it.key(), it.value());
    return values;
}

QMap<int, int> scaleFactors(const VYRTestStationCalibration& calibration)
{
    // Does the same for the scale factors, for comparison with the "SF=" values of a gain report.
    QMap<int, int> values;
    for (auto it = calibration.m_scaleFactor.cbegin(); it != calibration.m_scaleFactor.cend(); ++it)
        values.insert(it.key(), it.value());
    return values;
}

} // namespace

class ManualTestStationTest : public QObject
{
    Q_OBJECT
private:
    // Held for the whole class, so the temporary settings and results store outlive every test.
    std::unique_ptr<GuiFixture> m_pFixture;

private slots:
    void initTestCase()
    {
        // Gives this class its own application name in the settings identity.
        m_pFixture = std::make_unique<GuiFixture>(QStringLiteral("ManualTestStationTest"));
        QVERIFY(m_pFixture->isValid());
    }

    void secondWaveformPressWhileStreamingReportsBusy()
    {
        // A fresh bench for each test, so the bus and the time speed-up from one test never reach
        // the next.
        ManualTestBench bench;
        QVERIFY(bench.connectStation());
        ModalWatcher watcher;
        QPushButton* pMeasure = bench.pTab->stationControls().measureWaveform();
        // The second press comes while the first stream is still pending, which gives the single
        // "Busy streaming" box titled Measure waveform.
        bench.press(pMeasure);
        bench.press(pMeasure);
        QCOMPARE(watcher.titles(), QStringList{"Measure waveform"});
        QCOMPARE(watcher.boxes.first().text, QStringLiteral("Busy streaming"));
        // Once the packet is in, the station measures again.
        QVERIFY(bench.waitForStream());
        // After the packet arrives, a third press raises no new box, so the count stays at 1. The
        // final wait lets that stream finish before the bench goes out of scope.
        bench.press(pMeasure);
        QCOMPARE(watcher.boxes.size(), 1);
        QVERIFY(bench.waitForStream());
    }

    void playedProgramShowsInThePlotsWithItsStatistics()
    {
        ManualTestBench bench;
        QVERIFY(bench.connectDut());
        QVERIFY(bench.connectStation());
        VYRDutControls& dut = bench.pTab->dutControls();
        // Output mode index 0 with 100 typed into the frequency makes the device play at the 100
        // that the frequency measurement later reads back.
        dut.outputMode()->setCurrentIndex(0);
        ManualTestBench::typeInto(dut.frequency(), "100");
        bench.press(dut.playButton());

        VYRStationControls& station = bench.pTab->stationControls();
        // Sample rate index 2 is the 10 kS/s setting that the x check below relies on.
        station.sampleRate()->setCurrentIndex(2);
        bench.press(station.measureWaveform());
        QVERIFY(bench.waitForStream());
        // onCheckDevices is called by hand, so the plots and panels take in the stream now rather
        // than at the tab's next check.
        bench.pTab->onCheckDevices();
        VYRManualTestPlots& plots = bench.pTab->plots();
        QCOMPARE(plots.waveformPlot().valueLabel(), QStringLiteral("CH1 Voltage [V]"));
        QCOMPARE(plots.waveformPlot().valueAxis(0)->range(), QCPRange(-30, 30));
        QCOMPARE(plots.waveformPlot().series(0)->reportData().size(), 1000);
        // 10 kS/s: 1000 samples span 100 ms.
        QVERIFY(qAbs(plots.waveformPlot().series(0)->reportData().last().x() - 99.9) < 1e-6);
        // The target comes from the device's status text. SqrMax must lie within 1 V of it and
        // SqrMin within 0.5 V of zero.
        const double target = bench.dutValue("Target output [V]:");
        QVERIFY2(qAbs(statistic(plots.waveformStatistics(), "SqrMax") - target) < 1.0,
                 qPrintable(plots.waveformStatistics()->text() + " target " + QString::number(target)));
        QVERIFY(qAbs(statistic(plots.waveformStatistics(), "SqrMin")) < 0.5);

        // Frequency range index 3, then a frequency stream. It must give 100 points whose average
        // lies within 1 of the 100 typed above.
        station.frequencyRange()->setCurrentIndex(3);
        bench.press(station.measureFrequency());
        QVERIFY(bench.waitForStream());
        bench.pTab->onCheckDevices();
        QVERIFY2(qAbs(statistic(plots.frequencyStatistics(), "Avg") - 100) < 1,
                 qPrintable(plots.frequencyStatistics()->text()));
        QCOMPARE(plots.frequencyPlot().series(0)->reportData().size(), 100);
    }

    void statusPanelShowsTheStationsValuesAndCalibration()
    {
        ManualTestBench bench;
        QVERIFY(bench.connectStation());
        const QString text = bench.stationStatus();
        // The panel must begin with these four lines in this order, and the supply reads 4.xxx V
        // right after connecting.
        QVERIFY2(
            text.contains(QRegularExpression("^External 5V supply \\[V\\]\t\\d\\.\\d{3}\nDUT supply on\tOn\n"
                                             "DUT I-limit\t(On|Off)\nDUT supply \\[V\\]:\t4\\.\\d{3}\n")),
            qPrintable(text));
        QVERIFY(text.contains(QRegularExpression("\nCal-0   SF = \\d+, ZO = -?\\d+\n")));
        // Before any raw average is measured, type 6 shows "-" after two spaces. Afterwards a
        // signed number follows three spaces, which is the layout stationRaw parses.
        QVERIFY(text.contains("RawAvg-6  -\n"));
        bench.press(bench.pTab->stationControls().measureRawAverages());
        bench.pTab->onCheckDevices();
        QVERIFY(bench.stationStatus().contains(QRegularExpression("\nRawAvg-6   -?\\d+\n")));
    }

    // The operator empties the fixture and follows the prompts at the external 5 V connector. What the tab
    // reports as written is the record the station keeps and reads back at its next connection.
    void zeroCalibrationIsWrittenIntoTheStation()
    {
        ManualTestBench bench;
        QVERIFY(bench.connectStation());
        const std::shared_ptr<EmulatedTestStation> pStation = bench.emulatedStation();
        QVERIFY(pStation);
        // No device under test in the fixture: its supply current is no zero.
        pStation->fixture().setWiredSerial(QStringLiteral("no device"));
        ModalWatcher watcher;
        // Plays the operator's hands: when a prompt asks to take the external 5 V supply off or to
        // put it back, the emulated station is changed to match.
        watcher.onBox([&pStation](const ModalWatcher::Box& box) {
            if (box.text == QLatin1String("Disonnect the external 5V supply."))
                pStation->setExternal5VConnected(false);
            else if (box.text == QLatin1String("Connect the external 5V supply."))
                pStation->setExternal5VConnected(true);
        });
        // The checks right after rely on the press running through every prompt before it returns.
        bench.press(bench.pTab->stationControls().calibrateZeros());
        // Four boxes, all titled Cal Zero. The third asks for the supply on all channel inputs,
        // and the last one is the report.
        QVERIFY2(watcher.boxes.size() == 4, qPrintable(watcher.boxes.last().text));
        QCOMPARE(watcher.titles(), QStringList({"Cal Zero", "Cal Zero", "Cal Zero", "Cal Zero"}));
        QCOMPARE(watcher.boxes.at(2).text,
                 QStringLiteral("Connect supply + output to all 4 channel inputs."));
        const QString report = watcher.boxes.last().text;
        QVERIFY2(report.startsWith("Calibration done:\n#0   Offset = "), qPrintable(report));
        const QMap<int, int> offsets = reported(report, "Offset = ");
        // Seven types, 0 to 6, each with one offset line.
        QCOMPARE(offsets.size(), 7);
        // The record holds each offset as one signed byte at the position of its type, so each
        // byte is read through qint8. For example, a byte of 244 reads as -12.
        const QByteArray record = pStation->calibrationRecord();
        for (int type = 0; type < 7; ++type)
            QCOMPARE(int(qint8(record.at(type))), offsets.value(type));
        QVERIFY(bench.stationStatus().contains(QStringLiteral("Cal-6   SF = ")));
        // The record holds no date: the results store keeps when the station was calibrated.
        QString error;
        // The record carries no date, so the store must hold a calibration time for the station's
        // serial that is within a minute of now.
        const auto pStore = ResultsStore::open(ResultsLocation::defaultLocation(), &error);
        QVERIFY2(pStore, qPrintable(error));
        const QDateTime calibrated =
            pStore->calibratedAt(bench.pTab->station().station()->device()->serialNumber());
        QVERIFY(qAbs(calibrated.secsTo(QDateTime::currentDateTimeUtc())) < 60);

        // Reconnecting makes the tab read the calibration back from the station, so matching
        // offsets show that they were stored in the station and not only kept by the tab.
        QVERIFY(bench.reconnectStation());
        QCOMPARE(zeroOffsets(bench.pTab->station().station()->calibration()), offsets);
    }

    // A bench folder whose station has nothing on its external 5 V connector and no device in
    // its fixture: a zero calibration made in one run is what the station reports in the next.
    void zeroCalibrationOfOneRunIsReadInTheNext()
    {
        // The bench is opened from a temporary folder, changed and saved there, so both benches
        // made from the folder share the station's stored state.
        QTemporaryDir folder;
        VirtualBench bench;
        QString error;
        QVERIFY2(VirtualBench::openDirectory(folder.path(), bench, &error), qPrintable(error));
        QList<VirtualBenchEntry> entries = bench.entries();
        for (VirtualBenchEntry& entry : entries) {
            // Only test stations change: there is no device in the fixture and the external 5 V is
            // unplugged, so the calibration needs no handler to take the supply off.
            if (entry.modelKind() == QLatin1String("teststation")) {
                entry.model.insert(QStringLiteral("fixture"), QStringLiteral("none"));
                entry.model.insert(QStringLiteral("faults"), QJsonObject{{"external5VUnplugged", true}});
            }
        }
        bench.setEntries(entries);
        QVERIFY2(bench.save(&error), qPrintable(error));

        QMap<int, int> offsets;
        {
            // The first bench lives in its own block, so it is destroyed together with its tab and
            // bus before the folder is read again.
            ManualTestBench first(bench);
            QVERIFY(first.connectStation());
            ModalWatcher watcher;
            first.press(first.pTab->stationControls().calibrateZeros());
            QVERIFY2(watcher.boxes.last().text.startsWith("Calibration done:"),
                     qPrintable(watcher.boxes.last().text));
            offsets = reported(watcher.boxes.last().text, "Offset = ");
        }
        // Reading the folder again gives the next bench whatever the first run's station kept.
        QVERIFY(VirtualBench::openDirectory(folder.path(), bench, &error));
        ManualTestBench next(bench);
        QVERIFY(next.connectStation());
        QCOMPARE(zeroOffsets(next.pTab->station().station()->calibration()), offsets);
        // Type 3's line must show a scale factor of 16 and the offset from the first run's report.
        QVERIFY(next.stationStatus().contains(
            QStringLiteral("Cal-3   SF = 16, ZO = %1\n").arg(offsets.value(3))));
    }

    // Left connected, the external supply reads about 5000 counts: no zero offset, nothing written.
    void zeroCalibrationRefusesAnInputThatIsNotAtRest()
    {
        ManualTestBench bench;
        QVERIFY(bench.connectStation());
        // The record before the attempt, which must be byte for byte the same afterwards.
        const QByteArray before = bench.emulatedStation()->calibrationRecord();
        ModalWatcher watcher;
        bench.press(bench.pTab->stationControls().calibrateZeros());
        QCOMPARE(watcher.boxes.last().title, QStringLiteral("Cal Zero"));
        QVERIFY2(watcher.boxes.last().text.startsWith(
                     "Calibration failed: nothing was written to the test station.\nThe raw average "),
                 qPrintable(watcher.boxes.last().text));
        QCOMPARE(bench.emulatedStation()->calibrationRecord(), before);
    }

    // The bench's channel inputs carry the device's output, so the device plays a program in
    // "Both" mode: every input then has a signal to scale.
    void gainCalibrationWritesTheFactorsOfTheTypedReadings()
    {
        ManualTestBench bench;
        QVERIFY(bench.connectDut());
        QVERIFY(bench.connectStation());
        // Output mode index 1 is the "Both" mode, so every input carries a signal.
        bench.pTab->dutControls().outputMode()->setCurrentIndex(1);
        bench.press(bench.pTab->dutControls().playButton());
        ModalWatcher watcher;
        // Three handlers for the three reading dialogs, used in order: 5.012, then 4.003, then
        // 0.501.
        watcher.onDialog(typeReading("5.012"));
        watcher.onDialog(typeReading("4.003"));
        watcher.onDialog(typeReading("0.501"));
        bench.press(bench.pTab->stationControls().calibrateGains());
        // No handler left means all three dialogs appeared.
        QCOMPARE(watcher.pendingHandlers(), 0);
        const QString report = watcher.boxes.last().text;
        QVERIFY2(report.startsWith("Calibration done:\n#0   SF="), qPrintable(report));
        const QMap<int, int> factors = reported(report, "SF=");
        QCOMPARE(factors.size(), 7);
        // The panel keeps the raw averages of the last step, which scaled the two currents from
        // 0.501 V: 501 mA through the sense path, counted down on CH2.
        const VYRTestStationCalibration written = bench.pTab->station().currentCalibration();
        // For types 2 and 4 the factor is 16 × reference / (raw − zero), rounded half up. For
        // example, reference 501, raw 1000 and zero 10 give 16 × 501 / 990 ≈ 8.097, and 8.597
        // floored gives 8. Type 2 uses −501 because CH2 counts down.
        for (const auto& [type, reference] : {std::pair<int, double>{2, -501.0}, {4, 501.0}}) {
            const int raw = bench.stationRaw(type);
            const int zero = written.zeroOffset(VYST::MeasurementType(type));
            QCOMPARE(factors.value(type), int(std::floor(16.0 * reference / (raw - zero) + 0.5)));
        }
        // The supply spin box follows the 0.5 V the calibration left the station at.
        QCOMPARE(bench.pTab->supply().voltage(), 0.5);

        // After reconnecting, the station's own scale factors must equal the reported ones.
        QVERIFY(bench.reconnectStation());
        QCOMPARE(scaleFactors(bench.pTab->station().station()->calibration()), factors);
    }

    void cancelledCalibrationWritesNothing()
    {
        ManualTestBench bench;
        QVERIFY(bench.connectStation());
        // The calibration as read from the station before the attempt.
        const VYRTestStationCalibration before = bench.pTab->station().station()->calibration();
        ModalWatcher watcher;
        watcher.onDialog(typeReading("5.0"));
        // The second dialog is rejected the way Cancel would reject it, so only one reading was
        // typed.
        watcher.onDialog([](QWidget* pModal) { qobject_cast<QDialog*>(pModal)->reject(); });
        bench.press(bench.pTab->stationControls().calibrateGains());
        QCOMPARE(watcher.boxes.last().title, QStringLiteral("Cal Gain"));
        QCOMPARE(watcher.boxes.last().text,
                 QStringLiteral("Calibration cancelled: nothing was written to the test station."));
        QVERIFY(bench.reconnectStation());
        // After reconnecting, the station's calibration equals the earlier one, so nothing was
        // written.
        QVERIFY(bench.pTab->station().station()->calibration() == before);
    }

    void supplyCannotBeSetAbove4_3()
    {
        ManualTestBench bench;
        QVERIFY(bench.connectStation());
        QDoubleSpinBox* pSupply = bench.pTab->stationControls().supplyVoltage();
        pSupply->setFocus();
        pSupply->selectAll();
        // Typing 4.9 cannot take the box past its limit, so the value stays at or below 4.3.
        QTest::keyClicks(pSupply, "4.9");
        QTest::keyClick(pSupply, Qt::Key_Enter);
        QVERIFY(pSupply->value() <= 4.3);
        pSupply->selectAll();
        // PageUp and two Up presses from wherever the value stands end exactly at the 4.3 maximum,
        // and the tab's supply follows it.
        QTest::keyClick(pSupply, Qt::Key_PageUp);
        QTest::keyClick(pSupply, Qt::Key_Up);
        QTest::keyClick(pSupply, Qt::Key_Up);
        QCOMPARE(pSupply->value(), 4.3);
        QCOMPARE(bench.pTab->supply().voltage(), 4.3);
        // Update sends the value to the station, and after onCheckDevices the panel reads 4.3.
        bench.press(bench.pTab->stationControls().updateSupply());
        bench.pTab->onCheckDevices();
        QVERIFY2(bench.stationStatus().contains("DUT supply [V]:\t4.3"), qPrintable(bench.stationStatus()));
    }

    void unpluggingEitherInstrumentLeavesTheTabUsable_data()
    {
        // Whether the station is unplugged (true) or the device under test is (false).
        QTest::addColumn<bool>("station");
        QTest::newRow("device under test") << false;
        QTest::newRow("station") << true;
    }

    void unpluggingEitherInstrumentLeavesTheTabUsable()
    {
        QFETCH(bool, station);
        ManualTestBench bench;
        QVERIFY(bench.connectDut());
        QVERIFY(bench.connectStation());
        const QString serial = station ? ManualTestBench::s_station : ManualTestBench::s_dut;
        VYRInstrumentSelector& gone = station ? bench.pTab->stationSelector() : bench.pTab->dutSelector();
        VYRInstrumentSelector& kept = station ? bench.pTab->dutSelector() : bench.pTab->stationSelector();
        // The chip leaves the bus, then a control of that instrument is pressed. That raises
        // exactly one box, titled after the control.
        bench.pBus->chip(serial)->setPlugged(false);
        ModalWatcher watcher;
        bench.press(station ? bench.pTab->stationControls().supplyOn()
                            : bench.pTab->dutControls().dimButton());
        QCOMPARE(watcher.titles(), QStringList{station ? "Supply on" : "Dim"});
        // After the check, the instrument that was unplugged is disconnected, gone from its list
        // and has an empty panel. The other stays connected with no errors.
        bench.pTab->onCheckDevices();
        QCOMPARE(gone.connectButton()->text(), QStringLiteral("Connect"));
        QVERIFY(gone.combo()->findText(serial) < 0);
        QCOMPARE(kept.connectButton()->text(), QStringLiteral("Disconnect"));
        QVERIFY((station ? bench.stationStatus() : bench.dutStatus()).isEmpty());
        QVERIFY(!(station ? bench.dutStatus() : bench.stationStatus()).contains("ERR"));

        // Plugged back in, the instrument connects again and neither panel reports ERR.
        bench.pBus->chip(serial)->setPlugged(true);
        QVERIFY(station ? bench.connectStation() : bench.connectDut());
        bench.pTab->onCheckDevices();
        QVERIFY(!bench.stationStatus().contains("ERR"));
        QVERIFY(!bench.dutStatus().contains("ERR"));
    }
};

TARVO_TEST_CLASS(ManualTestStationTest)
#include "ManualTestStationTest.moc"

/*
 * Checks the JSON form of VYRTestReport and the station-calibration classifier. sampleRecord
 * builds one report through prepared, add, finish and direct field writes. The round-trip test
 * writes it with toJson, reads it back with fromJson, requires the same JSON again, and then
 * inspects single fields of the written object. A data-driven test feeds documents that fromJson
 * must reject, and another maps raw calibration records through stateOf and stateText to their
 * display text.
 */
#include "TestRegistry.h"
#include "teststation/VYRTestReport.h"
#include "teststation/VYRTestStationCalibration.h"

#include <QJsonArray>
#include <QtTest>

namespace {

// A small record with one of everything: a group, a step, a warned check with two values, a
// waveform with a gap (a point not measured), a station calibration and a failure.
VYRTestReport sampleRecord()
{
    // prepared starts a report for the given serial; the field writes that follow fill the
    // operator, station and device parts that toJson writes out.
    VYRTestReport report = VYRTestReport::prepared(QStringLiteral("ZVDH051020008"));
    report.operatorName = QStringLiteral("Jane");
    report.stationSerial = QStringLiteral("ZVBH067010001");
    report.stationCalibration = QByteArray::fromHex("02ff01000300fe10101010101010");
    report.setStationCalibratedAt(QDateTime(QDate(2026, 12, 1), QTime(8, 0), Qt::UTC));
    report.productKey = 51;
    report.hardwareRevision = 2;
    report.add(VYRTestReport::Kind::Group, QStringLiteral("Supply tests"));
    report.add(VYRTestReport::Kind::Station, QStringLiteral("Enable supply"));
    // The check is added with a warning result and check number 1. Its group and measurements are
    // set afterwards through entries.last(), which has to be the entry this add appended.
    report.add(VYRTestReport::Kind::Check, QStringLiteral("Supply current [mA] = 55.0 [60.0 .. 100.0]"),
               DeviceResult(QStringLiteral("Out of bounds"), DeviceResult::Warning), 1);
    VYRTestReport::Entry& check = report.entries.last();
    check.group = QStringLiteral("Supply tests");
    // 55 is below the tight 60 to 100 but inside the tolerant 50 to 140, so the measurement reads
    // back with outcome Warn.
    check.measurements << VYRTestMeasurement::judged(
        QStringLiteral("DimSupplyCurrent"), 55, QStringLiteral("mA"),
        LimitRange{Interval(60, 100), Interval(50, 140), QString()});
    check.measurements << VYRTestMeasurement::expected(QStringLiteral("dut_info_backlight_state"), 1, 1);
    // The middle value is NaN, the gap the round-trip test expects to find at index 1.
    report.waveforms << VYRTestReport::Series{2,
                                              QStringLiteral("CH1 Unipolar Min"),
                                              QStringLiteral("waveform"),
                                              QStringLiteral("V"),
                                              QStringLiteral("ms"),
                                              0.1,
                                              {0.5, qQNaN(), -0.25}};
    // The failing check number 1 is written under failure.check.
    report.finish(VYRTestOutcome::Fail, DeviceResult(QStringLiteral("Maximum out of bounds")), 1);
    return report;
}

} // namespace

class TestReportTest : public QObject
{
    Q_OBJECT

private slots:
    // What the record writes it reads back: the same JSON again.
    void recordReadsBackWhatItWrote()
    {
        const VYRTestReport written = sampleRecord();
        const QJsonObject json = written.toJson();
        VYRTestReport read;
        QString error;
        QVERIFY2(VYRTestReport::fromJson(json, read, &error), qPrintable(error));
        // Serialising the read report again must give the same object, so fromJson drops nothing
        // that toJson writes.
        QCOMPARE(read.toJson(), json);
        QCOMPARE(read.outcome, VYRTestOutcome::Fail);
        QCOMPARE(read.check(1)->measurements.first().outcome, VYRTestOutcome::Warn);
        // A gap is written as null and read back as a gap, not as a measured 0.
        QVERIFY(qIsNaN(read.waveforms.first().values.at(1)));

        QCOMPARE(json.value("outcome").toString(), QStringLiteral("FAIL"));
        QCOMPARE(json.value("warnings").toInt(), 1);
        QCOMPARE(json.value("failure").toObject().value("check").toInt(), 1);
        // Timestamps are written in ISO form with an explicit +00:00 offset.
        QVERIFY(json.value("started").toString().endsWith(QLatin1String("+00:00")));
        QCOMPARE(json.value("station").toObject().value("calibratedAt").toString(),
                 QStringLiteral("2026-12-01T08:00:00.000+00:00"));
        const QJsonObject calibration = json.value("station").toObject().value("calibration").toObject();
        QCOMPARE(calibration.value("offsets").toArray().first().toInt(), 2);
        QCOMPARE(calibration.value("offsets").toArray().at(1).toInt(), -1);
        // Unknown parts stay unknown: null, never a made-up value.
        QVERIFY(json.value("device").toObject().value("firmware").toString().isEmpty());
        // An empty serial with an Error finish leaves the device and station unknown; product key,
        // revision and calibration time must then be JSON null.
        VYRTestReport unknown = VYRTestReport::prepared(QString());
        unknown.finish(VYRTestOutcome::Error, DeviceResult(QStringLiteral("no test station found")), 0);
        const QJsonObject device = unknown.toJson().value("device").toObject();
        QVERIFY(device.value("productKey").isNull() && device.value("hardwareRevision").isNull());
        QVERIFY(unknown.toJson().value("station").toObject().value("calibratedAt").isNull());
    }

    void otherDocumentsAreRefused_data()
    {
        QTest::addColumn<QJsonObject>("json");
        QTest::newRow("empty") << QJsonObject();
        // The rejected documents are an empty object, one keyed like the older record with result
        // and steps, and one with a schema but a steps field that is not an array.
        QTest::newRow("the older record") << QJsonObject{{"result", "PASSED"}, {"steps", QJsonArray()}};
        QTest::newRow("steps not a list") << QJsonObject{
            {"schema", 2}, {"steps", 3}, {"device", QJsonObject()}, {"station", QJsonObject()}};
    }

    void otherDocumentsAreRefused()
    {
        QFETCH(QJsonObject, json);
        VYRTestReport report;
        QString error;
        QVERIFY(!VYRTestReport::fromJson(json, report, &error));
        // A refusal must come with a message, not only a false return.
        QVERIFY(!error.isEmpty());
    }

    void calibrationStateOfItsRecord_data()
    {
        QTest::addColumn<QByteArray>("record");
        QTest::addColumn<QString>("state");
        QTest::newRow("factory") << QByteArray::fromHex("02ff01000300fe10101010101010") << "calibrated";
        // The filled records are 14 bytes long, like the hex ones; the erased, all zero and
        // zero-scale rows must read as not calibrated.
        QTest::newRow("erased") << QByteArray(14, char(0xFF)) << "not calibrated";
        QTest::newRow("all zero") << QByteArray(14, '\0') << "not calibrated";
        QTest::newRow("a zero scale")
            << QByteArray::fromHex("02ff01000300fe10101010101000") << "not calibrated";
        QTest::newRow("offsets zero, scales set")
            << QByteArray::fromHex("0000000000000010101010101010") << "calibrated";
        // An empty array means nothing was read, which must be reported as unknown, not as not
        // calibrated.
        QTest::newRow("none read") << QByteArray() << "unknown";
    }

    void calibrationStateOfItsRecord()
    {
        QFETCH(QByteArray, record);
        QFETCH(QString, state);
        // Each row goes through both stateOf and stateText.
        QCOMPARE(VYRTestStationCalibration::stateText(VYRTestStationCalibration::stateOf(record)), state);
    }
};

TARVO_TEST_CLASS(TestReportTest)
#include "TestReportTest.moc"

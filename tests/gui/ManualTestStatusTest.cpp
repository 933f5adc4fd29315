/*
 * Checks the texts VYRManualTestStatus builds for the device and station panels. A local helper
 * packs a little-endian status record, and table rows pair records with the exact expected text. A
 * null device or system pointer stands for a failed read and must give ERR after every label. The
 * station text always ends with seven calibration lines and seven raw-average lines.
 */
#include "TestRegistry.h"
#include "gui/VYRManualTestStatus.h"
#include "teststation/VYRTestStationCalibration.h"
#include "teststation/VYRTestStationRawAverage.h"
#include "teststation/VYRTestStationSystemMeasurements.h"
#include "vyr/VYRTestInfo.h"

#include <QTest>
#include <QtEndian>

namespace {
// A status record as a device in its test mode sends it.
QByteArray record(quint16 state, quint16 battery, bool playing, quint16 hertz, quint16 millivolts,
                  qint16 current, quint32 remainingMs, bool shorted, quint8 mode, quint8 flags,
                  quint8 backlight)
{
    // The buffer is zero-filled at VYRTestInfo::RecordSize, so any byte past offset 22 stays zero;
    // the size must be at least 23 for the writes below. Shorted takes a 32-bit word at 16 to 19,
    // which puts mode, flags and backlight at bytes 20, 21 and 22.
    QByteArray data(VYRTestInfo::RecordSize, '\0');
    char* p = data.data();
    qToLittleEndian<quint16>(state, p);
    qToLittleEndian<quint16>(battery, p + 2);
    qToLittleEndian<quint16>(playing ? 1 : 0, p + 4);
    qToLittleEndian<quint16>(hertz, p + 6);
    qToLittleEndian<quint16>(millivolts, p + 8);
    qToLittleEndian<qint16>(current, p + 10);
    qToLittleEndian<quint32>(remainingMs, p + 12);
    qToLittleEndian<quint32>(shorted ? 1 : 0, p + 16);
    data[20] = char(mode);
    data[21] = char(flags);
    data[22] = char(backlight);
    return data;
}
// Fills %1 with 0 to 6 in turn, so "Cal-%1  -\n" gives seven lines, Cal-0 to Cal-6, one per
// measurement type the station text lists.
QString repeated(const QString& pattern)
{
    QString text;
    for (int type = 0; type < 7; ++type)
        text += pattern.arg(type);
    return text;
}
} // namespace

class ManualTestStatusTest : public QObject
{
    Q_OBJECT
private slots:
    void dutTextShowsEachFieldInItsForm_data()
    {
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<QString>("expected");
        // The formatter converts units: battery 3912 mV reads 3.912 V, 598250 ms reads 598.250 s,
        // and the signed current -183 keeps its sign.
        QTest::newRow("playing")
            << record(1, 3912, true, 100, 12950, -183, 598250, true, 1, 3, 2)
            << "Test state:\tRunning program\nBattery voltage [V]\t3.912\nPlayer state:\tOn\n"
               "Remaining player time [s]:\t598.250\nTarget output [Hz]\t100\nTarget output [V]:\t12.950\n"
               "Measured output [mA]:\t-183\nOutput shorted:\tYes\nOutput mode:\tV-V\nOutput flags:\tM-B\n"
               "Backlight:\tBright\n";
        // A stopped player shows its mode and flags as off, whatever the record holds.
        QTest::newRow("idle")
            << record(0, 4000, false, 0, 0, 0, 0, false, 2, 7, 1)
            << "Test state:\tIdle\nBattery voltage [V]\t4.000\nPlayer state:\tOff\n"
               "Remaining player time [s]:\t0.000\nTarget output [Hz]\t0\nTarget output [V]:\t0.000\n"
               "Measured output [mA]:\t0\nOutput shorted:\tNo\nOutput mode:\tOff\n"
               "Output flags:\tOff\nBacklight:\tDim\n";
        // State 9, mode 7 and backlight 5 lie outside the known codes and show as Undefined, while
        // the player still reads On.
        QTest::newRow("unknown codes")
            << record(9, 0, true, 0, 0, 0, 0, false, 7, 4, 5)
            << "Test state:\tUndefined\nBattery voltage [V]\t0.000\nPlayer state:\tOn\n"
               "Remaining player time [s]:\t0.000\nTarget output [Hz]\t0\n"
               "Target output [V]:\t0.000\nMeasured output [mA]:\t0\n"
               "Output shorted:\tNo\nOutput mode:\tUndefined\nOutput flags:\t-DU\n"
               "Backlight:\tUndefined\n";
    }

    void dutTextShowsEachFieldInItsForm()
    {
        QFETCH(QByteArray, data);
        QFETCH(QString, expected);
        const VYRTestInfo info(data);
        QCOMPARE(VYRManualTestStatus::dutText(&info), expected);
    }

    // A null pointer keeps all eleven labels, so the panel keeps its layout when the device cannot
    // be read.
    void aFailedDutReadShowsErrAfterEveryLabel()
    {
        QCOMPARE(VYRManualTestStatus::dutText(nullptr),
                 QStringLiteral(
                     "Test state:\tERR\nBattery voltage [V]\tERR\nPlayer state:\tERR\n"
                     "Remaining player time [s]:\tERR\nTarget output [Hz]\tERR\nTarget output [V]:\tERR\n"
                     "Measured output [mA]:\tERR\nOutput shorted:\tERR\nOutput mode:\tERR\n"
                     "Output flags:\tERR\nBacklight:\tERR\n"));
    }

    // Before a calibration has been read and before any raw averages were measured, every type
    // shows its "-" form; a failed system read shows ERR after each of its labels.
    void stationTextWithoutCalibrationOrSystemRecord()
    {
        // The text has five system labels, then seven Cal lines, then seven RawAvg lines. The "-"
        // form has two spaces after the index and the value forms have three.
        const QString expected =
            QStringLiteral("External 5V supply [V]\tERR\nDUT supply on\tERR\nDUT I-limit\tERR\n"
                           "DUT supply [V]:\tERR\nDUT current [mA]:\tERR\n") +
            repeated(QStringLiteral("Cal-%1  -\n")) + repeated(QStringLiteral("RawAvg-%1  -\n"));
        // A default calibration holds no entries, so each type falls back to its "-" line.
        QCOMPARE(VYRManualTestStatus::stationText(nullptr, VYRTestStationCalibration(), nullptr), expected);
    }

    void stationTextWithValues()
    {
        VYRTestStationSystemMeasurements system;
        // Voltages and the current print with three decimals: 5.0126 gives 5.013, 3.9994 gives
        // 3.999 and -412 gives -412.000.
        system.external5V = 5.0126;
        system.supplyOn = true;
        system.currentLimitActive = false;
        system.supplyVoltage = 3.9994;
        system.supplyCurrent = -412;
        VYRTestStationCalibration calibration;
        VYRTestStationRawAverage averages;
        // Type n gets scale factor 16 + n and zero offset -n, so type 6 prints SF = 22, ZO = -6
        // and type 0 prints ZO = 0.
        for (int type = 0; type < 7; ++type) {
            calibration.m_scaleFactor.insert(VYST::MeasurementType(type), 16 + type);
            calibration.m_zeroOffset.insert(VYST::MeasurementType(type), -type);
        }
        // Only one average is set; the expected RawAvg-2 line shows that the lines are indexed by
        // the measurement type's enum value.
        averages.m_average.insert(VYST::CH2Current, -183);
        const QString text = VYRManualTestStatus::stationText(&system, calibration, &averages);
        QVERIFY2(text.startsWith("External 5V supply [V]\t5.013\nDUT supply on\tOn\nDUT I-limit\tOff\n"
                                 "DUT supply [V]:\t3.999\nDUT current [mA]:\t-412.000\n"
                                 "Cal-0   SF = 16, ZO = 0\nCal-1   SF = 17, ZO = -1\n"),
                 qPrintable(text));
        // The checked span runs from the last Cal line into the RawAvg block, which proves the
        // order of the two blocks.
        QVERIFY(text.contains(
            "Cal-6   SF = 22, ZO = -6\nRawAvg-0  -\nRawAvg-1  -\nRawAvg-2   -183\nRawAvg-3  -\n"));
    }
};

TARVO_TEST_CLASS(ManualTestStatusTest)
#include "ManualTestStatusTest.moc"

/*
 * Drives VYRDevice's test-mode, test-instruction and reply-status handling against one DeviceBench
 * per test or row. It checks both sides of each command: the host's DeviceResult, and what the
 * emulated firmware, flash and USB bridge now hold. Every test connects through
 * DeviceBench::connect, which throws on failure, so each check runs on a device that has passed
 * its connection step. Where bytes on the wire are checked, the wire logs are cleared after
 * connecting, so only the command under test is seen.
 */
#include "DeviceBench.h"
#include "DeviceProgressLog.h"
#include "DeviceTestEnvironment.h"
#include "TestRegistry.h"
#include "bootloader/BootloaderService.h"
#include "device/Idler.h"
#include "emulator/EmulatedClock.h"
#include "emulator/EmulatedVYRFirmware.h"
#include "programs/VYRDocument.h"
#include "usb/USBFtdiXSeriesBlock.h"
#include "vyr/VYRTestInfo.h"
#include "vyr/VYRTestInstruction.h"

#include <QTest>

namespace {

// Copies PinFunctionCount bytes out of the chip's X-series EEPROM block, starting at
// PinFunctionOffset, into the array type the expected profiles use. A whole pin profile can then
// be checked with one QCOMPARE.
USBFtdiXSeriesBlock::PinFunctions pinFunctions(const USBVirtualChip& chip)
{
    const USBFtdiXSeriesBlock block = chip.xSeriesBlockContents();
    USBFtdiXSeriesBlock::PinFunctions functions{};
    for (int i = 0; i < USBFtdiXSeriesBlock::PinFunctionCount; ++i)
        functions[size_t(i)] = block.bytes[size_t(USBFtdiXSeriesBlock::PinFunctionOffset + i)];
    return functions;
}
} // namespace

// The device commands of VYRDevice against the emulated firmware: test mode with the USB
// bridge's EEPROM profiles, test instructions and the status record, reply statuses.
class DeviceCommandsTest : public QObject
{
    Q_OBJECT

private:
    // Lives from initTestCase to cleanupTestCase, so every bench in this class is built while the
    // environment exists.
    std::unique_ptr<DeviceTestEnvironment> m_pEnvironment;

private slots:
    void initTestCase() { m_pEnvironment = std::make_unique<DeviceTestEnvironment>(); }

    void cleanupTestCase() { m_pEnvironment.reset(); }

    // Each row pairs a serial with a firmware version written into that bench's model. The column
    // supported says whether enterTestMode should succeed. Firmware 1.0 and 1.1 on the same serial
    // show that the version decides. Firmware 1.3 on a different serial is refused, so a higher
    // version alone is not enough.
    void testModeNeedsItsFirmware_data()
    {
        QTest::addColumn<QString>("serial");
        QTest::addColumn<QString>("firmware");
        QTest::addColumn<bool>("supported");
        QTest::newRow("VYR-D HW2 1.0") << "ZVDH051020008"
                                       << "1.0" << false;
        QTest::newRow("VYR-D HW2 1.1") << "ZVDH051020008"
                                       << "1.1" << true;
        QTest::newRow("VYR-C-S 1.1") << "ZVCH016020006"
                                     << "1.1" << true;
        QTest::newRow("VYR-D HW1 1.3") << "ZVDH051010007"
                                       << "1.3" << false;
    }

    // Entering switches the bridge to the test-mode pins (port cycle and reopen) and dims the
    // backlight; leaving restores the normal pins. The firmware keeps its test mode across.
    void testModeNeedsItsFirmware()
    {
        QFETCH(QString, serial);
        QFETCH(QString, firmware);
        QFETCH(bool, supported);
        DeviceBench bench(serial, {{"firmware", firmware}});
        const std::shared_ptr<VYRDevice> device = bench.connect();
        // After the logs are cleared, the wire holds only what enterTestMode sends. The
        // unsupported case requires this to be empty: the host refuses before any byte goes out.
        bench.wire()->clearLogs();

        const DeviceResult entered = device->enterTestMode();
        if (!supported) {
            QCOMPARE(entered.message(), QStringLiteral("Test mode is not supported."));
            QVERIFY(bench.wire()->hostBytes().isEmpty());
            QVERIFY(!bench.emulated()->firmware().testMode().isActive());
            return;
        }
        QVERIFY2(entered.isOk(), qPrintable(entered.message()));
        QVERIFY(bench.emulated()->firmware().testMode().isActive());
        QCOMPARE(bench.emulated()->firmware().testMode().output().backlight,
                 int(EmulatedVYRTestMode::BacklightDim));
        // The bridge's EEPROM now carries the test-mode pin profile. The cyclePort() entry in the
        // config log shows the port was cycled so the new profile takes effect.
        QCOMPARE(pinFunctions(*bench.chip()), USBFtdiXSeriesBlock::TestModePinFunctions);
        QVERIFY(bench.wire()->configTexts().contains(QStringLiteral("cyclePort()")));
        // The link must still answer after the port has been cycled and reopened.
        QVERIFY(device->testLink());

        VYRTestInfo info;
        QVERIFY(device->getTestInfo(info).isOk());
        QCOMPARE(info.testState(), 0);
        QCOMPARE(info.backlight(), 1);

        const DeviceResult left = device->leaveTestMode();
        QVERIFY2(left.isOk(), qPrintable(left.message()));
        QVERIFY(!bench.emulated()->firmware().testMode().isActive());
        QCOMPARE(pinFunctions(*bench.chip()), USBFtdiXSeriesBlock::NormalPinFunctions);
    }

    void instructionsShowInTheStatusRecord()
    {
        DeviceBench bench(QStringLiteral("ZVCH016020006"));
        const std::shared_ptr<VYRDevice> device = bench.connect();
        QVERIFY(device->enterTestMode().isOk());
        // The output is shorted before the run; that is why the record read below reports
        // isShorted().
        bench.emulated()->firmware().testMode().setOutputShorted(true);

        VYRTestInstruction instruction;
        instruction.setValue(VYRTestInstruction::OutputMode, 2);
        instruction.setValue(VYRTestInstruction::Modulated, true);
        instruction.setValue(VYRTestInstruction::Bipolar, true);
        instruction.setValue(VYRTestInstruction::Duration, 300);
        instruction.setValue(VYRTestInstruction::Frequency, 1000);
        instruction.setValue(VYRTestInstruction::Amplitude, 14);
        // One instruction object carries every field. It is sent with three kinds in turn: set the
        // amplitude, brighten the backlight, then run the program.
        QVERIFY(device->executeTestInstruction(VYRTestInstruction::SetAmplitude, instruction).isOk());
        QVERIFY(device->executeTestInstruction(VYRTestInstruction::BrightBacklight, instruction).isOk());
        QVERIFY(device->executeTestInstruction(VYRTestInstruction::RunProgram, instruction).isOk());

        VYRTestInfo info;
        QVERIFY(device->getTestInfo(info).isOk());
        QCOMPARE(info.testStateText(), QStringLiteral("Running program"));
        QVERIFY(info.isPlaying());
        QCOMPARE(info.targetFrequency(), 1000);
        QCOMPARE(info.targetVoltage(), 27.8);
        QCOMPARE(info.measuredCurrent(), 195);
        // The remaining time counts down from the duration of 300 set above, so any read taken
        // during the run lies above 0 and at most 300.
        QVERIFY(info.remainingTime() > 0.0 && info.remainingTime() <= 300.0);
        QVERIFY(info.isShorted());
        QCOMPARE(info.outputMode(), 2);
        // Output mode 2 with the Modulated and Bipolar flags set is shown as "M-B".
        QCOMPARE(info.outputFlagsText(), QStringLiteral("M-B"));
        QCOMPARE(info.backlightText(), QStringLiteral("Bright"));

        // An amplitude the firmware refuses comes back as its status.
        instruction.setValue(VYRTestInstruction::Amplitude, 15);
        // Amplitude 14 was accepted and 15 is refused. The refusal arrives as reply status 1, the
        // same message as row "1" of replyStatusBecomesTheFailure.
        QCOMPARE(device->executeTestInstruction(VYRTestInstruction::SetAmplitude, instruction).message(),
                 QStringLiteral("Instruction was not recognised by target device"));
        // Stop still succeeds after the refusal, and the record goes back to Idle with the output
        // off.
        QVERIFY(device->executeTestInstruction(VYRTestInstruction::Stop, instruction).isOk());
        QVERIFY(device->getTestInfo(info).isOk());
        QCOMPARE(info.testStateText(), QStringLiteral("Idle"));
        QCOMPARE(info.outputModeText(), QStringLiteral("Off"));
    }

    // One row per instruction kind, from 0 to 5.
    void testInstructionIsAlwaysEightBytes_data()
    {
        QTest::addColumn<int>("kind");
        for (int kind = 0; kind <= 5; ++kind)
            QTest::addRow("kind %d", kind) << kind;
    }

    void testInstructionIsAlwaysEightBytes()
    {
        QFETCH(int, kind);
        DeviceBench bench(QStringLiteral("ZVDH051020008"));
        const std::shared_ptr<VYRDevice> device = bench.connect();
        QVERIFY(device->enterTestMode().isOk());
        bench.wire()->clearLogs();
        const DeviceResult result = device->executeTestInstruction(kind, VYRTestInstruction());
        QVERIFY2(result.isOk(), qPrintable(result.message()));
        const QByteArray sent = bench.wire()->hostBytes();
        // The command byte plus an eight-byte body, even for a default instruction. For example,
        // kind 3 sends 9 bytes, starting with TestInstruction and then 3.
        QCOMPARE(sent.size(), 1 + 8);
        QCOMPARE(quint8(sent.at(0)), quint8(EmulatedVYRFirmware::TestInstruction));
        QCOMPARE(int(sent.at(1)), kind);
    }

    // The firmware's reply status decides the outcome; the failure leaves the upload at once.
    void replyStatusBecomesTheFailure_data()
    {
        // Statuses 1 and 2 have their own messages. Any other status, such as 7 or 255, gets the
        // corrupted-stream message with the value in brackets.
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("message");
        QTest::newRow("1") << 1 << "Instruction was not recognised by target device";
        QTest::newRow("2") << 2 << "Target device is busy";
        QTest::newRow("7") << 7 << "Instruction stream was corrupted (unexpected return value [7])";
        QTest::newRow("255") << 255 << "Instruction stream was corrupted (unexpected return value [255])";
    }

    void replyStatusBecomesTheFailure()
    {
        QFETCH(int, status);
        DeviceBench bench(QStringLiteral("ZVBH016010005"));
        // ClearSession is overridden to reply with only the row's status byte and no payload, so
        // the upload fails at the step that sends it.
        bench.emulated()->setCommand(EmulatedVYRFirmware::ClearSession,
                                     {true, nullptr, [status](const QByteArray&) {
                                          return EmulatedVYRDevice::Reply{quint8(status), QByteArray()};
                                      }});
        const std::shared_ptr<VYRDevice> device = bench.connect();
        VYRDocument document;
        QString errors;
        // A one-line program list gives the upload something to write. The checks after the catch
        // confirm that nothing reached the flash.
        QVERIFY(document.parseList(QStringLiteral("P\t10"), errors));
        DeviceProgressLog progress;
        try {
            device->uploadPrograms(document, progress);
            // If uploadPrograms returns instead of throwing, the test counts it as carrying on
            // past the failed step.
            QFAIL("the upload went on after the failed step");
        } catch (const DeviceResult& failure) {
            QTEST(failure.message(), "message");
        }
        // Nothing was written; the device was left in programming mode.
        QVERIFY(bench.emulated()->firmware().isInProgrammingMode());
        QVERIFY(!bench.emulated()->memory()->isModified());
    }

    // The host's fixed wait after erasing outlasts the erase on the same clock; a command sent
    // into a running erase gets the busy status.
    void commandDuringAnEraseIsBusy()
    {
        // deleteTable starts an erase that keeps the emulated firmware busy. A page write sent at
        // once must be thrown back as busy. The same write must succeed once the erase has ended.
        DeviceBench bench(QStringLiteral("ZVAH009010001"));
        const std::shared_ptr<VYRDevice> device = bench.connect();
        device->enterProgrammingMode();
        device->deleteTable();
        try {
            // Sent straight after deleteTable with no wait, so it arrives during the erase.
            device->programPage(0, QByteArray(256, '\0'));
            QFAIL("the page write went through during the erase");
        } catch (const DeviceResult& failure) {
            QCOMPARE(failure.message(), QStringLiteral("Target device is busy"));
        }
        // Polls the firmware's busy flag for up to 1000 ms. The same 256-byte page write that was
        // refused then has to go through.
        QTRY_VERIFY_WITH_TIMEOUT(!bench.emulated()->firmware().isBusy(), 1000);
        device->programPage(0, QByteArray(256, '\0'));
        device->leaveProgrammingMode();
    }
};

// The .moc include below is needed because this Q_OBJECT class is declared in the source file.
TARVO_TEST_CLASS(DeviceCommandsTest)
#include "DeviceCommandsTest.moc"

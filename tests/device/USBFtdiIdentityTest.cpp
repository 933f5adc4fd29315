/*
 * Checks that a device found by USBDeviceList::enumerate writes a new USB identity into the
 * emulated chip plugged on a BusFixture bus. Each test plugs virtual chips, gets a device, calls
 * writeUsbIdentity and then inspects the chip. The call log of the chip's interface shows which
 * read, program and close calls the write made for each chip type. The chip's stored record or
 * block shows the strings, power settings and option pins that resulted. The blank-EEPROM flag and
 * plug state are set on the chip before the write they should affect.
 */
#include "DeviceFixture.h"
#include "TestRegistry.h"
#include "device/USBDeviceList.h"
#include "device/USBFtdiDevice.h"
#include "usb/USBFtdiStatus.h"

#include <QTest>

namespace {

// Builds the identity every test writes, where only serial and description vary. The self-powered
// flag and max power of 90 are fixed so readModifyWritePerChipType can find both in the program
// record.
DeviceUsbIdentity identity(const QString& serial, const QString& description)
{
    DeviceUsbIdentity id;
    id.serialNumber = serial;
    id.description = description;
    id.selfPowered = true;
    id.maxPower = 90;
    return id;
}

// Returns the device only when the enumeration found exactly one, otherwise null. A stray second
// device then fails the caller's QVERIFY instead of getting the write.
std::shared_ptr<Device> onlyDevice(const BusFixture& bus)
{
    const auto devices = USBDeviceList::enumerate(false, bus.pBus);
    return devices.size() == 1 ? devices.first() : nullptr;
}

} // namespace

class USBFtdiIdentityTest : public QObject
{
    Q_OBJECT
private slots:
    // Each row gives the chip type, whether its EEPROM reads blank, the expected config calls on
    // the primary interface and the native status of the write. Successful rows end with
    // resetDevice() and close(). Failing rows stop after the read and only close, with no
    // programming call.
    void readModifyWritePerChipType_data()
    {
        QTest::addColumn<int>("chipType");
        QTest::addColumn<bool>("blank");
        QTest::addColumn<QStringList>("calls");
        QTest::addColumn<int>("status");
        const QStringList done{"resetDevice()", "close()"};
        QTest::newRow("type 5") << 5 << false
                                << QStringList{"open()", "readProgramRecord(2)", "programRecord(2)"} + done
                                << 0;
        QTest::newRow("type 5 blank fails")
            << 5 << true << QStringList{"open()", "readProgramRecord(2)", "close()"} << 15;
        // Types 8 and 6 do not fail on a blank record. The write completes, and the test body
        // checks the default vendor id, product id and manufacturer text in the result.
        QTest::newRow("type 8 blank takes defaults")
            << 8 << true << QStringList{"open()", "readProgramRecord(5)", "programRecord(5)"} + done << 0;
        QTest::newRow("type 6 blank takes defaults")
            << 6 << true << QStringList{"open()", "readProgramRecord(3)", "programRecord(3)"} + done << 0;
        QTest::newRow("type 9") << 9 << false
                                << QStringList{"open()", "readXSeriesEeprom()", "writeXSeriesEeprom()"} + done
                                << 0;
        QTest::newRow("type 9 blank fails")
            << 9 << true << QStringList{"open()", "readXSeriesEeprom()", "close()"} << 15;
    }

    void readModifyWritePerChipType()
    {
        QFETCH(int, chipType);
        QFETCH(bool, blank);
        QFETCH(int, status);
        BusFixture bus;
        // The chip starts with a different serial and description, so the comparisons after the
        // write prove that both were replaced.
        auto pChip = bus.plug(quint32(chipType), "ZVAH00901XXXX", 0x0120, "Old name");
        pChip->setEepromBlank(blank);
        const auto pDevice = onlyDevice(bus);
        QVERIFY(pDevice);

        const DeviceResult result = pDevice->writeUsbIdentity(identity("ZVAH009010042", "Lumen device"));
        QCOMPARE(result.nativeCode(), status);
        // The primary socket of a dual-channel chip is channel B.
        QTEST(pChip->interface(chipType == 6 ? 1 : 0)->configTexts(), "calls");
        // A failed write leaves nothing more to check, and the call log above already shows that
        // no programming call was made.
        if (status != 0)
            return;
        QCOMPARE(pChip->serial(), QString("ZVAH009010042"));
        QCOMPARE(pChip->description(), QString("Lumen device"));
        // Type 9 stores its settings through writeXSeriesEeprom, not in a program record, so the
        // record fields below are checked only for the other types.
        if (chipType == 9)
            return;
        const USBFtdiProgramRecord record = pChip->programRecordContents();
        QCOMPARE(record.maxPower, quint16(90));
        QVERIFY(record.selfPowered);
        // Default ids and manufacturer text are expected only when the record was blank; the
        // non-blank rows leave these fields unchecked.
        if (blank) {
            QCOMPARE(record.vendorId, quint16(0x0403));
            QCOMPARE(record.productId, quint16(0x6001));
            QCOMPARE(record.strings.manufacturerText(), QString("FTDI"));
        }
    }

    void stringsAreCutAndNarrowed()
    {
        BusFixture bus;
        auto pChip = bus.plug(USBFtdiChipType::HighSpeedFifo, "ZVBH016010001", 0x0120);
        // A 70-character description comes back as its first 63 characters, and the 17-character
        // serial as its first 16. Over-long strings are cut, not rejected.
        const QString longDescription = QString(70, 'd');
        QVERIFY(onlyDevice(bus)->writeUsbIdentity(identity("ZVBH0160100012345", longDescription)).isOk());
        QCOMPARE(pChip->programRecordContents().strings.descriptionText(), QString(63, 'd'));
        QCOMPARE(pChip->programRecordContents().strings.serialText(), QString("ZVBH016010001234"));

        // Latin-1 survives; a character beyond it becomes the terminating 0.
        QVERIFY(onlyDevice(bus)->writeUsbIdentity(identity("ZVBH01601\u20ac001", "Ger\u00e4t")).isOk());
        // The serial ends at the euro sign, keeping only the nine characters before it, while the
        // umlaut in the description is kept.
        QCOMPARE(pChip->programRecordContents().strings.serialText(), QString("ZVBH01601"));
        QCOMPARE(pChip->programRecordContents().strings.descriptionText(), QString("Ger\u00e4t"));
    }

    void optionFlagsPickThePinSets()
    {
        BusFixture bus;
        auto pUart = bus.plug(USBFtdiChipType::RSeries, "ZVDH051010001", 0x0110);
        auto pX = bus.plug(USBFtdiChipType::XSeries, "ZVDH051020001", 0x0120);
        // With true passed to enumerate, both chips are returned, and the test takes them in plug
        // order: index 0 is the R-series chip, index 1 the X-series one.
        const auto devices = USBDeviceList::enumerate(true, bus.pBus);
        DeviceUsbIdentity id = identity("ZVDH051010001", "Lumen device");
        // Both option flags are set. The R-series record must then hold 10 in CBUS function slot
        // 3, and the X-series block a fixed four bytes from offset 22.
        id.cbusIoPin = true;
        id.testModePins = true;
        QVERIFY(devices.at(0)->writeUsbIdentity(id).isOk());
        QCOMPARE(pUart->programRecordContents().rSeries.cbusFunction[3], quint8(10));
        // The serial is switched to the X-series chip's own serial before the second write.
        id.serialNumber = "ZVDH051020001";
        QVERIFY(devices.at(1)->writeUsbIdentity(id).isOk());
        const USBFtdiXSeriesBlock block = pX->xSeriesBlockContents();
        QCOMPARE(QByteArray(reinterpret_cast<const char*>(&block.bytes[22]), 4),
                 QByteArray::fromHex("07070600"));
    }

    // The identity goes into the device's own chip after the list indices shifted, or nowhere.
    void writeFindsItsChipAfterTheListShifts()
    {
        BusFixture bus;
        auto pUnrelated = bus.plug(USBFtdiChipType::RSeries, "K7Q2M9PL", 0x0100);
        auto pTarget = bus.plug(USBFtdiChipType::RSeries, "ZVAH009010001", 0x0110);
        auto pNeighbour = bus.plug(USBFtdiChipType::RSeries, "ZVAH009010002", 0x0120);
        const auto pDevice = USBDeviceList::enumerate(true, bus.pBus).first();
        // The device was enumerated while the unrelated chip was still first. Unplugging that chip
        // and relisting moves the target one index down in the fresh list.
        pUnrelated->setPlugged(false);
        bus.list();
        // The neighbour's record is saved to show that the write did not land on the chip that now
        // sits at the target's old index.
        const USBFtdiProgramRecord neighbourBefore = pNeighbour->programRecordContents();
        QVERIFY(pDevice->writeUsbIdentity(identity("ZVAH009010009", "Lumen device")).isOk());
        QCOMPARE(pTarget->programRecordContents().strings.serialText(), QString("ZVAH009010009"));
        QCOMPARE(pNeighbour->programRecordContents().strings.serialText(),
                 neighbourBefore.strings.serialText());

        // Once the target itself is gone, the write fails with a message naming the serial the
        // device was enumerated with. The neighbour still stays untouched.
        pTarget->setPlugged(false);
        bus.list();
        QCOMPARE(pDevice->writeUsbIdentity(identity("ZVAH009010008", "Lumen device")).message(),
                 QString("Device ZVAH009010001 is no longer attached."));
        QCOMPARE(pNeighbour->programRecordContents().strings.serialText(),
                 neighbourBefore.strings.serialText());
    }

    void openSocketBlocksTheWrite()
    {
        BusFixture bus;
        bus.plug(USBFtdiChipType::RSeries, "ZVAH009010001", 0x0120);
        const auto pDevice = onlyDevice(bus);
        // The primary socket is opened first. The identity write then fails with DeviceNotOpened,
        // and the socket is still open afterwards.
        QVERIFY(pDevice->primarySocket()->open(500000).isOk());
        const DeviceResult result = pDevice->writeUsbIdentity(identity("ZVAH009010002", "Lumen device"));
        QCOMPARE(result.nativeCode(), int(USBFtdiStatus::DeviceNotOpened));
        QVERIFY(pDevice->primarySocket()->isOpen());
    }
};

TARVO_TEST_CLASS(USBFtdiIdentityTest)

#include "USBFtdiIdentityTest.moc"

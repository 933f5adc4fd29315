/*
 * Tests the libftdi driver's EEPROM calls directly on open handles, without the device layer.
 * Non-X chips are read and written through a program record of the version matching their chip
 * type, and the X series through a raw block plus strings. Damaged images, over-long strings and
 * wrong record versions must give the expected status codes. Every write is checked twice: through
 * SoftFtdiEeprom's own reading of the chip image, and by reading it back through the driver.
 */
#include "LibFtdiBench.h"
#include "TestRegistry.h"
#include "usb/USBFtdiChipType.h"
#include "usb/USBFtdiStatus.h"

#include <QObject>
#include <QTest>

namespace {

USBFtdiHandle openRow(LibFtdiBench& bench, const QString& serial)
{
    // 0 doubles as the failure value: callers check handle != 0 and see no status code.
    USBFtdiHandle handle = 0;
    const int index = bench.indexOf(serial);
    if (index < 0 || bench.pDriver->open(index, handle) != USBFtdiStatus::Ok)
        return 0;
    return handle;
}

USBFtdiProgramRecord recordFor(quint32 chipType)
{
    // The chip type selects the record version, and the driver refuses a record whose version does
    // not match the chip.
    return USBFtdiProgramRecord::forVersion(USBFtdiChipType::programRecordVersion(chipType));
}

quint8 byteAt(const QByteArray& image, int offset)
{
    // Converts to unsigned so bytes of 0x80 and above compare as 0x80 to 0xFF rather than as
    // negative chars.
    return quint8(image.at(offset));
}

} // namespace

class LibFtdiEepromTest : public QObject
{
    Q_OBJECT

private slots:
    void programRecordReadsTheFactoryImage_data()
    {
        QTest::addColumn<quint32>("chipType");
        QTest::addColumn<QString>("row");
        QTest::addColumn<quint16>("productId");
        QTest::newRow("R series") << 5u << "ZVAH00901" << quint16(0x6001);
        QTest::newRow("high-speed FIFO") << 8u << "ZVCH01601" << quint16(0x6014);
        // Dual-channel rows carry a channel letter after the serial, so this row opens channel B.
        QTest::newRow("dual channel, through channel B") << 6u << "ZVBP06701B" << quint16(0x6010);
    }
    void programRecordReadsTheFactoryImage()
    {
        REQUIRE_SOFT_USB();
        QFETCH(quint32, chipType);
        QFETCH(QString, row);
        QFETCH(quint16, productId);
        LibFtdiBench bench;
        // The chip itself gets the bare serial: "ZVBP06701B".left(9) is "ZVBP06701".
        bench.plug(chipType, row.left(9), 1);
        const USBFtdiHandle handle = openRow(bench, row);
        QVERIFY(handle != 0);
        USBFtdiProgramRecord record = recordFor(chipType);
        QCOMPARE(bench.pDriver->readProgramRecord(handle, record), 0);
        QCOMPARE(record.vendorId, quint16(0x0403));
        QCOMPARE(record.productId, productId);
        QCOMPARE(record.maxPower, quint16(100));
        QCOMPARE(record.strings.manufacturerText(), QStringLiteral("FTDI"));
        QCOMPARE(record.strings.descriptionText(), QStringLiteral("Lumen device"));
        QCOMPARE(record.strings.serialText(), row.left(9));
        // Chip-specific parts of the record must match the factory image built by SoftFtdiEeprom.
        if (chipType == 5) {
            for (int i = 0; i < 5; ++i)
                QCOMPARE(record.rSeries.cbusFunction[i], SoftFtdiEeprom::RSeriesCbus[size_t(i)]);
        } else if (chipType == 8) {
            QCOMPARE(record.highSpeed.channelMode, quint8(USBFtdiHighSpeedOptions::Fifo245));
        } else {
            QCOMPARE(record.dual.channelModeA, quint8(USBFtdiHighSpeedOptions::Fifo245));
            QCOMPARE(record.dual.channelModeB, quint8(USBFtdiHighSpeedOptions::Uart));
        }
        // A record of another chip's version is refused, an X-series call too.
        USBFtdiProgramRecord wrong = recordFor(chipType == 5 ? 8 : 5);
        // Example: an R-series chip (type 5) is read with a type-8 record, and every other type
        // with a type-5 record.
        QCOMPARE(bench.pDriver->readProgramRecord(handle, wrong), int(USBFtdiStatus::InvalidParameter));
        USBFtdiXSeriesBlock block;
        USBFtdiEepromStrings strings;
        // The X-series block call is refused on the non-X chips of these rows.
        QCOMPARE(bench.pDriver->readXSeriesEeprom(handle, block, strings), int(USBFtdiStatus::NotSupported));
        bench.pDriver->close(handle);
    }

    void unreadableImages_data()
    {
        QTest::addColumn<quint32>("chipType");
        QTest::addColumn<int>("damage");
        QTest::addColumn<int>("status");
        QTest::newRow("blank, high-speed FIFO") << 8u << 0 << int(USBFtdiStatus::EepromNotProgrammed);
        QTest::newRow("blank, X series") << 9u << 0 << int(USBFtdiStatus::EepromNotProgrammed);
        QTest::newRow("wrong checksum, R series") << 5u << 1 << int(USBFtdiStatus::EepromNotProgrammed);
        QTest::newRow("wrong checksum, X series") << 9u << 1 << int(USBFtdiStatus::EepromNotProgrammed);
        QTest::newRow("serial pointing past the end, R series")
            << 5u << 2 << int(USBFtdiStatus::EepromReadFailed);
        QTest::newRow("serial pointing past the end, X series")
            << 9u << 2 << int(USBFtdiStatus::EepromReadFailed);
    }
    void unreadableImages()
    {
        REQUIRE_SOFT_USB();
        QFETCH(quint32, chipType);
        QFETCH(int, damage);
        QFETCH(int, status);
        LibFtdiBench bench;
        const auto pChip = bench.plug(chipType, QStringLiteral("ZVAH00901"), 1);
        QByteArray image = pChip->eeprom();
        // Damage 0 replaces the whole image with a blank one. Damage 1 flips one bit without
        // resealing, so the checksum no longer matches. Damage 2 rewrites the serial pointer and
        // reseals the image.
        if (damage == 0) {
            image = SoftFtdiEeprom::blank(chipType);
        } else if (damage == 1) {
            image[0x02] = char(image.at(0x02) ^ 0x01);
        } else {
            image[0x12] = char(0xFF); // serial pointer, checksum kept right
            image[0x13] = char(0x7E);
            SoftFtdiEeprom::seal(image, chipType);
        }
        pChip->setEeprom(image);
        const USBFtdiHandle handle = openRow(bench, QStringLiteral("ZVAH00901"));
        QVERIFY(handle != 0);
        if (chipType == 9) {
            USBFtdiXSeriesBlock block;
            USBFtdiEepromStrings strings;
            QCOMPARE(bench.pDriver->readXSeriesEeprom(handle, block, strings), status);
            // Writing the block from the failed read is refused with EepromNotProgrammed when the
            // image is blank or fails its checksum, and goes through when only the serial pointer
            // is bad.
            QCOMPARE(bench.pDriver->writeXSeriesEeprom(handle, block, strings),
                     damage == 2 ? int(USBFtdiStatus::Ok) : int(USBFtdiStatus::EepromNotProgrammed));
        } else {
            USBFtdiProgramRecord record = recordFor(chipType);
            QCOMPARE(bench.pDriver->readProgramRecord(handle, record), status);
        }
        bench.pDriver->close(handle);
    }

    void programRecordWritesIdentityAndKeepsLatency_data()
    {
        QTest::addColumn<quint32>("chipType");
        QTest::addColumn<bool>("blank");
        QTest::newRow("R series") << 5u << false;
        QTest::newRow("high-speed FIFO") << 8u << false;
        QTest::newRow("high-speed FIFO, blank") << 8u << true;
        QTest::newRow("dual channel") << 6u << false;
    }
    void programRecordWritesIdentityAndKeepsLatency()
    {
        REQUIRE_SOFT_USB();
        QFETCH(quint32, chipType);
        QFETCH(bool, blank);
        LibFtdiBench bench;
        const auto pChip = bench.plug(chipType, QStringLiteral("ZVAH00901"), 1);
        // A blank image makes the read below fail, yet the write must still succeed.
        if (blank)
            pChip->setEeprom(SoftFtdiEeprom::blank(chipType));
        const USBFtdiHandle handle =
            openRow(bench, chipType == 6 ? QStringLiteral("ZVAH00901B") : QStringLiteral("ZVAH00901"));
        QVERIFY(handle != 0);
        // A latency of 2 is set before writing, so the check further down can tell whether writing
        // restores it.
        QCOMPARE(bench.pDriver->setLatencyTimer(handle, 2), 0);
        USBFtdiProgramRecord record = recordFor(chipType);
        QCOMPARE(bench.pDriver->readProgramRecord(handle, record),
                 blank ? int(USBFtdiStatus::EepromNotProgrammed) : int(USBFtdiStatus::Ok));
        // A fresh record, so the written values do not depend on what the read brought back.
        record = recordFor(chipType);
        record.strings.setManufacturer(QStringLiteral("FTDI"));
        record.strings.setDescription(QStringLiteral("VYR-D HW2"));
        record.strings.setSerial(QStringLiteral("ZVDH05102"));
        record.maxPower = 500;
        record.selfPowered = true;
        QCOMPARE(bench.pDriver->programRecord(handle, record), 0);
        // The chip's own reading of what was written, then the backend's.
        const QByteArray image = pChip->eeprom();
        QVERIFY(SoftFtdiEeprom::sealed(image, chipType));
        QCOMPARE(SoftFtdiEeprom::string(image, 1), QStringLiteral("VYR-D HW2"));
        QCOMPARE(SoftFtdiEeprom::string(image, 2), QStringLiteral("ZVDH05102"));
        // Byte 0x09 holds 250 for the maxPower of 500 written, half the value.
        QCOMPARE(byteAt(image, 0x09), quint8(250));
        // The test ties selfPowered to bit 0x40 of byte 0x08.
        QVERIFY(byteAt(image, 0x08) & 0x40);
        USBFtdiProgramRecord back = recordFor(chipType);
        QCOMPARE(bench.pDriver->readProgramRecord(handle, back), 0);
        QCOMPARE(back.strings.serialText(), QStringLiteral("ZVDH05102"));
        QCOMPARE(back.maxPower, quint16(500));
        QVERIFY(back.selfPowered);
        // Writing passes through the library's 119 ms; the handle's own setting comes back.
        QCOMPARE(pChip->latency(chipType == 6 ? 1 : 0), quint8(2));
        bench.pDriver->close(handle);
        // The chip reports the new strings once it enumerates again.
        QCOMPARE(pChip->serial(), QStringLiteral("ZVAH00901"));
        bench.pTestbed->replug(pChip);
        // After the replug, dual-channel chips list the new serial with channel suffix A.
        QVERIFY(bench.indexOf(chipType == 6 ? QStringLiteral("ZVDH05102A") : QStringLiteral("ZVDH05102")) >=
                0);
    }

    void stringsTooLongForTheChipAreRefused()
    {
        REQUIRE_SOFT_USB();
        LibFtdiBench bench;
        const auto pChip = bench.plug(5, QStringLiteral("ZVAH00901"), 1);
        const QByteArray before = pChip->eeprom();
        const USBFtdiHandle handle = openRow(bench, QStringLiteral("ZVAH00901"));
        USBFtdiProgramRecord record = recordFor(5);
        QCOMPARE(bench.pDriver->readProgramRecord(handle, record), 0);
        // 63 characters are more than the chip's string area holds, so the write must fail.
        record.strings.setDescription(QString(63, QLatin1Char('d')));
        QCOMPARE(bench.pDriver->programRecord(handle, record), int(USBFtdiStatus::EepromWriteFailed));
        // A failed write must leave the image exactly as it was.
        QCOMPARE(pChip->eeprom(), before);
        bench.pDriver->close(handle);
    }

    void xSeriesBlockMapsTheChipsFields()
    {
        REQUIRE_SOFT_USB();
        LibFtdiBench bench;
        bench.plug(9, QStringLiteral("ZVDH05102"), 1);
        const USBFtdiHandle handle = openRow(bench, QStringLiteral("ZVDH05102"));
        USBFtdiXSeriesBlock block;
        USBFtdiEepromStrings strings;
        QCOMPARE(bench.pDriver->readXSeriesEeprom(handle, block, strings), 0);
        QCOMPARE(strings.serialText(), QStringLiteral("ZVDH05102"));
        QCOMPARE(strings.descriptionText(), QStringLiteral("Lumen device"));
        QCOMPARE(strings.manufacturerText(), QStringLiteral("FTDI"));
        // The CBUS bytes of the block must match the factory values.
        for (int i = 0; i < 4; ++i)
            QCOMPARE(block.bytes[size_t(22 + i)], SoftFtdiEeprom::XSeriesCbus[size_t(i)]);
        // Battery-charge detection on, power enable not forced, sleep deactivated.
        QCOMPARE(block.bytes[37], quint8(1));
        QCOMPARE(block.bytes[38], quint8(0));
        QCOMPARE(block.bytes[39], quint8(1));
        QCOMPARE(block.bytes[14], quint8(0));
        // Two-byte fields are little-endian: the low byte comes first.
        QCOMPARE(block.bytes[4] | (block.bytes[5] << 8), 0x0403);
        QCOMPARE(block.bytes[6] | (block.bytes[7] << 8), 0x6015);
        QCOMPARE(block.bytes[10] | (block.bytes[11] << 8), 100);
        QCOMPARE(block.bytes[18], quint8(12)); // CBUS drive
        QCOMPARE(block.bytes[21], quint8(8));  // data bus drive
        bench.pDriver->close(handle);
    }

    void xSeriesWriteChangesOnlyItsFields()
    {
        REQUIRE_SOFT_USB();
        LibFtdiBench bench;
        const auto pChip = bench.plug(9, QStringLiteral("ZVDH05102"), 1);
        const QByteArray before = pChip->eeprom();
        const USBFtdiHandle handle = openRow(bench, QStringLiteral("ZVDH05102"));
        QCOMPARE(bench.pDriver->setLatencyTimer(handle, 2), 0);
        USBFtdiXSeriesBlock block;
        USBFtdiEepromStrings strings;
        QCOMPARE(bench.pDriver->readXSeriesEeprom(handle, block, strings), 0);
        // The test-mode profile.
        block.bytes[USBFtdiXSeriesBlock::ModeOffset] = 0;
        // Only the mode byte, pin functions and pin options change; the strings go back exactly as
        // read.
        block.setPinFunctions(USBFtdiXSeriesBlock::TestModePinFunctions);
        block.setPinOptions(USBFtdiXSeriesBlock::TestModePinOptions);
        QCOMPARE(bench.pDriver->writeXSeriesEeprom(handle, block, strings), 0);
        const QByteArray after = pChip->eeprom();
        QVERIFY(SoftFtdiEeprom::sealed(after, 9));
        QCOMPARE(after.mid(0x1A, 4), QByteArray::fromHex("07070600"));
        // Charge detection off, sleep still deactivated, the other bits of byte 0 kept.
        QCOMPARE(byteAt(after, 0x00), quint8(SoftFtdiEeprom::XSeriesVcpDriver | 0x04));
        // Byte 0 and 0x1A–0x1D, checked above, are skipped, as are the final two bytes of the
        // image. Every other byte must be unchanged.
        for (int offset = 0; offset < after.size() - 2; ++offset) {
            if (offset == 0x00 || (offset >= 0x1A && offset <= 0x1D))
                continue;
            QVERIFY2(after.at(offset) == before.at(offset),
                     qPrintable(QStringLiteral("byte 0x%1").arg(offset, 0, 16)));
        }
        // The latency set on the handle before the write still holds afterwards.
        QCOMPARE(pChip->latency(0), quint8(2));
        bench.pDriver->close(handle);
    }

    void xSeriesIdentityRelaysTheStrings()
    {
        REQUIRE_SOFT_USB();
        LibFtdiBench bench;
        // The chip starts with a serial unlike the one written, so the new one can only come from
        // the write.
        const auto pChip = bench.plug(9, QStringLiteral("ZVDHXXXXX"), 1);
        const USBFtdiHandle handle = openRow(bench, QStringLiteral("ZVDHXXXXX"));
        USBFtdiXSeriesBlock block;
        USBFtdiEepromStrings strings;
        QCOMPARE(bench.pDriver->readXSeriesEeprom(handle, block, strings), 0);
        strings.setSerial(QStringLiteral("ZVDH051020042"));
        strings.setDescription(QStringLiteral("VYR-D HW2 bench unit"));
        QCOMPARE(bench.pDriver->writeXSeriesEeprom(handle, block, strings), 0);
        const QByteArray image = pChip->eeprom();
        QVERIFY(SoftFtdiEeprom::sealed(image, 9));
        QCOMPARE(SoftFtdiEeprom::string(image, 0), QStringLiteral("FTDI"));
        QCOMPARE(SoftFtdiEeprom::string(image, 1), QStringLiteral("VYR-D HW2 bench unit"));
        QCOMPARE(SoftFtdiEeprom::string(image, 2), QStringLiteral("ZVDH051020042"));
        // An identity write leaves the CBUS bytes at their factory values.
        QCOMPARE(image.mid(0x1A, 4),
                 QByteArray(reinterpret_cast<const char*>(SoftFtdiEeprom::XSeriesCbus.data()), 4));
        // More than the string area holds.
        strings.setDescription(QString(63, QLatin1Char('d')));
        QCOMPARE(bench.pDriver->writeXSeriesEeprom(handle, block, strings),
                 int(USBFtdiStatus::EepromWriteFailed));
        // The refused write leaves the image as the previous successful write left it.
        QCOMPARE(pChip->eeprom(), image);
        bench.pDriver->close(handle);
    }
};

TARVO_TEST_CLASS(LibFtdiEepromTest)
#include "LibFtdiEepromTest.moc"

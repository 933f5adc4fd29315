/*
 * Checks how the hardware backend lists software FTDI chips on the bus: one row per channel, each
 * with chip type, id, description, location id and flags. It also checks that an empty bus lists
 * nothing and that row 0 of it cannot be opened.
 */
#include "LibFtdiBench.h"
#include "TestRegistry.h"
#include "usb/USBFtdiStatus.h"

#include <QObject>
#include <QTest>

class LibFtdiEnumerationTest : public QObject
{
    Q_OBJECT

private slots:
    void rowsPerInterfaceWithChipTypes()
    {
        REQUIRE_SOFT_USB();
        LibFtdiBench bench;
        bench.plug(5, QStringLiteral("ZVAH00901"), 1);
        bench.plug(9, QStringLiteral("ZVDH05102"), 2);
        bench.plug(6, QStringLiteral("ZVBP06701"), 3, QStringLiteral("Test station"));
        bench.plug(8, QStringLiteral("ZVCH01601"), 4);
        const QVector<USBFtdiDeviceInfoNode> rows = bench.list();
        // Four chips give five rows because the type-6 chip has two channels.
        QCOMPARE(rows.size(), 5);
        QHash<QString, USBFtdiDeviceInfoNode> bySerial;
        for (const auto& row : rows)
            bySerial.insert(row.serialText(), row);
        QCOMPARE(bySerial.value("ZVAH00901").type, 5u);
        // The id holds vendor 0x0403 in the high half and the product id below it, here 0x6001 for
        // type 5 and 0x6015 for type 9.
        QCOMPARE(bySerial.value("ZVAH00901").id, 0x04036001u);
        // A chip plugged without a description reports Lumen device.
        QCOMPARE(bySerial.value("ZVAH00901").descriptionText(), QStringLiteral("Lumen device"));
        QCOMPARE(bySerial.value("ZVDH05102").type, 9u);
        QCOMPARE(bySerial.value("ZVDH05102").id, 0x04036015u);
        QCOMPARE(bySerial.value("ZVCH01601").type, 8u);
        // The two-channel chip's rows take the serial with A or B appended, and its description
        // likewise.
        const USBFtdiDeviceInfoNode a = bySerial.value("ZVBP06701A");
        const USBFtdiDeviceInfoNode b = bySerial.value("ZVBP06701B");
        QCOMPARE(a.type, 6u);
        QCOMPARE(b.id, 0x04036010u);
        QCOMPARE(a.descriptionText(), QStringLiteral("Test station A"));
        QCOMPARE(b.descriptionText(), QStringLiteral("Test station B"));
        // The two channels share the place, not the interface nibble.
        QCOMPARE(a.locationId & ~0xFu, b.locationId & ~0xFu);
        QVERIFY(a.locationId != b.locationId);
        QVERIFY(bySerial.value("ZVAH00901").locationId != bySerial.value("ZVDH05102").locationId);
        // No row is opened yet, so every flags word is 0.
        for (const auto& row : rows)
            QCOMPARE(row.flags, 0u);
    }

    void emptyBusListsNothing()
    {
        REQUIRE_SOFT_USB();
        LibFtdiBench bench;
        QCOMPARE(bench.list().size(), 0);
        USBFtdiHandle handle = 0;
        // Opening row 0 of an empty listing reports DeviceNotFound rather than a handle.
        QCOMPARE(bench.pDriver->open(0, handle), int(USBFtdiStatus::DeviceNotFound));
    }
};

TARVO_TEST_CLASS(LibFtdiEnumerationTest)
#include "LibFtdiEnumerationTest.moc"

/*
 * Checks which program table formatter the registry picks for each model, hardware revision and
 * firmware major version. For each supported combination it checks the concrete formatter type and
 * its signature, and it checks that unsupported combinations get no formatter at all. A second
 * test asks for every supported combination together and expects a distinct, non-null formatter
 * object for each one.
 */
#include "TestRegistry.h"
#include "programs/VYRBasicProgramFormatter.h"
#include "programs/VYRExtendedProgramFormatter.h"
#include "programs/VYRFixedEntryProgramFormatter.h"
#include "vyr/VYRApplicationRegistry.h"

#include <QSet>
#include <QTest>
#include <typeinfo>

// Which table format each supported model and firmware generation writes.
class FormatterRegistryTest : public QObject
{
    Q_OBJECT

private slots:
    // Product and revision go into DeviceDescriptor, and major is the firmware major version. Gaps
    // such as firmware 3 on revision 1 of product 9, firmware 1 on revision 2 of product 9, or an
    // unknown product must yield no formatter.
    void formatterPerPair_data()
    {
        QTest::addColumn<int>("product");
        QTest::addColumn<int>("revision");
        QTest::addColumn<int>("major");
        QTest::addColumn<QString>("format"); // "fixed", "basic", "extended" or "" for none
        QTest::addColumn<uint>("signature");

        // Each table format has its own signature. A row with no formatter expects 0, which is
        // never compared because the test returns before the signature check.
        const uint fixed = 0xE3733B;
        const uint basic = 0xE373AB;
        const uint extended = 0xE37C5B;
        QTest::newRow("VYR-A HW1 fw1") << 9 << 1 << 1 << "fixed" << fixed;
        QTest::newRow("VYR-A HW1 fw2") << 9 << 1 << 2 << "basic" << basic;
        QTest::newRow("VYR-A HW1 fw3: none") << 9 << 1 << 3 << "" << 0u;
        QTest::newRow("VYR-A HW2 fw2") << 9 << 2 << 2 << "basic" << basic;
        QTest::newRow("VYR-A HW2 fw1: none") << 9 << 2 << 1 << "" << 0u;
        QTest::newRow("VYR-A HW3 fw2") << 9 << 3 << 2 << "basic" << basic;
        QTest::newRow("VYR-A HW3 fw3") << 9 << 3 << 3 << "basic" << basic;
        QTest::newRow("VYR-B") << 32 << 1 << 1 << "basic" << basic;
        QTest::newRow("VYR-E") << 70 << 1 << 1 << "basic" << basic;
        QTest::newRow("VYR-C fw1") << 16 << 1 << 1 << "extended" << extended;
        QTest::newRow("VYR-C fw2") << 16 << 1 << 2 << "extended" << extended;
        QTest::newRow("VYR-C fw3") << 16 << 1 << 3 << "extended" << extended;
        QTest::newRow("VYR-C-S") << 16 << 2 << 1 << "extended" << extended;
        QTest::newRow("VYR-D HW1") << 51 << 1 << 1 << "extended" << extended;
        QTest::newRow("VYR-D HW2") << 51 << 2 << 1 << "extended" << extended;
        QTest::newRow("unknown model") << 7 << 1 << 1 << "" << 0u;
    }

    void formatterPerPair()
    {
        QFETCH(int, product);
        QFETCH(int, revision);
        QFETCH(int, major);
        QFETCH(QString, format);
        QFETCH(uint, signature);
        // The minor version is 7 here and 0 in everyRowHasItsOwnInstance, so the choice is checked
        // with two minor values.
        const auto pFormatter = VYRApplicationRegistry::getProgramFormatter(
            DeviceDescriptor(product, revision), FirmwareVersion(major, 7));
        if (format.isEmpty()) {
            QVERIFY(!pFormatter);
            return;
        }
        QVERIFY(pFormatter);
        // typeid on the dereferenced pointer gives the dynamic type, so a subclass of the expected
        // formatter would not pass.
        const std::type_info& type = typeid(*pFormatter);
        if (format == QLatin1String("fixed"))
            QVERIFY(type == typeid(VYRFixedEntryProgramFormatter));
        else if (format == QLatin1String("basic"))
            QVERIFY(type == typeid(VYRBasicProgramFormatter));
        else
            QVERIFY(type == typeid(VYRExtendedProgramFormatter));
        // getSignature is reached through the abstract formatter base, so the interface pointer is
        // cast down first. The test expects this cast to succeed for each of the three types
        // checked above.
        const auto pTable = std::dynamic_pointer_cast<VYRAbstractProgramFormatter>(pFormatter);
        QCOMPARE(uint(pTable->getSignature()), signature);
    }

    void everyRowHasItsOwnInstance()
    {
        // These are the thirteen supported pairs from formatterPerPair, asked for with minor
        // version 0.
        const QList<QPair<DeviceDescriptor, int>> pairs = {
            {{9, 1}, 1},  {{9, 1}, 2},  {{9, 2}, 2},  {{9, 3}, 2},  {{9, 3}, 3},  {{32, 1}, 1}, {{70, 1}, 1},
            {{16, 1}, 1}, {{16, 1}, 2}, {{16, 1}, 3}, {{16, 2}, 1}, {{51, 1}, 1}, {{51, 2}, 1}};
        QSet<const VYRIProgramFormatter*> instances;
        for (const auto& pair : pairs)
            instances.insert(
                VYRApplicationRegistry::getProgramFormatter(pair.first, FirmwareVersion(pair.second, 0))
                    .get());
        // Equal sizes mean no two pairs got the same object. The nullptr check catches an
        // unsupported pair, which would otherwise still count as one entry in the set.
        QCOMPARE(instances.size(), pairs.size());
        QVERIFY(!instances.contains(nullptr));
    }
};

TARVO_TEST_CLASS(FormatterRegistryTest)
#include "FormatterRegistryTest.moc"

/*
 * Qt data-driven tests for device classification and the application registry. classification
 * feeds each row of classification_data to VYRApplicationTraits twice: once with a
 * DeviceDescriptor, and once with a serial number formatted from the same product and revision. It
 * expects the same two results both ways. The other tests check model names by descriptor and that
 * unregistered pairs have no program formatter. They also check that the registry updates one
 * descriptor object in place, that separate registries share nothing, and that every supported
 * pair yields a signature, a font formatter and a model name.
 */
#include "DescriptorStyleFolder.h"
#include "TestRegistry.h"
#include "device/DeviceSerialNumber.h"
#include "programs/VYRDocument.h"
#include "styling/VYRSupportedPairs.h"
#include "vyr/VYRApplicationDescriptor.h"
#include "vyr/VYRApplicationRegistry.h"
#include "vyr/VYRApplicationTraits.h"

#include <QtTest>

class TestTraits : public QObject
{
    Q_OBJECT

private slots:
    // Each row gives a product and revision, the major firmware version, and the super-user flag
    // passed to the traits. Then come the expected int values of classify without and with the
    // major version, compared as plain ints after casting the returned enum.
    void classification_data()
    {
        QTest::addColumn<int>("product");
        QTest::addColumn<int>("revision");
        QTest::addColumn<int>("major");
        QTest::addColumn<bool>("superUser");
        QTest::addColumn<int>("model");
        QTest::addColumn<int>("firmware");
        QTest::newRow("VYR-A HW1 1") << 9 << 1 << 1 << false << 0 << 0;
        QTest::newRow("VYR-A HW1 2") << 9 << 1 << 2 << false << 0 << 1;
        QTest::newRow("VYR-A HW3 2") << 9 << 3 << 2 << false << 0 << 2;
        QTest::newRow("VYR-A HW3 3") << 9 << 3 << 3 << false << 0 << 0;
        QTest::newRow("VYR-C 1") << 16 << 1 << 1 << false << 0 << 2;
        QTest::newRow("VYR-C 2") << 16 << 1 << 2 << false << 0 << 0;
        QTest::newRow("VYR-C 3") << 16 << 1 << 3 << false << 0 << 1;
        QTest::newRow("VYR-D HW2 1") << 51 << 2 << 1 << false << 0 << 0;
        // These rows share product 70 and revision 1 and differ only in the flag and the major
        // version, so the flag takes part in the result: 3 without it, 0 with it at major 1.
        QTest::newRow("VYR-E, plain") << 70 << 1 << 1 << false << 3 << 3;
        QTest::newRow("VYR-E, super user") << 70 << 1 << 1 << true << 0 << 0;
        QTest::newRow("VYR-E 2, super user") << 70 << 1 << 2 << true << 0 << 1;
        // Revision 3 of product 51 and product 17 expect 3 from both calls, even with the
        // super-user flag set.
        QTest::newRow("unknown revision") << 51 << 3 << 1 << true << 3 << 3;
        QTest::newRow("unknown product") << 17 << 1 << 1 << true << 3 << 3;
    }

    void classification()
    {
        QFETCH(int, product);
        QFETCH(int, revision);
        QFETCH(int, major);
        QFETCH(bool, superUser);
        QFETCH(int, model);
        QFETCH(int, firmware);
        // The traits object is rebuilt for each row with that row's flag, since the flag changes
        // the result for the same descriptor.
        const VYRApplicationTraits traits(superUser);
        const DeviceDescriptor descriptor(product, revision);
        QCOMPARE(int(traits.classify(descriptor)), model);
        QCOMPARE(int(traits.classify(descriptor, major)), firmware);

        // Builds the serial from the fixed prefix, the product padded to three digits and the
        // revision padded to two, so product 9 revision 1 ends in 00901. The checks below require
        // that this serial classifies exactly like the descriptor.
        const DeviceSerialNumber serial(QStringLiteral("ZVAH%1%2")
                                            .arg(product, 3, 10, QLatin1Char('0'))
                                            .arg(revision, 2, 10, QLatin1Char('0')));
        QVERIFY(serial.isValid());
        QCOMPARE(int(traits.classify(serial)), model);
        QCOMPARE(int(traits.classify(serial, major)), firmware);
    }

    // A serial that fails isValid is answered with NotSupported by both overloads, even for a
    // super user.
    void invalidSerialNumberIsNotSupported()
    {
        const VYRApplicationTraits traits(true);
        const DeviceSerialNumber invalid(QStringLiteral("FT123456"));
        QVERIFY(!invalid.isValid());
        QCOMPARE(traits.classify(invalid), DeviceITraits::NotSupported);
        QCOMPARE(traits.classify(invalid, 1), DeviceITraits::NotSupported);
    }

    void modelNames_data()
    {
        QTest::addColumn<int>("product");
        QTest::addColumn<int>("revision");
        QTest::addColumn<QString>("name");
        QTest::newRow("9,1") << 9 << 1 << "VYR-A HW1";
        QTest::newRow("9,3") << 9 << 3 << "VYR-A HW3";
        QTest::newRow("32,1") << 32 << 1 << "VYR-B";
        QTest::newRow("16,2") << 16 << 2 << "VYR-C-S";
        QTest::newRow("51,2") << 51 << 2 << "VYR-D HW2";
        QTest::newRow("70,1") << 70 << 1 << "VYR-E";
        // Revision 3 of product 16 has no name and yields an empty string, while revision 2 of the
        // same product has one, so the name depends on the revision as well as the product.
        QTest::newRow("unknown") << 16 << 3 << "";
    }

    void modelNames()
    {
        QFETCH(int, product);
        QFETCH(int, revision);
        QFETCH(QString, name);
        QCOMPARE(VYRApplicationRegistry::getModelName(DeviceDescriptor(product, revision)), name);
    }

    void unregisteredPairsHaveNoProgramFormatter()
    {
        // Both a known model with firmware major 3 and the unknown product 99 return a null
        // formatter, which the negated QVERIFY checks.
        QVERIFY(!VYRApplicationRegistry::getProgramFormatter(DeviceDescriptor(9, 1), FirmwareVersion(3, 0)));
        QVERIFY(!VYRApplicationRegistry::getProgramFormatter(DeviceDescriptor(99, 1), FirmwareVersion(1, 0)));
    }

    // A registry built from an empty document reports a descriptor for firmware 1.9 but not for
    // 2.0 on this model. The descriptor fetched through 1.3 is not valid until styling is
    // supplied.
    void registeredDescriptorsAreUpdatedInPlace()
    {
        const DeviceDescriptor model(16, 2);
        const FirmwareVersion version(1, 0);
        DescriptorStyleFolder folder(model, version);
        const VYRDocument document;
        VYRApplicationRegistry registry(document);
        QVERIFY(registry.hasApplicationDescriptor(model, FirmwareVersion(1, 9)));
        QVERIFY(!registry.hasApplicationDescriptor(model, FirmwareVersion(2, 0)));
        // Kept as a handle: the later comparisons require that the registry returns this same
        // object after each update, not a new one.
        const auto held = registry.getApplicationDescriptor(model, FirmwareVersion(1, 3));
        QVERIFY(!held->isValid());

        // Updating through version 1.0 validates the object fetched through 1.3, so both versions
        // resolve to one descriptor. QVERIFY2 prints the descriptor's error string if validation
        // fails.
        registry.updateApplicationDescriptor(model, version, folder.styling());
        QCOMPARE(registry.getApplicationDescriptor(model, version), held);
        QVERIFY2(held->isValid(), qPrintable(held->getErrorString()));

        // Updating with an empty VYRStyling makes the same object invalid again, so an update can
        // also take validity away.
        registry.updateApplicationDescriptor(model, version, VYRStyling());
        QCOMPARE(registry.getApplicationDescriptor(model, version), held);
        QVERIFY(!held->isValid());
    }

    // Each registry is its own: updating one changes no other.
    void registriesAreIndependent()
    {
        const DeviceDescriptor model(16, 2);
        const FirmwareVersion version(1, 0);
        DescriptorStyleFolder folder(model, version);
        const VYRDocument document;
        VYRApplicationRegistry first(document);
        first.updateApplicationDescriptor(model, version, folder.styling());
        // Built after the first registry was updated from the same document, yet it still starts
        // from the invalid descriptor.
        const VYRApplicationRegistry second(document);
        QVERIFY(first.getApplicationDescriptor(model, version)->isValid());
        QVERIFY(!second.getApplicationDescriptor(model, version)->isValid());
    }

    // Every pair is built with firmware minor 0 and an empty VYRStyling. The signature, font
    // formatter and model name checked here must therefore come from the pair alone, not from
    // styling.
    void everySupportedPairHasALayout()
    {
        for (const VYRSupportedPair& pair : VYRSupportedPairs::all()) {
            const VYRApplicationDescriptor descriptor(pair.descriptor, FirmwareVersion(pair.firmwareMajor, 0),
                                                      VYRStyling());
            QVERIFY(descriptor.getSignature() != 0);
            QVERIFY(descriptor.getFontFormatter());
            QVERIFY(!VYRApplicationRegistry::getModelName(pair.descriptor).isEmpty());
        }
    }
};

TARVO_TEST_CLASS(TestTraits)
#include "TraitsTest.moc"

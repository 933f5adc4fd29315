/*
 * Checks the caption VYRDeviceModelName::caption builds from a serial number, one data row per
 * case: a recognised serial gives the serial, an em dash and the model name, while an unrecognised
 * or foreign serial comes back unchanged and the empty string stays empty.
 */
#include "TestRegistry.h"
#include "teststation/VYRDeviceModelName.h"

#include <QtTest>

// The device lists name each unit's model beside its serial number.
class DeviceModelNameTest : public QObject
{
    Q_OBJECT

private slots:
    void modelFollowsTheProductKey_data()
    {
        QTest::addColumn<QString>("serial");
        QTest::addColumn<QString>("caption");
        // The expected captions are built with fromUtf8 so that the separator is compared as the
        // exact U+2014 character.
        QTest::newRow("VYR-D HW2") << "ZVDH051020008" << QString::fromUtf8("ZVDH051020008 \u2014 VYR-D HW2");
        // Same product, the revision tells the hardware apart.
        QTest::newRow("VYR-D HW1") << "ZVDH051010007" << QString::fromUtf8("ZVDH051010007 \u2014 VYR-D HW1");
        QTest::newRow("VYR-C-S") << "ZVCH016020006" << QString::fromUtf8("ZVCH016020006 \u2014 VYR-C-S");
        QTest::newRow("newest model") << "ZVAH070010009" << QString::fromUtf8("ZVAH070010009 \u2014 VYR-E");
        QTest::newRow("test station")
            << "ZVBH067010001" << QString::fromUtf8("ZVBH067010001 \u2014 VYR Test Station");
        // Placeholder characters at the end of the serial do not stop the model from being found.
        QTest::newRow("unit number not assigned")
            << "ZVDH05102XXXX" << QString::fromUtf8("ZVDH05102XXXX \u2014 VYR-D HW2");
        QTest::newRow("unknown product") << "ZVAH099010001"
                                         << "ZVAH099010001";
        QTest::newRow("no serial number of the family") << "K7Q2M9PL"
                                                        << "K7Q2M9PL";
        QTest::newRow("empty") << ""
                               << "";
    }

    void modelFollowsTheProductKey()
    {
        QFETCH(QString, serial);
        QFETCH(QString, caption);
        QCOMPARE(VYRDeviceModelName::caption(serial), caption);
    }
};

TARVO_TEST_CLASS(DeviceModelNameTest)
#include "DeviceModelNameTest.moc"

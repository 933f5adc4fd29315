/*
 * Checks the per-model facts the production test reads from VYRModelTable: which group titles
 * VYRTestRun runs for a descriptor, which key selects the model's lines in the limits file, and
 * which channels it measures. A second slot walks every model in the table and requires each
 * tested one to have a test mode, channels 0 or 1 only, a line in the limits file and no repeated
 * group title, and each untested one to have no channels or key. The last slot requires every
 * TestGroup value to have a distinct, non-empty title.
 */
#include "TestRegistry.h"
#include "styling/VYRModelTable.h"
#include "teststation/VYRTestGroups.h"
#include "teststation/VYRTestLimits.h"
#include "teststation/VYRTestRun.h"

#include <QFile>
#include <QSet>
#include <QtTest>

// The per-model facts of the production test, as the model table gives them to the run.
class ProductionTestTableTest : public QObject
{
    Q_OBJECT

private slots:
    void modelsRunTheirGroups_data()
    {
        QTest::addColumn<DeviceDescriptor>("descriptor");
        QTest::addColumn<QStringList>("ownGroups");
        QTest::addColumn<QList<int>>("channels");
        QTest::addColumn<QString>("limitsKey");
        QTest::newRow("VYR-D HW2") << DeviceDescriptor(51, 2)
                                   << QStringList{"Both unipolar test", "Both modulated test"}
                                   << QList<int>{0, 1} << "VYRD";
        QTest::newRow("VYR-C-S") << DeviceDescriptor(16, 2)
                                 << QStringList{"Current test", "Current modulated test"} << QList<int>{1}
                                 << "VYRCS";
        // A model with no groups of its own expects no groups at all, no channels and the DEFAULT
        // limits key.
        QTest::newRow("VYR-D HW1 has none")
            << DeviceDescriptor(51, 1) << QStringList() << QList<int>() << "DEFAULT";
        QTest::newRow("unknown model")
            << DeviceDescriptor(99, 9) << QStringList() << QList<int>() << "DEFAULT";
    }
    void modelsRunTheirGroups()
    {
        QFETCH(DeviceDescriptor, descriptor);
        QFETCH(QStringList, ownGroups);
        QFETCH(QList<int>, channels);
        QFETCH(QString, limitsKey);
        // The common groups come in this fixed order, then the model's own groups, then the two
        // frequency groups; QCOMPARE on the list checks the order as well as the content.
        const QStringList expected =
            ownGroups.isEmpty()
                ? QStringList()
                : QStringList{"DUT charge test",
                              "Enter test mode",
                              "Supply tests",
                              "Continuity test",
                              "Voltage unipolar test",
                              "Voltage bipolar test",
                              "Voltage modulated/unipolar test"} +
                      ownGroups + QStringList{"Voltage frequency test", "Current frequency test"};
        QCOMPARE(VYRTestRun::groupTitles(descriptor), expected);
        QCOMPARE(VYRTestLimits::modelKey(descriptor), limitsKey);
        const VYRModel* pModel = VYRModelTable::find(descriptor);
        // find returns null for a model not in the table, which is compared as an empty channel
        // list.
        QCOMPARE(pModel ? pModel->productionTest.channels : QList<int>(), channels);
    }

    // A tested model needs a test mode, channels to measure and its own lines in the limits file.
    void everyTestedModelIsComplete()
    {
        // Reads the limits file from the Qt resources, and the slot fails if the file cannot be
        // opened.
        QFile file(":TestLimits.txt");
        QVERIFY(file.open(QFile::ReadOnly | QFile::Text));
        const QString limits = QString::fromUtf8(file.readAll());
        int tested = 0;
        for (const VYRModel& model : VYRModelTable::all()) {
            if (!model.hasProductionTest()) {
                QVERIFY2(model.productionTest.channels.isEmpty() && model.productionTest.limitsKey.isEmpty(),
                         qPrintable(model.name));
                continue;
            }
            ++tested;
            QVERIFY2(model.testModeFrom.majorVersion != VYRModel::Never, qPrintable(model.name));
            QVERIFY2(!model.productionTest.channels.isEmpty(), qPrintable(model.name));
            for (int channel : model.productionTest.channels)
                QVERIFY2(channel == 0 || channel == 1, qPrintable(model.name));
            // The key must follow a newline and be followed by a space, so VYRD is not satisfied
            // by a line starting with VYRDX.
            QVERIFY2(limits.contains(QStringLiteral("\n%1 ").arg(model.productionTest.limitsKey)),
                     qPrintable(model.name));
            const QStringList titles = VYRTestRun::groupTitles(model.descriptor);
            // A set of the titles smaller than the list means a group title repeats for that
            // model.
            QCOMPARE(QSet<QString>(titles.begin(), titles.end()).size(), titles.size());
        }
        // Exactly two models are tested, so adding or removing one means changing this count.
        QCOMPARE(tested, 2);
    }

    // Every group has a title of its own, so the log tells them apart.
    void groupTitlesAreDistinct()
    {
        QSet<QString> titles;
        // Walks the enum by integer value up to Count, taking every group value to lie in 0 ..
        // Count-1.
        for (int group = 0; group < int(VYRModel::TestGroup::Count); ++group) {
            const QString title = VYRTestGroups::title(VYRModel::TestGroup(group));
            QVERIFY(!title.isEmpty());
            titles.insert(title);
        }
        QCOMPARE(titles.size(), int(VYRModel::TestGroup::Count));
    }
};

TARVO_TEST_CLASS(ProductionTestTableTest)
#include "ProductionTestTableTest.moc"

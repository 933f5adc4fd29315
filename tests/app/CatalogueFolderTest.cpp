/*
 * Tests the catalogue search in a temporary prefix. Each row creates files under the prefix and
 * searches from its bin folder, with the working directory moved into the prefix. The folder
 * returned must match the expected one, or be an empty string when none is expected.
 */
#include "app/support/CatalogueFolder.h"

#include "TestRegistry.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

// Where the programs find their translation catalogue: beside themselves in the build folder,
// in the share folder of an installed copy, wherever that copy lies.
class CatalogueFolderTest : public QObject
{
    Q_OBJECT

private:
    // Creates the parent folders, then an empty file; returns false when either step fails.
    static bool touch(const QString& path)
    {
        QFile file(path);
        return QDir().mkpath(QFileInfo(path).absolutePath()) && file.open(QIODevice::WriteOnly);
    }

private slots:
    void findsTheCatalogue_data()
    {
        QTest::addColumn<QStringList>("files");
        QTest::addColumn<QString>("found");
        QTest::newRow("build folder: beside the program") << QStringList{"bin/vyr_de.qm"} << "bin";
        QTest::newRow("installed copy") << QStringList{"share/tarvo-programmer/translations/vyr_de.qm"}
                                        << "share/tarvo-programmer/translations";
        QTest::newRow("beside the program first")
            << QStringList{"bin/vyr_de.qm", "share/tarvo-programmer/translations/vyr_de.qm"} << "bin";
        // A folder in bin named like the catalogue is passed over in favour of the file in the
        // share folder.
        QTest::newRow("a folder of that name is no catalogue")
            << QStringList{"bin/vyr_de.qm/x", "share/tarvo-programmer/translations/vyr_de.qm"}
            << "share/tarvo-programmer/translations";
        // With no catalogue in either place the search returns an empty string.
        QTest::newRow("none") << QStringList{"share/other/vyr_de.qm"} << "";
    }
    void findsTheCatalogue()
    {
        QFETCH(QStringList, files);
        QFETCH(QString, found);
        QTemporaryDir prefix;
        for (const QString& file : files)
            QVERIFY(touch(prefix.filePath(file)));
        // bin must exist even in rows whose files lie only elsewhere.
        QVERIFY(QDir().mkpath(prefix.filePath("bin")));
        // The working directory is the last resort: somewhere without a catalogue.
        const QString previous = QDir::currentPath();
        QDir::setCurrent(prefix.path());
        const QString folder = CatalogueFolder::find(prefix.filePath("bin"), "vyr_de");
        // Restored before the comparison, since a failing QCOMPARE returns and would leave the
        // working directory changed.
        QDir::setCurrent(previous);
        QCOMPARE(folder, found.isEmpty() ? QString() : QDir::cleanPath(prefix.filePath(found)));
    }
};

TARVO_TEST_CLASS(CatalogueFolderTest)
#include "CatalogueFolderTest.moc"

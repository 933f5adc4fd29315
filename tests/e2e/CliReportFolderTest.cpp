/*
 * Checks the folder writer behind --report-dir: how a record's file name is built from serial,
 * start time and outcome, that a missing folder is created and a taken name gets a numbered one,
 * and that a folder that cannot be made is refused. Every record comes from record(), so all names
 * share one start stamp and the FAIL outcome.
 */
#include "app/cli/CliReportFolder.h"

#include "TestRegistry.h"
#include "teststation/VYRTestReport.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

// --report-dir: the records of the units as files of their own in one folder.
class CliReportFolderTest : public QObject
{
    Q_OBJECT

private:
    // The start time is fixed in UTC and the outcome is a FAIL at check 24, so names differ only
    // by serial and by any suffix for a taken name.
    static VYRTestReport record(const QString& serial)
    {
        VYRTestReport report = VYRTestReport::prepared(serial);
        report.start(QDateTime(QDate(2026, 12, 13), QTime(14, 2, 3, 123), Qt::UTC));
        report.finish(VYRTestOutcome::Fail, DeviceResult(QStringLiteral("Maximum out of bounds")), 24);
        return report;
    }

private slots:
    // The serial number is outside input: whatever it holds, the file stays in the folder.
    void fileNameNamesUnitStartAndOutcome_data()
    {
        QTest::addColumn<QString>("serial");
        QTest::addColumn<QString>("name");
        QTest::newRow("serial number") << "ZVDH051020008"
                                       << "ZVDH051020008-20261213T140203Z-FAIL.json";
        // Each of the dots and slashes in "../../" and the last slash become '_', so no part of
        // the name can leave the folder.
        QTest::newRow("path in the serial") << "../../etc/x"
                                            << "______etc_x-20261213T140203Z-FAIL.json";
        // An empty serial is written as "unknown".
        QTest::newRow("no serial") << ""
                                   << "unknown-20261213T140203Z-FAIL.json";
    }

    void fileNameNamesUnitStartAndOutcome()
    {
        QFETCH(QString, serial);
        QFETCH(QString, name);
        QCOMPARE(CliReportFolder::fileName(record(serial)), name);
    }

    // Created when missing, and a second record under a taken name gets one of its own.
    void writesIntoANewFolderWithoutReplacingARecord()
    {
        QTemporaryDir dir;
        // The space and the two levels not yet made test that prepare() creates nested folders.
        const QString folder = dir.filePath(QStringLiteral("line 1/records"));
        const CliReportFolder reports(folder);
        QString error;
        QVERIFY(reports.prepare(error));
        const QString first = reports.write(record(QStringLiteral("ZVDH051020008")), error);
        const QString second = reports.write(record(QStringLiteral("ZVDH051020008")), error);
        QVERIFY2(!first.isEmpty() && !second.isEmpty(), qPrintable(error));
        QCOMPARE(QFileInfo(first).fileName(), QStringLiteral("ZVDH051020008-20261213T140203Z-FAIL.json"));
        // Same serial, start and outcome give the same name, so the second file gets "-2" before
        // ".json" instead of replacing the first.
        QCOMPARE(QFileInfo(second).fileName(), QStringLiteral("ZVDH051020008-20261213T140203Z-FAIL-2.json"));
        QCOMPARE(QDir(folder).entryList(QDir::Files).size(), 2);
    }

    void unwritableFolderIsRefused()
    {
        QTemporaryDir dir;
        QFile file(dir.filePath(QStringLiteral("plain")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        QString error;
        // The parent is a regular file, so no folder can be made beneath it.
        QVERIFY(!CliReportFolder(file.fileName() + QStringLiteral("/records")).prepare(error));
        QVERIFY2(error.startsWith(QStringLiteral("cannot create the report folder ")), qPrintable(error));
    }
};

TARVO_TEST_CLASS(CliReportFolderTest)
#include "CliReportFolderTest.moc"

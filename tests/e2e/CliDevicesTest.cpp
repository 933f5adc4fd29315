/*
 * Runs the built tarvo-cli as a separate process with --simulate and checks four things: the
 * devices table, its trace file, the bench.json kept in a --simulate directory, and the exit codes
 * of usage errors. initTestCase finds the binary relative to the test executable and points
 * XDG_DATA_HOME at a temporary folder before any run, so every child process inherits it. Each
 * test calls run, which waits for the process and splits its standard output into non-empty lines.
 */
#include "TestRegistry.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

// Runs the built tarvo-cli on the virtual bench.
class CliDevicesTest : public QObject
{
    Q_OBJECT
private:
    // Result of one process run. code stays -1 when the process does not finish in time.
    struct Run
    {
        int code = -1;
        QStringList lines;
        QString errors;
    };

    QString m_program;
    // The support logs of the runs go here, not into the home folder.
    QTemporaryDir m_data;

    Run run(const QStringList& arguments)
    {
        QProcess process;
        process.start(m_program, arguments);
        Run result;
        // Waits at most 30 seconds. On timeout the untouched Run with code -1 makes the caller's
        // exit-code check fail.
        if (!process.waitForFinished(30000))
            return result;
        result.code = process.exitCode();
        // Empty lines are dropped, so the counts below are table rows with the header included.
        result.lines = QString::fromUtf8(process.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
        result.errors = QString::fromUtf8(process.readAllStandardError());
        return result;
    }

private slots:
    void initTestCase()
    {
        // The binary is expected in ../bin relative to the folder of the test executable.
        m_program = QDir(QCoreApplication::applicationDirPath()).filePath("../bin/tarvo-cli");
        if (!QFileInfo::exists(m_program))
            QFAIL("tarvo-cli is not built next to the tests");
        // qputenv changes this process's environment, which each QProcess started later inherits.
        qputenv("XDG_DATA_HOME", QFile::encodeName(m_data.path()));
    }

    void listsTheDefaultBench()
    {
        const Run result = run({"--simulate", "devices"});
        QCOMPARE(result.code, 0);
        QVERIFY(result.lines.first().startsWith("SERIAL NUMBER"));
        QCOMPARE(result.lines.size(), 1 + 10); // nine VYR models and the test station
        const QString all = result.lines.join('\n');
        QVERIFY(!all.contains("K7Q2M9PL"));
        const QStringList station = result.lines.filter("ZVBH067010001");
        QCOMPARE(station.size(), 1);
        // simplified() collapses the table's column padding so the whole row compares as
        // single-spaced text.
        QCOMPARE(station.first().simplified(),
                 QString("ZVBH067010001 VYR Test Station VYR Test Station 0x04036010 2 (67, 1)"));
        // The model follows from the serial number's product key.
        QVERIFY(all.contains(
            QRegularExpression("ZVDH051020008 +VYR-D HW2 +Lumen device +0x04036015 +1 +\\(51, 2\\)")));
        QVERIFY(all.contains(QRegularExpression("ZVCH016020006 +VYR-C-S +Lumen device")));
    }

    void traceShowsTheRowsFound()
    {
        QTemporaryDir temp;
        const QString path = temp.filePath("devices.trace");
        QCOMPARE(run({"--simulate", "--trace", path, "devices"}).code, 0);
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QString trace = QString::fromUtf8(file.readAll());
        QVERIFY2(trace.contains(QRegularExpression(" - enumerate -> 0: \\d+ rows\n")), qPrintable(trace));
        // The trace shows the station as two rows, with A and B appended to its serial, while the
        // devices table lists it once.
        QVERIFY(trace.contains("serial \"ZVBH067010001A\""));
        QVERIFY(trace.contains("serial \"ZVBH067010001B\""));
    }

    void keepsTheBenchInItsDirectory()
    {
        QTemporaryDir temp;
        const QString dir = temp.filePath("bench");
        // The directory does not exist yet. The run lays out a bench there and writes bench.json.
        QCOMPARE(run({"devices", "--simulate=" + dir}).code, 0);
        const QString path = QDir(dir).filePath("bench.json");
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QJsonObject root = QJsonDocument::fromJson(file.readAll()).object();
        file.close();
        // Only the first device is kept. The next runs find the VYR-C, and asking for the test
        // station fails with exit code 1.
        root.insert("devices", QJsonArray{root.value("devices").toArray().first()});
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(QJsonDocument(root).toJson());
        file.close();

        const Run again = run({"devices", "--simulate=" + dir, "--device", "ZVBH016010005"});
        QCOMPARE(again.code, 0);
        // The header plus the one matching row.
        QCOMPARE(again.lines.size(), 2);
        QCOMPARE(run({"devices", "--simulate=" + dir, "--device", "ZVBH067010001"}).code, 1);

        QVERIFY(file.open(QIODevice::WriteOnly));
        // Unparsable JSON makes the command exit with 1 and name bench.json on standard error.
        file.write("{ broken");
        file.close();
        const Run broken = run({"devices", "--simulate=" + dir});
        QCOMPARE(broken.code, 1);
        QVERIFY(broken.errors.contains("bench.json"));
    }

    void usageErrors_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("code");
        QTest::newRow("no command") << QStringList{} << 2;
        QTest::newRow("unknown command") << QStringList{"fly"} << 2;
        QTest::newRow("unknown option") << QStringList{"devices", "--fast"} << 2;
        QTest::newRow("extra argument") << QStringList{"devices", "x"} << 2;
        QTest::newRow("trace without file") << QStringList{"devices", "--trace"} << 2;
        // --help exits with 0 and prints to standard output; every other row is a usage error with
        // exit code 2.
        QTest::newRow("help") << QStringList{"--help"} << 0;
    }

    void usageErrors()
    {
        QFETCH(QStringList, arguments);
        const Run result = run(arguments);
        QTEST(result.code, "code");
        // The help on the output; a usage error as one line pointing to it.
        if (result.code == 0)
            QVERIFY(result.lines.join('\n').contains("devices"));
        else
            QVERIFY2(result.errors.endsWith(" --help\n") && result.errors.count('\n') == 1,
                     qPrintable(result.errors));
    }
};

TARVO_TEST_CLASS(CliDevicesTest)

#include "CliDevicesTest.moc"

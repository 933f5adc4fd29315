#include "TestRegistry.h"
#include "programs/VYRDocument.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <csignal>
#include <sys/types.h>

// The built tarvo-cli as a program: what one process writes into the bench directory the
// next process reads back.
class CliProcessTest : public QObject
{
    Q_OBJECT

private:
    QString m_program;
    // The support logs of the runs go here, not into the home folder.
    QTemporaryDir m_data;

    int run(const QStringList& arguments, QString* out = nullptr)
    {
        QProcess process;
        process.start(m_program, arguments);
        if (!process.waitForFinished(60000))
            return -1;
        if (out)
            *out = QString::fromUtf8(process.readAllStandardOutput());
        return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    }

    // Starts `arguments` with standard error read as it comes; stops it with SIGINT once
    // standard error shows `cue`. Answers the exit code (-1 when it crashed or hung).
    int interruptAt(const QStringList& arguments, const QString& cue, QString* err)
    {
        QProcess process;
        process.start(m_program, arguments);
        if (!process.waitForStarted())
            return -1;
        QElapsedTimer timer;
        timer.start();
        while (!err->contains(cue) && timer.elapsed() < 60000 && process.state() == QProcess::Running) {
            process.waitForReadyRead(100);
            *err += QString::fromUtf8(process.readAllStandardError());
        }
        // Never kill(0, ...): that would reach this test's own process group.
        const qint64 pid = process.processId();
        if (process.state() != QProcess::Running || pid <= 0)
            return -1;
        ::kill(pid_t(pid), SIGINT);
        if (!process.waitForFinished(60000))
            return -1;
        *err += QString::fromUtf8(process.readAllStandardError());
        return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    }

private slots:
    void initTestCase()
    {
        m_program = QDir(QCoreApplication::applicationDirPath()).filePath("../bin/tarvo-cli");
        if (!QFileInfo::exists(m_program))
            QFAIL("tarvo-cli is not built next to the tests");
        qputenv("XDG_DATA_HOME", QFile::encodeName(m_data.path()));
    }

    void infoIdentifiesTheFirstDevice()
    {
        QString out;
        QCOMPARE(run({"--simulate", "info"}, &out), 0);
        QVERIFY(out.startsWith("Serial number:    ZVBH016010005\nModel:            VYR-C\n"));
    }

    // One program at a time on a bench folder: a second one is refused, naming the folder and
    // the process holding it, while the first works on; afterwards the folder is free again.
    void secondProgramOnABenchFolderIsRefused()
    {
        if (qEnvironmentVariableIsEmpty("TARVO_SOURCE_DIR"))
            QSKIP("TARVO_SOURCE_DIR not set (run through ctest)");
        QTemporaryDir dir;
        const QString bench = "--simulate=" + dir.path();
        const QString style = QDir(qEnvironmentVariable("TARVO_SOURCE_DIR")).filePath("samples/styles/C");
        // Eleven seconds of fixed waits.
        QProcess first;
        first.start(m_program, {bench, "upload-ui", "--style", style, "--device", "ZVBH016010005"});
        QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(dir.filePath("bench.lock")), 20000);
        QProcess second;
        second.start(m_program, {bench, "devices"});
        QVERIFY(second.waitForFinished(60000));
        QCOMPARE(second.exitCode(), 1);
        const QString refusal = QString::fromUtf8(second.readAllStandardError());
        QVERIFY2(
            refusal.contains(QStringLiteral("The bench folder %1 is in use by another program (process %2)")
                                 .arg(QDir::toNativeSeparators(dir.path()))
                                 .arg(first.processId())),
            qPrintable(refusal));
        QVERIFY(first.state() == QProcess::Running);
        QVERIFY(first.waitForFinished(60000));
        QCOMPARE(first.exitCode(), 0);
        QCOMPARE(run({bench, "devices"}), 0);
    }

    void programsSurviveTheProcess()
    {
        QTemporaryDir dir;
        const QString bench = "--simulate=" + dir.path();
        const QString back = dir.filePath("back.txt");
        QCOMPARE(run({bench, "upload-programs", ":basiclist.txt", "--device", "ZVAH009020002"}), 0);
        QCOMPARE(run({bench, "download-programs", back, "--device", "ZVAH009020002"}), 0);
        // The program-by-program comparison is CliCommandsTest's; here the second process must
        // find what the first one wrote.
        VYRDocument original;
        VYRDocument downloaded;
        QString errors;
        QVERIFY(original.loadListFile(":basiclist.txt", errors));
        QVERIFY2(downloaded.loadListFile(back, errors), qPrintable(errors));
        QCOMPARE(downloaded.getProgramNames(), original.getProgramNames());
    }

    // Ctrl-C ends the upload between two pages and says what the table needs.
    void interruptedUploadSaysWhatIsLeft_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("cue");
        QTest::addColumn<QString>("state");
        // Cued by the first progress line: the pages themselves go by within a second.
        QTest::newRow("upload-programs")
            << QStringList{"upload-programs", ":extendedlist.txt", "--device", "ZVBH016010005"}
            << "Entering programming mode"
            << "tarvo-cli: interrupted (Ctrl-C): ZVBH016010005: program table incomplete \u2014 upload "
               "again\n";
        QTest::newRow("batch") << QStringList{"batch", "programs", ":extendedlist.txt", "--device",
                                              "ZVBH016010005"}
                               << "Upload Progs"
                               << "tarvo-cli: interrupted (Ctrl-C); the devices:\n"
                                  "  ZVBH016010005: program table incomplete \u2014 upload again\n";
    }
    void interruptedUploadSaysWhatIsLeft()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, cue);
        QFETCH(QString, state);
        QTemporaryDir dir;
        QString err;
        const int code = interruptAt(QStringList{"--simulate=" + dir.path()} + arguments, cue, &err);
        QVERIFY2(code == 130, qPrintable(QStringLiteral("exit %1\n%2").arg(code).arg(err)));
        QVERIFY2(err.endsWith(state), qPrintable(err));
    }

    // Under cron or as root XDG_RUNTIME_DIR is unset: Qt's warning about it goes to the log,
    // which records the run.
    // SIGINT or SIGTERM stops a running test cleanly: the unit leaves its test mode, the supply
    // goes off, the record says ABORTED, exit 3. A second signal ends the program at once.
    void signalStopsTheTestCleanly_data()
    {
        QTest::addColumn<int>("signal");
        QTest::addColumn<bool>("twice");
        QTest::newRow("SIGINT") << int(SIGINT) << false;
        QTest::newRow("SIGTERM") << int(SIGTERM) << false;
        QTest::newRow("second SIGINT") << int(SIGINT) << true;
    }

    void signalStopsTheTestCleanly()
    {
        QFETCH(int, signal);
        QFETCH(bool, twice);
        QTemporaryDir dir;
        const QString report = dir.filePath("report.json");
        QProcess process;
        process.start(m_program, {"--simulate=" + dir.path(), "test", "--report", report});
        QVERIFY(process.waitForStarted());
        QString out;
        QElapsedTimer timer;
        timer.start();
        // In test mode with the supply on.
        while (!out.contains("== Supply tests ==") && timer.elapsed() < 60000 &&
               process.state() == QProcess::Running) {
            process.waitForReadyRead(100);
            out += QString::fromUtf8(process.readAllStandardOutput());
        }
        const qint64 pid = process.processId();
        QVERIFY2(process.state() == QProcess::Running && pid > 0, qPrintable(out));
        ::kill(pid_t(pid), signal);
        if (twice) {
            QTest::qWait(50);
            ::kill(pid_t(pid), signal);
        }
        QVERIFY(process.waitForFinished(30000));
        if (twice) {
            QCOMPARE(process.exitStatus(), QProcess::CrashExit);
            return;
        }
        QCOMPARE(process.exitStatus(), QProcess::NormalExit);
        QCOMPARE(process.exitCode(), 3);
        QFile file(report);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QJsonObject record = QJsonDocument::fromJson(file.readAll()).object();
        QCOMPARE(record.value("outcome").toString(), QStringLiteral("ABORTED"));
        const QJsonArray steps = record.value("steps").toArray();
        QCOMPARE(steps.at(steps.size() - 2).toObject().value("text").toString(),
                 QStringLiteral("Leave test mode"));
        QCOMPARE(steps.at(steps.size() - 2).toObject().value("result").toString(), QStringLiteral("OK"));
        QCOMPARE(steps.last().toObject().value("text").toString(), QStringLiteral("Disable supply"));
        QCOMPARE(steps.last().toObject().value("result").toString(), QStringLiteral("OK"));
    }

    void qtWarningsGoToTheLog()
    {
        QTemporaryDir data;
        QProcess process;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.remove("XDG_RUNTIME_DIR");
        environment.insert("XDG_DATA_HOME", data.path());
        process.setProcessEnvironment(environment);
        process.start(m_program, {"--simulate", "info", "--device", "ZVXX000000000"});
        QVERIFY(process.waitForFinished(60000));
        QCOMPARE(process.exitCode(), 1);
        QCOMPARE(QString::fromUtf8(process.readAllStandardError()),
                 QStringLiteral(
                     "tarvo-cli: no device with serial number ZVXX000000000 is attached (tarvo-cli devices "
                     "lists what is)\n"));
        QFile log(data.filePath("tarvo-programmer/logs/tarvo-cli.log"));
        QVERIFY(log.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(log.readAll());
        QVERIFY2(text.contains(" start tarvo-cli "), qPrintable(text));
        QVERIFY2(text.contains("--simulate info --device ZVXX000000000\n"), qPrintable(text));
        QVERIFY2(text.contains(" error: no device with serial number ZVXX000000000"), qPrintable(text));
        QVERIFY2(text.contains(" end, exit code 1\n"), qPrintable(text));
    }

    void logIsRotated()
    {
        QTemporaryDir data;
        const QString folder = data.filePath("tarvo-programmer/logs");
        QVERIFY(QDir().mkpath(folder));
        QFile old(folder + "/tarvo-cli.log");
        QVERIFY(old.open(QIODevice::WriteOnly));
        QVERIFY(old.write(QByteArray(1024 * 1024 + 1, 'x')) > 1024 * 1024);
        old.close();
        QProcess process;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("XDG_DATA_HOME", data.path());
        process.setProcessEnvironment(environment);
        process.start(m_program, {"--version"});
        QVERIFY(process.waitForFinished(60000));
        QCOMPARE(QFileInfo(folder + "/tarvo-cli.log.1").size(), qint64(1024 * 1024 + 1));
        QVERIFY(QFileInfo(folder + "/tarvo-cli.log").size() < 1000);
    }
};

TARVO_TEST_CLASS(CliProcessTest)
#include "CliProcessTest.moc"

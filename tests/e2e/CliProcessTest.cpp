#include "TestRegistry.h"
#include "programs/VYRDocument.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

// The built tarvo-cli as a program: what one process writes into the bench directory the
// next process reads back.
class CliProcessTest : public QObject
{
    Q_OBJECT

private:
    QString m_program;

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

private slots:
    void initTestCase()
    {
        m_program = QDir(QCoreApplication::applicationDirPath()).filePath("../bin/tarvo-cli");
        if (!QFileInfo::exists(m_program))
            QFAIL("tarvo-cli is not built next to the tests");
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
};

TARVO_TEST_CLASS(CliProcessTest)
#include "CliProcessTest.moc"

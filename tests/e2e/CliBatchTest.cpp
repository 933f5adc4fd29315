/*
 * Runs the batch command of tarvo-cli in-process against a virtual bench kept in a directory, with
 * the bench's waits sped up. Tests check exit codes, the summary on standard output and the
 * per-device progress lines on standard error. s_progressLine parses those lines, and phasesOf
 * reduces them to the phases each device passed through. readBackDifference downloads a device's
 * programs and compares them with the uploaded list. Some tests edit the bench entries with
 * changeBench before running the command, and initTestCase points user settings at a temporary
 * directory before the fixture's own setup.
 */
#include "CliBenchHelpers.h"
#include "CliRun.h"
#include "TestRegistry.h"
#include "app/cli/CliBatchProgress.h"
#include "emulator/EmulatedDeviceModels.h"
#include "emulator/VirtualBenchFault.h"

#include <QFile>
#include <QRegularExpression>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

namespace {
// Speed-up factor handed to CliBenchFixture for the bench's waits.
const int SpeedUp = 1000;
const QString s_vyrC = QStringLiteral("ZVBH016010005");  // VYR-C, Extended table
const QString s_vyrD2 = QStringLiteral("ZVDH051020008"); // VYR-D HW2
// The supported devices of the default bench, in enumeration order.
const QStringList s_supported = {"ZVBH016010005", "ZVAH009010001", "ZVAH009020002", "ZVAH009030003",
                                 "ZVBH032010004", "ZVCH016020006", "ZVDH051010007", "ZVDH051020008"};
// "ZVBH016010005  Upload Progs   40%  Programming page 12"
const QRegularExpression
    s_progressLine(QStringLiteral("^(ZV[A-Z0-9]{11})  ([A-Za-z ]{13}) ([ 0-9]{2}[0-9])%  (.*)$"));

// Returns an empty array when the file cannot be opened. Callers that need content check isEmpty,
// as allWritesWhatTheSingleCommandsWrite does before comparing.
QByteArray fileContents(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The phases a device's progress lines pass through, each once, in order.
QStringList phasesOf(const QString& err, const QString& serial)
{
    QStringList phases;
    // Lines of other devices, summary lines and non-matching text are skipped. The phase column is
    // 13 characters padded with spaces, so it is trimmed before comparing and storing.
    for (const QString& line : err.split(QLatin1Char('\n'))) {
        const QRegularExpressionMatch match = s_progressLine.match(line);
        if (match.hasMatch() && match.captured(1) == serial && !phases.contains(match.captured(2).trimmed()))
            phases << match.captured(2).trimmed();
    }
    return phases;
}
} // namespace

// tarvo-cli batch against the virtual bench kept in a directory, in-process, waits sped up.
class CliBatchTest : public CliBenchFixture
{
    Q_OBJECT

public:
    CliBatchTest()
        : CliBenchFixture(SpeedUp)
    {
    }

private:
    // The style histories of the operator's own settings stay out of the document.
    QTemporaryDir m_settingsDir;

    CliRun cli(QStringList arguments, const QString& directory = QString()) const
    {
        // The bench argument always goes first, using the fixture's bench directory unless another
        // directory is given.
        arguments.prepend(benchArgument(directory.isEmpty() ? benchDirectory() : directory));
        return CliRun::run(arguments);
    }

    // The programs download-programs reads from the device, against the list file uploaded.
    QString readBackDifference(const QString& serial, const QString& list) const
    {
        // The download goes to a file named after the serial. If it fails, the command's text is
        // returned so the caller's QVERIFY2 shows why.
        const QString file = path(serial + ".txt");
        const CliRun download = cli({"download-programs", file, "--device", serial});
        if (download.code != 0)
            return download.text();
        VYRDocument uploaded;
        VYRDocument downloaded;
        QString errors;
        // One errors string collects load errors for both documents. An empty result from
        // firstDifference means the lists match.
        if (!uploaded.loadListFile(list, errors) || !downloaded.loadListFile(file, errors))
            return errors;
        return firstDifference(uploaded, downloaded);
    }

private slots:
    void initTestCase()
    {
        // Runs before the fixture's setup, so settings the in-process runs write at user scope go
        // to the temporary directory.
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_settingsDir.path());
        CliBenchFixture::initTestCase();
    }

    void usageErrors_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("error");
        QTest::newRow("no mode") << QStringList{"batch"} << "batch: missing programs FILE | ui | all FILE";
        QTest::newRow("unknown mode")
            << QStringList{"batch", "everything"} << "batch: unknown mode everything (programs, ui or all)";
        QTest::newRow("programs without list")
            << QStringList{"batch", "programs"} << "batch: programs needs a list FILE";
        QTest::newRow("all without style")
            << QStringList{"batch", "all", ":basiclist.txt"} << "batch: all needs --style DIR";
        QTest::newRow("ui without style") << QStringList{"batch", "ui"} << "batch: ui needs --style DIR";
        QTest::newRow("ui with a list") << QStringList{"batch", "ui", ":basiclist.txt", "--style", "samples"}
                                        << "batch: ui takes no list file";
        QTest::newRow("programs with style")
            << QStringList{"batch", "programs", ":basiclist.txt", "--style", "samples"}
            << "batch: --style DIR is for ui and all";
        QTest::newRow("verify without programs")
            << QStringList{"batch", "ui", "--style", "samples", "--verify"}
            << "batch: --verify reads programs back: use it with programs or all";
    }

    void usageErrors()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, error);
        const CliRun run = cli(arguments);
        // Every usage error exits with code 2.
        QCOMPARE(run.code, 2);
        // One line, pointing to the command's help.
        QCOMPARE(run.err, QStringLiteral("tarvo-cli: ") + error + "; see tarvo-cli batch --help\n");
    }

    // Every device in one run, read back page by page; a later download gives the list back.
    void programsReachEveryDeviceAndReadBack()
    {
        // --verify adds the Verify Progs phase, which the phase list below expects for every
        // supported device.
        const CliRun run = cli({"batch", "programs", ":basiclist.txt", "--verify"});
        QVERIFY2(run.code == 0, qPrintable(run.text()));
        QCOMPARE(run.out, QStringLiteral("8 of 8 devices configured.\n"));
        // Standard error is no terminal here: plain lines only, each naming its device.
        for (const QString& line : run.err.split(QLatin1Char('\n'), Qt::SkipEmptyParts))
            QVERIFY2(s_progressLine.match(line).hasMatch(), qPrintable(line));
        for (const QString& serial : s_supported)
            QCOMPARE(phasesOf(run.err, serial),
                     QStringList({"Connecting", "Connected", "Upload Progs", "Verify Progs", "Completed"}));
        // The VYR-C row at 50% names the page being written.
        QVERIFY(
            run.err.contains(QRegularExpression(s_vyrC + "  Upload Progs   50%  Programming page [0-9]+\n")));
        // Only two of the eight devices are downloaded and compared.
        for (const QString& serial : {s_vyrC, s_vyrD2}) {
            const QString difference = readBackDifference(serial, ":basiclist.txt");
            QVERIFY2(difference.isEmpty(), qPrintable(serial + ": " + difference));
        }
    }

    void oneFailingDeviceDoesNotStopTheOthers()
    {
        // Firmware "7.0" on one entry makes only that device fail. The run exits 1, counts 7 of 8
        // and names the serial. The reason appears in the device's row at 0% and as the last line
        // of standard error.
        QVERIFY(changeBench(benchDirectory(), [](QList<VirtualBenchEntry>& entries) {
            for (VirtualBenchEntry& entry : entries) {
                if (entry.serial == s_vyrD2)
                    entry.model.insert("firmware", "7.0");
            }
        }));
        const CliRun run = cli({"batch", "programs", ":basiclist.txt"});
        QCOMPARE(run.code, 1);
        QCOMPARE(run.out, QStringLiteral("7 of 8 devices configured; 1 failed: ZVDH051020008\n"));
        const QString reason =
            QStringLiteral("Lumen device ZVDH051020008: Unsupported firmware version \"7.0\".");
        QVERIFY2(run.err.contains(QStringLiteral("ZVDH051020008  Failed          0%  ") + reason + "\n"),
                 qPrintable(run.err));
        QVERIFY(run.err.endsWith(QStringLiteral("tarvo-cli: ZVDH051020008: ") + reason + "\n"));
        QCOMPARE(phasesOf(run.err, s_vyrD2), QStringList({"Connecting", "Failed"}));
        // Reading back another device shows the rest of the batch was still programmed.
        const QString difference = readBackDifference(s_vyrC, ":basiclist.txt");
        QVERIFY2(difference.isEmpty(), qPrintable(difference));
    }

    // A device cut off while its table is written: its row says what the upload left.
    void interruptedUploadIsNamedInItsRow()
    {
        QVERIFY(changeBench(benchDirectory(), [](QList<VirtualBenchEntry>& entries) {
            // Entry 0 is unplugged after 60000 bytes, so the upload of the extended list stops
            // partway.
            entries[0].fault.kind = VirtualBenchFault::UnplugAfterBytes; // the VYR-C
            entries[0].fault.count = 60000;
        }));
        const CliRun run = cli({"batch", "programs", ":extendedlist.txt", "--device", s_vyrC});
        QCOMPARE(run.code, 1);
        // Any percentage and any page counts with separators are accepted, since both depend on
        // where the cut falls.
        QVERIFY2(
            run.err.contains(QRegularExpression("ZVBH016010005  Failed +[0-9]+%  ZVBH016010005: upload "
                                                "interrupted after [0-9,.]+ of [0-9,.]+ "
                                                "pages — the program table is incomplete; upload again")),
            qPrintable(run.err));
    }

    void noSupportedDeviceIsAFailure()
    {
        // A serial absent from the bench gives exit code 1 and one error line.
        const CliRun run = cli({"batch", "programs", ":basiclist.txt", "--device", "ZVAH070010009"});
        QCOMPARE(run.code, 1);
        QCOMPARE(run.err,
                 QStringLiteral("tarvo-cli: no supported device with serial number ZVAH070010009\n"));
    }

    // A model the style folder has no style for fails with its own reason; the others go on.
    void uiFailsOnlyTheModelsWithoutAStyle()
    {
        // Style folder C serves two models. The other six devices fail with their own reasons, and
        // two of those reasons are checked below.
        const QString style = QDir(qEnvironmentVariable("TARVO_SOURCE_DIR")).filePath("samples/styles/C");
        const CliRun run = cli({"batch", "ui", "--style", style});
        QCOMPARE(run.code, 1);
        QVERIFY2(run.out.startsWith("2 of 8 devices configured; 6 failed: "), qPrintable(run.out));
        for (const QString& serial : {s_vyrC, QStringLiteral("ZVCH016020006")})
            QCOMPARE(phasesOf(run.err, serial),
                     QStringList({"Connecting", "Connected", "Upload GUI", "Completed"}));
        QVERIFY(run.err.contains(QStringLiteral("/VYR-D-2.1.vsf: Unable to open style file.\n")));
        QVERIFY(
            run.err.contains(s_vyrD2 + "  Failed          0%  Unable to find file \"splashScreen.png\".\n"));
    }

    // On a terminal the lines stand as one block, redrawn in place when a line changes.
    void terminalRedrawsTheBlockInPlace()
    {
        QString text;
        QTextStream stream(&text);
        // true selects terminal output. Each line starts with carriage return and erase-line, and
        // every redraw first moves the cursor up two lines, one per device.
        CliBatchProgress progress(stream, {s_vyrC, s_vyrD2}, true);
        // Rows are indexed in the order of the serial list, so row 1 is the VYR-D HW2 device.
        progress.phase(1, "Upload Progs");
        progress.begin(1, 200);
        // begin set 200 as the total, so 100 gives 50%.
        progress.setProgress(1, 100);
        progress.setProgress(1, 101); // still 50%: nothing to redraw
        // end(0, false) marks row 0 as Failed and draws the block once more.
        progress.end(0, false);
        stream.flush();
        const QString idle = CliBatchProgress::line(s_vyrC, "Connecting", 0, QString());
        const QString half = CliBatchProgress::line(s_vyrD2, "Upload Progs", 50, QString());
        const QString wipe = QStringLiteral("\r\x1b[2K");
        const QString up = QStringLiteral("\x1b[2A");
        // Three blocks are expected: after the phase change at 0%, at 50%, and after end. Only the
        // later two start with the cursor-up sequence.
        QCOMPARE(text,
                 wipe + idle + "\n" + wipe + CliBatchProgress::line(s_vyrD2, "Upload Progs", 0, QString()) +
                     "\n" + up + wipe + idle + "\n" + wipe + half + "\n" + up + wipe +
                     CliBatchProgress::line(s_vyrC, "Failed", 0, QString()) + "\n" + wipe + half + "\n");
    }

    // Both parts into one device; the UI table equals the one upload-ui writes.
    void allWritesWhatTheSingleCommandsWrite()
    {
        const QString style = QDir(qEnvironmentVariable("TARVO_SOURCE_DIR")).filePath("samples/styles/C");
        // The "all" mode programs one device. Then upload-ui alone writes into a fresh bench
        // directory, and both UI memory files must match byte for byte.
        const CliRun run = cli({"batch", "all", ":extendedlist.txt", "--style", style, "--device", s_vyrC});
        QVERIFY2(run.code == 0, qPrintable(run.text()));
        QCOMPARE(run.out, QStringLiteral("1 of 1 devices configured.\n"));
        QCOMPARE(phasesOf(run.err, s_vyrC),
                 QStringList({"Connecting", "Connected", "Upload Progs", "Upload GUI", "Completed"}));
        const QString difference = readBackDifference(s_vyrC, ":extendedlist.txt");
        QVERIFY2(difference.isEmpty(), qPrintable(difference));

        QTemporaryDir single;
        const CliRun upload = cli({"upload-ui", "--style", style, "--device", s_vyrC}, single.path());
        QVERIFY2(upload.code == 0, qPrintable(upload.text()));
        const QByteArray expected = fileContents(EmulatedDeviceModels::uiMemoryFile(single.path(), s_vyrC));
        // Checking for content keeps two missing files from comparing equal.
        QVERIFY(!expected.isEmpty());
        QVERIFY(fileContents(EmulatedDeviceModels::uiMemoryFile(benchDirectory(), s_vyrC)) == expected);
    }
};

TARVO_TEST_CLASS(CliBatchTest)
#include "CliBatchTest.moc"

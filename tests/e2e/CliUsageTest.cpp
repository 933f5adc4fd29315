/*
 * Runs tarvo-cli through CliRun and checks what it writes to stdout and stderr and the exit code
 * it returns: 0 on success, 2 for usage errors, 1 for failures, and 3 when the production test
 * cannot judge a unit. Some slots call CliRun::run directly, while others go through the fixture's
 * cli() and use path() for files in its folder. wideLines holds every help text to 80 columns.
 * JSON output is parsed as one document and probed by slash-separated field paths.
 */
#include "CliBenchHelpers.h"
#include "CliRun.h"
#include "TestRegistry.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTest>

namespace {
// Serial number used as --device in the JSON checks and expected in the forced upload's output.
const QString s_vyrC = QStringLiteral("ZVBH016010005");

// The lines of a text wider than 80 columns.
QStringList wideLines(const QString& text)
{
    // Splits on '\n' only, so a trailing newline leaves an empty last piece that is never wide; a
    // line of exactly 80 characters passes and one of 81 is returned.
    QStringList wide;
    for (const QString& line : text.split(QLatin1Char('\n'))) {
        if (line.size() > 80)
            wide << line;
    }
    return wide;
}
} // namespace

// tarvo-cli's command line as a script or a person meets it: help, version, usage errors,
// the JSON documents and the messages that say what went wrong.
class CliUsageTest : public CliBenchFixture
{
    Q_OBJECT

public:
    CliUsageTest()
        : CliBenchFixture(20)
    {
    }

private slots:
    void versionNeedsNoCommand()
    {
        const CliRun run = CliRun::run({"--version"});
        QCOMPARE(run.code, 0);
        // The whole output must be "tarvo-cli MAJOR.MINOR" and one newline, e.g. "tarvo-cli
        // 1.4\n"; a third version part or any extra text fails the match.
        QVERIFY2(QRegularExpression("^tarvo-cli [0-9]+\\.[0-9]+\n$").match(run.out).hasMatch(),
                 qPrintable(run.out));
        QCOMPARE(run.err, QString());
    }

    void overviewListsEveryCommandInEightyColumns()
    {
        const CliRun run = CliRun::run({"--help"});
        QCOMPARE(run.code, 0);
        for (const char* command : {"devices", "info", "upload-programs", "download-programs", "upload-ui",
                                    "station", "measure", "batch", "test"})
            QVERIFY2(run.out.contains(QStringLiteral("\n  %1 ").arg(command)), command);
        QCOMPARE(wideLines(run.out), QStringList());
    }

    void eachCommandHasItsOwnHelp_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("usage");
        QTest::addColumn<QString>("option");
        QTest::newRow("devices") << "devices"
                                 << "usage: tarvo-cli devices [OPTIONS]"
                                 << "--json";
        QTest::newRow("info") << "info"
                              << "usage: tarvo-cli info [OPTIONS]"
                              << "--json";
        QTest::newRow("upload-programs") << "upload-programs"
                                         << "usage: tarvo-cli upload-programs FILE [OPTIONS]"
                                         << "--force";
        QTest::newRow("download-programs") << "download-programs"
                                           << "usage: tarvo-cli download-programs FILE [OPTIONS]"
                                           << "--device SERIAL";
        QTest::newRow("upload-ui") << "upload-ui"
                                   << "usage: tarvo-cli upload-ui [OPTIONS]"
                                   << "--style DIR";
        QTest::newRow("station") << "station"
                                 << "usage: tarvo-cli station [OPTIONS]"
                                 << "--json";
        QTest::newRow("measure") << "measure"
                                 << "usage: tarvo-cli measure waveform|frequency|ripple|raw [OPTIONS]"
                                 << "--range N";
        QTest::newRow("batch") << "batch"
                               << "usage: tarvo-cli batch programs FILE | ui | all FILE [OPTIONS]"
                               << "--verify";
        QTest::newRow("test") << "test"
                              << "usage: tarvo-cli test [OPTIONS]"
                              << "--report FILE";
    }
    void eachCommandHasItsOwnHelp()
    {
        QFETCH(QString, command);
        QFETCH(QString, usage);
        QFETCH(QString, option);
        const CliRun after = CliRun::run({command, "--help"});
        QCOMPARE(after.code, 0);
        QCOMPARE(after.err, QString());
        // section(..., 0, 0) takes the text before the first newline, so the usage must be the
        // very first line.
        QCOMPARE(after.out.section(QLatin1Char('\n'), 0, 0), usage);
        QVERIFY2(after.out.contains(QStringLiteral("\n  ") + option), qPrintable(after.out));
        QCOMPARE(wideLines(after.out), QStringList());
        // Not the overview: no other command's summary.
        QVERIFY(!after.out.contains("Commands:"));
        // "-h" before the command must print the same text as "COMMAND --help" after it, so both
        // spellings and both orders reach the same help.
        QCOMPARE(CliRun::run({"-h", command}).out, after.out);
    }

    void usageErrorsAreOneLine_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("line");
        QTest::newRow("no command") << QStringList{} << "no command given; see tarvo-cli --help";
        QTest::newRow("unknown command") << QStringList{"fly"} << "unknown command fly; see tarvo-cli --help";
        // With a space after --simulate, the folder is read as the command name; the message names
        // the form with "=".
        QTest::newRow("bench folder after a space") << QStringList{"--simulate", "/tmp/bench", "info"}
                                                    << "unknown command /tmp/bench (a bench folder is given "
                                                       "as --simulate=/tmp/bench); see tarvo-cli --help";
        QTest::newRow("unknown option") << QStringList{"devices", "--fast"}
                                        << "devices: unknown option --fast; see tarvo-cli devices --help";
        QTest::newRow("another command's option")
            << QStringList{"info", "--verify"} << "info: unknown option --verify; see tarvo-cli info --help";
        QTest::newRow("extra argument")
            << QStringList{"devices", "x"} << "devices: unexpected argument x; see tarvo-cli devices --help";
        QTest::newRow("missing argument")
            << QStringList{"upload-programs"}
            << "upload-programs: missing FILE; see tarvo-cli upload-programs --help";
        // A value after --device that starts with a dash is reported as an option given in place
        // of a serial number; the next row covers the short form.
        QTest::newRow("option as a serial number")
            << QStringList{"info", "--device", "--verify"}
            << "info: --device needs a serial number, not the option --verify; see tarvo-cli info --help";
        QTest::newRow("short option as a serial number")
            << QStringList{"upload-programs", "x.txt", "--device", "-q"}
            << "upload-programs: --device needs a serial number, not the option -q; see tarvo-cli "
               "upload-programs --help";
        // When --device is the last argument, the message has no "not the option" part.
        QTest::newRow("serial number missing at the end")
            << QStringList{"info", "--device"}
            << "info: --device needs a serial number; see tarvo-cli info --help";
        // "--style=" with nothing after the equals sign is reported as a missing folder, just as a
        // missing value would be.
        QTest::newRow("empty value") << QStringList{"upload-ui", "--style="}
                                     << "upload-ui: --style needs a folder; see tarvo-cli upload-ui --help";
        // These arguments pass the generic option check and are refused by measure's own rule that
        // ties --rate to waveform and --range to frequency, yet the result is still exit code 2
        // and one line.
        QTest::newRow("command's own check")
            << QStringList{"measure", "frequency", "--rate", "2"}
            << "measure: --rate goes with waveform, --range with frequency; see tarvo-cli measure --help";
    }
    void usageErrorsAreOneLine()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, line);
        const CliRun run = CliRun::run(arguments);
        // Every usage error exits with 2, writes exactly one line prefixed "tarvo-cli: " to
        // stderr, and writes nothing to stdout.
        QCOMPARE(run.code, 2);
        QCOMPARE(run.err, QStringLiteral("tarvo-cli: ") + line + "\n");
        QCOMPARE(run.out, QString());
    }

    // Parsed back, with the fields the README lists.
    void jsonIsOneDocument_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QJsonValue>("value");
        QTest::newRow("devices") << QStringList{"devices", "--json", "--device", s_vyrC} << "devices"
                                 << QJsonValue(QJsonArray{QJsonObject{{"serialNumber", s_vyrC},
                                                                      {"model", "VYR-C"},
                                                                      {"description", "Lumen device"},
                                                                      {"deviceId", "0x04036014"},
                                                                      {"sockets", 1},
                                                                      {"productKey", QJsonArray{16, 1}}}});
        QTest::newRow("info model") << QStringList{"info", "--json", "--device", s_vyrC} << "model"
                                    << QJsonValue("VYR-C");
        // --json given before the command is accepted as well as after it.
        QTest::newRow("info page size")
            << QStringList{"--json", "info"} << "pageSizeBytes" << QJsonValue(256);
        QTest::newRow("info key") << QStringList{"info", "--json"} << "productKey"
                                  << QJsonValue(QJsonArray{16, 1});
        QTest::newRow("station supply") << QStringList{"station", "--json"} << "supplyOn" << QJsonValue(true);
        // Field paths with a slash are walked key by key, so this compares the CH2Current object
        // nested under calibration.
        QTest::newRow("station calibration") << QStringList{"station", "--json"} << "calibration/CH2Current"
                                             << QJsonValue(QJsonObject{{"scale", 16}, {"offset", 1}});
        QTest::newRow("waveform points")
            << QStringList{"measure", "waveform", "--json"} << "points" << QJsonValue(1000);
        QTest::newRow("ripple kind") << QStringList{"measure", "ripple", "--json"} << "measurement"
                                     << QJsonValue("ripple");
        QTest::newRow("raw") << QStringList{"measure", "raw", "--json"} << "measurement" << QJsonValue("raw");
    }
    void jsonIsOneDocument()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, field);
        QFETCH(QJsonValue, value);
        const CliRun run = cli(arguments);
        QVERIFY2(run.code == 0, qPrintable(run.text()));
        QJsonParseError error;
        const QJsonDocument document = QJsonDocument::fromJson(run.out.toUtf8(), &error);
        QVERIFY2(error.error == QJsonParseError::NoError, qPrintable(error.errorString() + "\n" + run.out));
        QVERIFY(document.isObject());
        // Starts from the whole document object; each key then looks into the current value.
        QJsonValue found = document.object();
        for (const QString& key : field.split(QLatin1Char('/')))
            found = found.toObject().value(key);
        // The found value is wrapped in an object so that it can be printed as JSON when the
        // comparison fails.
        QVERIFY2(found == value, qPrintable(QJsonDocument(QJsonObject{{"found", found}}).toJson()));
    }

    void rawAveragesNameEveryType()
    {
        const CliRun run = cli({"measure", "raw", "--json"});
        QVERIFY2(run.code == 0, qPrintable(run.text()));
        const QJsonObject averages =
            QJsonDocument::fromJson(run.out.toUtf8()).object().value("averages").toObject();
        // QJsonObject::keys() returns the keys sorted, so this alphabetical list must name every
        // type exactly once, with no extra entries.
        QCOMPARE(averages.keys(), QStringList({"CH1Voltage", "CH2Current", "CH2Voltage", "ChargeVoltage",
                                               "DUTCurrent", "DUTVoltage", "External5V"}));
        // The supply's 5 V in millivolts, give or take the noise.
        QVERIFY(qAbs(averages.value("External5V").toInt() - 5000) < 100);
    }

    void frequencyWithoutSignalSaysSo()
    {
        const CliRun run = cli({"measure", "frequency", "--json"});
        // No signal gives exit code 1, but a JSON document is still printed: signal is false and
        // meanHz is present as null, because a default QJsonValue is null and a missing key would
        // read as undefined.
        QCOMPARE(run.code, 1);
        const QJsonObject document = QJsonDocument::fromJson(run.out.toUtf8()).object();
        QCOMPARE(document.value("signal"), QJsonValue(false));
        QCOMPARE(document.value("meanHz"), QJsonValue());
        QVERIFY2(run.err.contains("tarvo-cli: no signal: the frequency measurement of"), qPrintable(run.err));
    }

    // The same words for a serial number that nothing attached has, in every command; the
    // production test counts it as a run that could not judge a unit (3).
    void missingSerialNumbers_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("code");
        const QString device =
            "no device with serial number ZVXX000000000 is attached (tarvo-cli devices lists what is)";
        // download-programs also gets a FILE argument; without it the run would stop at the usage
        // check with code 2 before any device lookup. Only test expects 3, the others expect 1.
        for (const char* command : {"devices", "info", "download-programs", "test"}) {
            QStringList arguments{command, "--device", "ZVXX000000000"};
            if (QLatin1String(command) == QLatin1String("download-programs"))
                arguments << "out.txt";
            QTest::newRow(command) << arguments << device
                                   << (QLatin1String(command) == QLatin1String("test") ? 3 : 1);
        }
        // The list argument is given so the run can get as far as looking up the device.
        QTest::newRow("batch") << QStringList{"batch", "programs", ":basiclist.txt", "--device",
                                              "ZVXX000000000"}
                               << device << 1;
        // station takes its serial number through --station, and its message says "test station"
        // instead of "device".
        QTest::newRow("station")
            << QStringList{"station", "--station", "ZVXX000000000"}
            << "no test station with serial number ZVXX000000000 is attached (tarvo-cli devices "
               "lists what is)"
            << 1;
    }
    void missingSerialNumbers()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, message);
        QFETCH(int, code);
        const CliRun run = cli(arguments);
        QCOMPARE(run.code, code);
        QCOMPARE(run.err, QStringLiteral("tarvo-cli: ") + message + "\n");
    }

    void newBenchFolderIsNoted()
    {
        // path("typo") names a folder that holds no bench yet.
        const QString folder = path("typo");
        const CliRun run = CliRun::run({"--simulate=" + folder, "devices"});
        QCOMPARE(run.code, 0);
        // The first run creates a default bench there, warns on stderr, and still exits with 0.
        QCOMPARE(run.err,
                 QStringLiteral("tarvo-cli: warning: %1 held no virtual bench; a new default bench was "
                                "created there\n")
                     .arg(folder));
        // The next run finds it.
        QCOMPARE(CliRun::run({"--simulate=" + folder, "devices"}).err, QString());
    }

    // Checked before the table is read: nothing is connected.
    void unwritableOutputIsRefusedFirst_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("message");
        // Each refusal exits with 1 and one stderr line, without the bench being touched.
        QTest::newRow("download into a missing folder")
            << QStringList{"download-programs", "/nonexistent/dir/p.txt"}
            << "cannot write /nonexistent/dir/p.txt: the folder /nonexistent/dir does not exist";
        // /tmp exists but is a folder, so it gets the folder message instead of the missing-folder
        // one.
        QTest::newRow("download onto a folder")
            << QStringList{"download-programs", "/tmp"} << "cannot write /tmp: it is a folder";
        QTest::newRow("points into a missing folder")
            << QStringList{"measure", "raw", "--csv", "/nonexistent/dir/p.csv"}
            << "cannot write /nonexistent/dir/p.csv: the folder /nonexistent/dir does not exist";
    }
    void unwritableOutputIsRefusedFirst()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, message);
        const CliRun run = cli(arguments);
        QCOMPARE(run.code, 1);
        QCOMPARE(run.err, QStringLiteral("tarvo-cli: ") + message + "\n");
    }

    // A line whose entries are separated by spaces gives no program: named with its line
    // number, and the upload refused unless --force.
    void linesWithoutProgramStopTheUpload()
    {
        const QString list = path("spaces.txt");
        QFile file(list);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // Three lines: a tab-separated good one, one separated by spaces, and one whose 0.01 Hz is
        // below the 0.05 Hz minimum; only the first gives a program, so the forced upload counts
        // 1.
        file.write("Good\t100:60\nProg A 100:60\nLow\t0.01:60\n");
        file.close();
        const CliRun refused = cli({"upload-programs", list});
        QCOMPARE(refused.code, 1);
        QCOMPARE(refused.out, QString());
        // Each bad line gets its own stderr line naming the file and its line number, then a
        // closing line gives the count of good programs; stdout stays empty and the exit code is
        // 1.
        QCOMPARE(
            refused.err,
            QStringLiteral("tarvo-cli: %1: line 2 has no frequency entry (entries are separated by tabs)\n"
                           "tarvo-cli: %1: line 3 has no frequency of 0.05 Hz or more\n"
                           "tarvo-cli: %1: lines that give no program, nothing was uploaded (fix the lines, "
                           "or give --force to upload the other 1 programs)\n")
                .arg(list));
        // With --force, the bad lines are skipped and the single good program is uploaded.
        const CliRun forced = cli({"upload-programs", list, "--force", "--device", s_vyrC});
        QVERIFY2(forced.code == 0, qPrintable(forced.text()));
        QVERIFY(forced.out.startsWith("Uploaded 1 programs to ZVBH016010005 (VYR-C)."));
    }

    void listsWithoutGoodProgramsAreNeverWritten_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QString>("message");
        // When no line gives a program, --force does not help and the run still fails.
        QTest::newRow("only lines without program")
            << QByteArray("Prog A 100:60\n") << "holds no programs, nothing was uploaded";
        // nan and infinite values are refused with a 1-based line number, whether in the first
        // frequency entry or in a later one on the same line, and whether positive or negative.
        QTest::newRow("nan") << QByteArray("A\t100:60\nB\tnan:60\n") << "Invalid frequency entry [line 2].";
        QTest::newRow("infinite") << QByteArray("A\t100:60\tinf\n") << "Invalid frequency entry [line 1].";
        QTest::newRow("negative infinite")
            << QByteArray("A\t-inf:5\n") << "Invalid frequency entry [line 1].";
    }
    void listsWithoutGoodProgramsAreNeverWritten()
    {
        QFETCH(QByteArray, text);
        QFETCH(QString, message);
        const QString list = path("list.txt");
        QFile file(list);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(text);
        file.close();
        const CliRun run = cli({"upload-programs", list, "--force"});
        QCOMPARE(run.code, 1);
        QVERIFY2(run.err.contains(message), qPrintable(run.err));
        // The absence of "Using" shows that the run stopped before any device was chosen.
        QVERIFY(!run.err.contains("Using"));
    }

    void quietLeavesOutProgressAndNotes()
    {
        const CliRun loud = cli({"upload-programs", ":basiclist.txt"});
        QVERIFY2(loud.code == 0, qPrintable(loud.text()));
        // Without -q, the choice of device and the per-page progress go to stderr.
        QVERIFY(loud.err.contains("Using ZVBH016010005"));
        QVERIFY(loud.err.contains("Programming page"));
        const CliRun quiet = cli({"-q", "upload-programs", ":basiclist.txt"});
        QVERIFY2(quiet.code == 0, qPrintable(quiet.text()));
        QCOMPARE(quiet.err, QString());
        // -q only takes out the stderr notes; stdout stays byte for byte the same.
        QCOMPARE(quiet.out, loud.out);
    }
};

TARVO_TEST_CLASS(CliUsageTest)
#include "CliUsageTest.moc"

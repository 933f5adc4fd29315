/*
 * Drives the test command's --pair option through a fixture sped up five times. Malformed or
 * conflicting options must be refused with exit code 2, empty standard output and no report
 * folder. A run with one good pair and two pairs missing their unit or station must give one PASS
 * and two ERROR records, exit 3, a prefixed log and matching results-store rows. Without --pair,
 * --report-dir must still take the single unit's record. recordsIn both collects records by serial
 * and checks each file name against what the file holds, adding every mismatch to a problem string
 * the caller expects to stay empty.
 */
#include "CliBenchHelpers.h"
#include "CliRun.h"
#include "LineBench.h"
#include "TestRegistry.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTest>

namespace {
// One run at a time here (the others are refused before they start): sped up as the single
// test command's tests are.
const int SpeedUp = 5;
const QString s_station1 = QStringLiteral("ZVBH067010001");
const QString s_station2 = QStringLiteral("ZVBH067010002");
const QString s_unit1 = QStringLiteral("ZVDH051020008");
const QString s_unit3 = QStringLiteral("ZVDH051020017");

QString pair(const QString& station, const QString& unit)
{
    // Builds the STATION=UNIT value that --pair takes.
    return station + QLatin1Char('=') + unit;
}

// The records in a --report-dir folder by the unit's serial number, each checked to be named
// SERIAL-YYYYMMDDTHHMMSSZ-OUTCOME.json after what it holds.
QMap<QString, QJsonObject> recordsIn(const QString& folder, QString& problem)
{
    QMap<QString, QJsonObject> records;
    // Captures the serial (word characters) and the upper-case outcome; the timestamp part must be
    // eight digits, "T", six digits, "Z".
    const QRegularExpression name(QStringLiteral(R"(^(\w+)-\d{8}T\d{6}Z-([A-Z]+)\.json$)"));
    for (const QFileInfo& info : QDir(folder).entryInfoList(QDir::Files)) {
        QFile file(info.filePath());
        const QRegularExpressionMatch match = name.match(info.fileName());
        // A file with a wrong name or that cannot be read is named in problem and skipped.
        if (!match.hasMatch() || !file.open(QIODevice::ReadOnly)) {
            problem += info.fileName() + QStringLiteral(" ");
            continue;
        }
        const QJsonObject record = QJsonDocument::fromJson(file.readAll()).object();
        const QString serial = record.value("device").toObject().value("serial").toString();
        // A mismatch is reported, but the record is still kept under the serial it holds.
        if (serial != match.captured(1) || record.value("outcome").toString() != match.captured(2))
            problem += info.fileName() + QStringLiteral(" holds ") + serial + QStringLiteral(" ");
        // A second record for the same serial replaces the first.
        records.insert(serial, record);
    }
    return records;
}
} // namespace

// tarvo-cli test --pair: the command line's checks, and pairs that cannot run beside one that
// does. (The four pairs of the line bench at once, in real time: CliLineBenchTest.)
class CliPairTest : public CliBenchFixture
{
    Q_OBJECT

public:
    CliPairTest()
        : CliBenchFixture(SpeedUp)
    {
    }

private:
    CliRun test(const QStringList& arguments) const
    {
        return cli(QStringList{QStringLiteral("test")} + arguments);
    }

    // This test function's bench becomes the line bench.
    bool useLineBench() const
    {
        // Removes the fixture's bench file first because QFile::copy does not overwrite; this
        // fails when there is no bench.json to remove.
        const QString target = QDir(benchDirectory()).filePath(QStringLiteral("bench.json"));
        return QFile::remove(target) && QFile::copy(LineBench::path(), target);
    }

private slots:
    // Refused before anything is connected: nothing tested, no record written.
    void usageErrors_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("message");
        // %1 is the --pair value exactly as given, quoted back in the message.
        const QString malformed = QStringLiteral("--pair needs STATION=DUT, two serial numbers joined by "
                                                 "\"=\", not \"%1\"; see tarvo-cli test --help");
        QTest::newRow("no =") << QStringList{"--pair", s_station1} << malformed.arg(s_station1);
        QTest::newRow("no unit") << QStringList{"--pair", s_station1 + "="}
                                 << malformed.arg(s_station1 + "=");
        QTest::newRow("no station") << QStringList{"--pair", "=" + s_unit1} << malformed.arg("=" + s_unit1);
        QTest::newRow("two =") << QStringList{"--pair", pair(s_station1, s_unit1) + "=X"}
                               << malformed.arg(pair(s_station1, s_unit1) + "=X");
        QTest::newRow("blank in a serial") << QStringList{"--pair", "ZVBH 067010001=" + s_unit1}
                                           << malformed.arg("ZVBH 067010001=" + s_unit1);
        // With the --pair=VALUE form, the message quotes only the part after "=".
        QTest::newRow("malformed after a good pair")
            << QStringList{"--pair", pair(s_station1, s_unit1), "--pair=" + s_station2}
            << malformed.arg(s_station2);
        // Reusing one station or one unit across two pairs is refused before anything runs.
        QTest::newRow("station twice")
            << QStringList{"--pair", pair(s_station1, s_unit1), "--pair", pair(s_station1, s_unit3)}
            << "the test station " + s_station1 + " is in two pairs";
        QTest::newRow("unit twice") << QStringList{"--pair", pair(s_station1, s_unit1), "--pair",
                                                   pair(s_station2, s_unit1)}
                                    << "the unit " + s_unit1 + " is in two pairs";
        QTest::newRow("with --station")
            << QStringList{"--pair", pair(s_station1, s_unit1), "--station", s_station1}
            << "--pair does not go with --station: each pair names its station";
        QTest::newRow("with --device")
            << QStringList{"--device", s_unit1, "--pair", pair(s_station1, s_unit1)}
            << "--pair does not go with --device: each pair names its unit";
        QTest::newRow("with --report")
            << QStringList{"--pair", pair(s_station1, s_unit1), "--report", "r.json"}
            << "--pair does not go with --report: --report-dir DIR writes each unit's record";
        // A bare --pair with nothing after it.
        QTest::newRow("no value") << QStringList{"--pair"} << "--pair needs a value (STATION=DUT)";
    }

    void usageErrors()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, message);
        const QString folder = path(QStringLiteral("records"));
        // --report-dir is added to each row, so a folder that still does not exist afterwards
        // shows the refusal came before any record was written.
        const CliRun run = test(arguments + QStringList{"--report-dir", folder});
        QCOMPARE(run.code, 2);
        QVERIFY2(run.err.contains(message), qPrintable(run.text()));
        QVERIFY2(run.out.isEmpty(), qPrintable(run.out));
        QVERIFY(!QFileInfo::exists(folder));
    }

    // A pair whose unit or station is not attached gets its ERROR record at once; the pair
    // beside it is tested all the same, and the worst outcome decides the exit code.
    void missingUnitOrStationIsAnErrorWhileOthersRun()
    {
        QVERIFY(useLineBench());
        // A nested folder whose name has a blank, created by the run itself.
        const QString folder = path(QStringLiteral("records/line 1"));
        const QString store = path(QStringLiteral("results.sqlite"));
        const QString missingUnit = QStringLiteral("ZVDH051029999");
        const QString missingStation = QStringLiteral("ZVBH067019999");
        const CliRun run = test({"--pair", pair(s_station1, s_unit1), "--pair", pair(s_station2, missingUnit),
                                 "--pair", pair(missingStation, s_unit3), "--report-dir", folder, "--results",
                                 store, "--operator", "Jane"});
        // One PASS and two ERRORs give exit 3: the worst outcome decides it.
        QVERIFY2(run.code == 3, qPrintable(run.text()));

        const QStringList lines = run.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        QCOMPARE(lines.last(),
                 QStringLiteral("1 passed, 0 failed, 2 errors: %1 error before the first check, "
                                "%2 error before the first check")
                     .arg(missingUnit, s_unit3));
        // Every other line must open with one of the three unit serials, ": " and a non-blank
        // character.
        const QRegularExpression prefixed(
            QStringLiteral("^(%1|%2|%3): \\S").arg(s_unit1, missingUnit, s_unit3));
        for (const QString& line : lines.mid(0, lines.size() - 1))
            QVERIFY2(prefixed.match(line).hasMatch(), qPrintable(line));
        QVERIFY2(lines.contains(s_unit1 + ": Outcome: PASS"), qPrintable(run.out));
        QVERIFY2(lines.contains(s_unit1 + ": == Supply tests =="), qPrintable(run.out));

        QString problem;
        const QMap<QString, QJsonObject> records = recordsIn(folder, problem);
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
        // QMap keys come back sorted; the three serials sort in exactly this order.
        QCOMPARE(records.keys(), (QStringList{s_unit1, s_unit3, missingUnit}));
        const struct
        {
            QString unit;
            QString station;
            QString outcome;
            QString message;
        } expected[] = {
            {s_unit1, s_station1, "PASS", ""},
            {missingUnit, s_station2, "ERROR",
             "no device with serial number " + missingUnit + " is attached"},
            {s_unit3, missingStation, "ERROR",
             "no test station with serial number " + missingStation + " is attached"},
        };
        for (const auto& unit : expected) {
            const QJsonObject record = records.value(unit.unit);
            QCOMPARE(record.value("outcome").toString(), unit.outcome);
            QCOMPARE(record.value("station").toObject().value("serial").toString(), unit.station);
            QCOMPARE(record.value("operator").toString(), QStringLiteral("Jane"));
            // An empty expected message matches any text, so for the PASS record only outcome,
            // station and operator are really checked.
            QVERIFY2(record.value("message").toString().contains(unit.message), qPrintable(unit.unit));
        }

        // Each record is in the results store too.
        const CliRun listed = CliRun::run({"results", "--json", "--results", store});
        QCOMPARE(listed.code, 0);
        QStringList stored;
        for (const QJsonValue& value :
             QJsonDocument::fromJson(listed.out.toUtf8()).object().value("runs").toArray())
            stored << value.toObject().value("serial").toString() + " " +
                          value.toObject().value("outcome").toString();
        stored.sort();
        // Sorted on both sides so that the store's listing order does not matter.
        QCOMPARE(stored, (QStringList{s_unit1 + " PASS", s_unit3 + " ERROR", missingUnit + " ERROR"}));
    }

    // Without --pair the one unit's record goes into the folder too.
    void reportFolderTakesTheRecordOfOneUnit()
    {
        const QString folder = path(QStringLiteral("records"));
        const QString missing = QStringLiteral("ZVDH051029999");
        const CliRun run = test({"--device", missing, "--report-dir", folder});
        QCOMPARE(run.code, 3);
        // One unit's log as before: no serial number in front.
        QVERIFY2(run.out.startsWith(QLatin1String("Outcome: ERROR - no device with serial number")),
                 qPrintable(run.text()));
        QString problem;
        const QMap<QString, QJsonObject> records = recordsIn(folder, problem);
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
        // Exactly one record, under the serial passed with --device, even though that device is
        // not attached.
        QCOMPARE(records.keys(), QStringList{missing});
        QCOMPARE(records.first().value("outcome").toString(), QStringLiteral("ERROR"));
    }
};

TARVO_TEST_CLASS(CliPairTest)
#include "CliPairTest.moc"

/*
 * Runs the built command-line program once against a simulated line bench with every station and
 * unit pair at once, then checks what that run left behind. It checks the closing summary and exit
 * code, one JSON record per unit in the report folder, the interleaved log lines on standard
 * output, and the results store. initTestCase must run first: every other slot reads m_out, m_err,
 * m_code and the files under m_dir, the temporary folder they all share. A second run in its own
 * "stopped" folder is interrupted with SIGINT to check that aborted runs end cleanly.
 */
#include "LineBench.h"
#include "TestRegistry.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <csignal>
#include <sys/types.h>

namespace {
// Four runs at once take about 70 s in real time.
const int s_runLimitMs = 400000;

// Answers an empty object when the file cannot be opened, and also when its content is not a JSON
// object, since the document is then null.
QJsonObject readJson(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QJsonDocument::fromJson(file.readAll()).object() : QJsonObject();
}

// The records of a --report-dir folder by the unit's serial number.
QMap<QString, QJsonObject> recordsIn(const QString& folder)
{
    // Keyed by the device serial: a record with no serial lands under the empty key, and two
    // records for one serial keep only the last one read, so callers count files separately.
    QMap<QString, QJsonObject> records;
    for (const QFileInfo& info : QDir(folder).entryInfoList({"*.json"}, QDir::Files)) {
        const QJsonObject record = readJson(info.filePath());
        records.insert(record.value("device").toObject().value("serial").toString(), record);
    }
    return records;
}

// --pair STATION=UNIT for every station of the line bench.
QStringList pairArguments()
{
    QStringList arguments;
    // A pair (S, U) adds the two arguments "--pair" and "S=U".
    for (const auto& pair : LineBench::pairs())
        arguments << "--pair" << pair.first + "=" + pair.second;
    return arguments;
}

QStringList linesOf(const QString& text)
{
    // SkipEmptyParts drops the empty piece after the final newline, so the last element is the
    // last line actually printed.
    return text.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}
} // namespace

// The built tarvo-cli testing the four stations of the line bench at once, in real time as on
// the line. The run takes over a minute, so it runs once and every check reads what it left.
class CliLineBenchTest : public QObject
{
    Q_OBJECT

private:
    QString m_program;
    QTemporaryDir m_dir;
    QString m_out;
    QString m_err;
    // Stays -1 when the run crashed or timed out, so summaryAndExitCodeNameTheFailedUnit fails
    // rather than passing on a stale value.
    int m_code = -1;

    QString bench() const { return QStringLiteral("--simulate=") + m_dir.filePath("bench"); }
    QString folder() const { return m_dir.filePath("records"); }
    QString store() const { return m_dir.filePath("results.sqlite"); }
    // Exit code, standard output and standard error in one text, shown when a check on the run
    // fails.
    QString account() const { return QStringLiteral("exit %1\n%2\n%3").arg(m_code).arg(m_out, m_err); }

    bool layOutBench(const QString& directory) const
    {
        // QFile::copy refuses an existing target, so each directory can be laid out only once.
        return QDir().mkpath(directory) && QFile::copy(LineBench::path(), directory + "/bench.json");
    }

private slots:
    void initTestCase()
    {
        if (qEnvironmentVariableIsEmpty("TARVO_SOURCE_DIR"))
            QSKIP("TARVO_SOURCE_DIR not set (run through ctest)");
        // The program is looked up beside the test binary's folder, in ../bin.
        m_program = QDir(QCoreApplication::applicationDirPath()).filePath("../bin/tarvo-cli");
        QVERIFY2(QFileInfo::exists(m_program), "tarvo-cli is not built next to the tests");
        // The support logs of the runs go here, not into the home folder.
        qputenv("XDG_DATA_HOME", QFile::encodeName(m_dir.filePath("data")));
        QVERIFY(layOutBench(m_dir.filePath("bench")));
        QProcess process;
        process.start(m_program, QStringList{bench(), "test"} + pairArguments() +
                                     QStringList{"--report-dir", folder(), "--results", store()});
        // A timeout leaves m_out, m_err and m_code at their defaults, and the checks that follow
        // then fail on them.
        QVERIFY(process.waitForFinished(s_runLimitMs));
        m_out = QString::fromUtf8(process.readAllStandardOutput());
        m_err = QString::fromUtf8(process.readAllStandardError());
        m_code = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    }

    void summaryAndExitCodeNameTheFailedUnit()
    {
        // endsWith with the trailing newline requires the summary to be the very last output.
        QVERIFY2(m_out.endsWith(QStringLiteral("\n3 passed, 1 failed: %1 at check 28\n")
                                    .arg(QLatin1String(LineBench::FailingUnit))),
                 qPrintable(account()));
        QCOMPARE(m_code, 1);
    }

    void eachUnitHasItsRecordFromItsStation()
    {
        const QMap<QString, QJsonObject> records = recordsIn(folder());
        // Counts files, not map entries, because recordsIn would fold two records of one unit into
        // one entry.
        QCOMPARE(QDir(folder()).entryList(QDir::Files).size(), 4);
        for (const auto& pair : LineBench::pairs()) {
            const QJsonObject record = records.value(pair.second);
            const bool failing = pair.second == QLatin1String(LineBench::FailingUnit);
            QCOMPARE(record.value("station").toObject().value("serial").toString(), pair.first);
            QCOMPARE(record.value("outcome").toString(),
                     failing ? QStringLiteral("FAIL") : QStringLiteral("PASS"));
            QCOMPARE(record.value("warnings").toInt(), 0);
            if (failing)
                QCOMPARE(record.value("failure").toObject().value("check").toInt(), 28);
        }
    }

    // Every line belongs to one unit: its serial number in front, nothing of another run inside
    // it, and each unit's checks in their order.
    void logLinesAreWholeAndNamedByTheUnit()
    {
        QStringList units;
        for (const auto& pair : LineBench::pairs())
            units << pair.second;
        // Matches a line that opens with one of the four unit serials followed by ": ".
        const QRegularExpression start(QStringLiteral("^(%1): ").arg(units.join('|')));
        // Needs at least one character before a serial and ": ", so it misses the line's own
        // prefix but catches a second unit's prefix spliced into the line.
        const QRegularExpression inside(QStringLiteral(".(%1): ").arg(units.join('|')));
        const QRegularExpression check(QStringLiteral("^Test (\\d+) "));
        QMap<QString, int> lastCheck;
        QMap<QString, int> outcomes;
        const QStringList lines = linesOf(m_out);
        // The last line is the summary, which has no unit prefix, so it is left out.
        for (const QString& line : lines.mid(0, lines.size() - 1)) {
            const QRegularExpressionMatch match = start.match(line);
            QVERIFY2(match.hasMatch() && !inside.match(line).hasMatch(), qPrintable(line));
            const QString unit = match.captured(1);
            const QString text = line.mid(match.capturedLength());
            const QRegularExpressionMatch checkMatch = check.match(text);
            if (checkMatch.hasMatch()) {
                // lastCheck starts at 0, so each unit's first "Test N" must be 1, then 2, and so
                // on without gaps.
                QCOMPARE(checkMatch.captured(1).toInt(), lastCheck.value(unit) + 1);
                lastCheck[unit] = checkMatch.captured(1).toInt();
            }
            outcomes[unit] += text.startsWith(QLatin1String("Outcome: ")) ? 1 : 0;
        }
        for (const QString& unit : units)
            QVERIFY2(outcomes.value(unit) == 1 && lastCheck.value(unit) >= 28, qPrintable(unit));
    }

    void resultsStoreHoldsEveryRecord()
    {
        QProcess process;
        process.start(m_program, {bench(), "results", "--json", "--results", store()});
        QVERIFY(process.waitForFinished(60000));
        const QJsonArray runs =
            QJsonDocument::fromJson(process.readAllStandardOutput()).object().value("runs").toArray();
        QStringList stored;
        for (const QJsonValue& run : runs)
            stored << run.toObject().value("station").toString() + "=" +
                          run.toObject().value("serial").toString();
        // Sorted so that the order in which the store lists its runs does not matter.
        stored.sort();
        QStringList expected;
        for (const auto& pair : LineBench::pairs())
            expected << pair.first + "=" + pair.second;
        QCOMPARE(stored, expected);
    }

    // SIGINT once every unit is in its test mode: each run stops at its next step, leaves test
    // mode, switches its station's supply off and writes its ABORTED record.
    void signalStopsEveryRunCleanly()
    {
        // Its own folder keeps this run's records and store apart from the first run's.
        const QString directory = m_dir.filePath("stopped");
        QVERIFY(layOutBench(directory + "/bench"));
        QProcess process;
        process.start(m_program, QStringList{"--simulate=" + directory + "/bench", "test"} + pairArguments() +
                                     QStringList{"--report-dir", directory + "/records", "--results",
                                                 directory + "/results.sqlite"});
        QVERIFY(process.waitForStarted());
        QString out;
        QElapsedTimer timer;
        timer.start();
        // In test mode with the supply on, all four.
        while (out.count(QStringLiteral(": == Supply tests ==")) < 4 && timer.elapsed() < 60000 &&
               process.state() == QProcess::Running) {
            process.waitForReadyRead(100);
            out += QString::fromUtf8(process.readAllStandardOutput());
        }
        // Never kill(0, ...): that would reach this test's own process group.
        const qint64 pid = process.processId();
        QVERIFY2(process.state() == QProcess::Running && pid > 0, qPrintable(out));
        ::kill(pid_t(pid), SIGINT);
        QVERIFY(process.waitForFinished(60000));
        out += QString::fromUtf8(process.readAllStandardOutput());
        QCOMPARE(process.exitStatus(), QProcess::NormalExit);
        // Exit code 3 is the one this test expects when the runs were aborted.
        QVERIFY2(process.exitCode() == 3, qPrintable(out));
        QVERIFY2(linesOf(out).last().startsWith(QLatin1String("0 passed, 0 failed, 4 aborted: ")),
                 qPrintable(out));
        const QMap<QString, QJsonObject> records = recordsIn(directory + "/records");
        QCOMPARE(records.size(), 4);
        for (const QJsonObject& record : records) {
            QCOMPARE(record.value("outcome").toString(), QStringLiteral("ABORTED"));
            const QJsonArray steps = record.value("steps").toArray();
            // Second to last step: the unit left test mode before its supply was switched off.
            QCOMPARE(steps.at(steps.size() - 2).toObject().value("text").toString(),
                     QStringLiteral("Leave test mode"));
            QCOMPARE(steps.at(steps.size() - 2).toObject().value("result").toString(), QStringLiteral("OK"));
            QCOMPARE(steps.last().toObject().value("text").toString(), QStringLiteral("Disable supply"));
            QCOMPARE(steps.last().toObject().value("result").toString(), QStringLiteral("OK"));
        }
    }
};

TARVO_TEST_CLASS(CliLineBenchTest)
#include "CliLineBenchTest.moc"

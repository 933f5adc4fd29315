/*
 * Checks ResultsRecorder, which hands each run's record to the results store. When the store
 * cannot be reached, it keeps the record in a spool folder and delivers it on a later call. record
 * returns an empty string once the record is stored and otherwise a note for the operator, and
 * spooled counts the files still waiting. The tests cover delivery at once, spooling and later
 * delivery without duplicates, setting aside spool files that hold no record, refusing records
 * without a run id, and the file names the spool uses.
 */
#include "results/ResultsRecorder.h"

#include "ResultsTestRecords.h"
#include "ResultsTestStores.h"
#include "TestRegistry.h"
#include "results/ResultsSpool.h"
#include "results/ResultsStore.h"

#include <QDir>
#include <QFile>
#include <QtTest>

namespace {
// A minimal record keyed by the given run id, with one measurement.
QJsonObject record(const QString& runId)
{
    ResultsTestRecords::Run run;
    run.runId = runId;
    run.measurements = {{"CH2_MIN", 0.5, 0, 1}};
    return ResultsTestRecords::record(run);
}

// A server that is not there: connecting fails at once, as with a line's server switched off.
ResultsLocation unreachable(const QString& folder)
{
    ResultsLocation location;
    QString error;
    // The test stores' folder is named as the socket folder in the host option. The parse result
    // is not checked.
    ResultsLocation::parse(QString("postgresql://tarvo@localhost:5432/results?host=%1").arg(folder), location,
                           &error);
    return location;
}

int storedRuns(const ResultsLocation& where)
{
    QString error;
    auto pStore = ResultsStore::open(where, &error);
    ResultsFilter all;
    all.limit = 0;
    // Counts every stored run. The filter's limit is 0 so that all runs are returned, and -1 means
    // the store could not be opened.
    return pStore ? pStore->runs(all).size() : -1;
}
} // namespace

class ResultsRecorderTest : public QObject
{
    Q_OBJECT

private slots:
    void storesAtOnce()
    {
        RESULTS_FRESH_STORE(where, m_stores, ResultsTestStores::SQLite);
        QTemporaryDir spool;
        ResultsRecorder recorder(where, spool.path());
        QCOMPARE(recorder.record(record("r1")), QString());
        QCOMPARE(recorder.spooled(), 0);
        QCOMPARE(storedRuns(where), 1);
    }

    // The store is down: the run still ends, its record waits in the spool and the operator is
    // told; the next run (or start) delivers it, once.
    void spoolsWhileUnreachable_data() { ResultsTestStores::addKinds(); }
    void spoolsWhileUnreachable()
    {
        QFETCH(QString, kind);
        RESULTS_FRESH_STORE(where, m_stores, kind);
        QTemporaryDir spool;
        ResultsRecorder down(unreachable(m_stores.folder()), spool.path());
        const QString note = down.record(record("r1"));
        QVERIFY2(note.contains("cannot be reached") && note.contains(spool.path()), qPrintable(note));
        QVERIFY(!note.contains("password", Qt::CaseInsensitive));
        QVERIFY(
            !down.recordCalibration("ZVTS1", QDateTime(QDate(2026, 12, 1), QTime(8, 0), Qt::UTC)).isEmpty());
        // The same record again (a retry) keeps one file.
        down.record(record("r1"));
        down.record(record("r2"));
        // Three files wait: r1 once despite the retry, the calibration and r2.
        QCOMPARE(down.spooled(), 3);

        ResultsRecorder up(where, spool.path());
        // Recording r3 also delivers the three waiting files, as the note says. The store then
        // holds r1, r2 and r3 as well as the spooled calibration time.
        QCOMPARE(up.record(record("r3")), QString("3 waiting record(s) delivered to the results store."));
        QCOMPARE(up.spooled(), 0);
        QCOMPARE(storedRuns(where), 3);
        QCOMPARE(up.calibratedAt("ZVTS1"), QDateTime(QDate(2026, 12, 1), QTime(8, 0), Qt::UTC));

        // A copy delivered again (a second program found the same file) stores nothing twice.
        QString error;
        // Puts r1 into the spool directly, as a copy left by another program would be.
        QVERIFY(ResultsSpool(spool.path()).putRecord(record("r1"), &error));
        QCOMPARE(up.deliverSpool(), QString("1 waiting record(s) delivered to the results store."));
        // r1 is already stored, so delivering it again leaves the count at three.
        QCOMPARE(storedRuns(where), 3);
    }

    void setsAsideWhatIsNoRecord_data()
    {
        QTest::addColumn<QByteArray>("contents");
        QTest::newRow("not JSON") << QByteArray("{\"runId\": \"r9\", ");
        QTest::newRow("no runId") << QByteArray("{\"started\": \"2026-12-13T14:02:03.123+00:00\"}");
        QTest::newRow("an array") << QByteArray("[1, 2]");
        QTest::newRow("calibration without station")
            << QByteArray("{\"calibration\": {\"at\": \"2026-12-01T08:00:00Z\"}}");
    }
    void setsAsideWhatIsNoRecord()
    {
        QFETCH(QByteArray, contents);
        RESULTS_FRESH_STORE(where, m_stores, ResultsTestStores::SQLite);
        QTemporaryDir spool;
        // A file named like a spooled run that holds no valid record.
        QFile bad(spool.filePath("run-bad.json"));
        QVERIFY(bad.open(QIODevice::WriteOnly));
        bad.write(contents);
        bad.close();
        ResultsRecorder recorder(where, spool.path());
        QCOMPARE(recorder.record(record("r1")), QString());
        QCOMPARE(recorder.spooled(), 0);
        // The bad file is moved into a rejected subfolder. It is no longer counted as waiting, and
        // the new record is still stored.
        QVERIFY(QFile::exists(spool.filePath("rejected/run-bad.json")));
        QCOMPARE(storedRuns(where), 1);
    }

    void refusesAnUnkeyedRecord()
    {
        RESULTS_FRESH_STORE(where, m_stores, ResultsTestStores::SQLite);
        QTemporaryDir spool;
        ResultsRecorder recorder(where, spool.path());
        // A record with an empty run id is refused outright and is not spooled for a later
        // attempt.
        QVERIFY(recorder.record(record("")).startsWith("The record was not stored"));
        QCOMPARE(recorder.spooled(), 0);
    }

    void spoolFileNames_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("kept");
        QTest::newRow("uuid") << "3f0c1a52-8e7e-4c38-9f0b-1b2f3d4e5f60" << true;
        QTest::newRow("path") << "../../etc/passwd" << false;
        QTest::newRow("hidden") << ".hidden" << false;
        QTest::newRow("slash") << "a/b" << false;
        QTest::newRow("empty") << "" << false;
        // 81 characters is more than safeName keeps unchanged.
        QTest::newRow("long") << QString(81, 'a') << false;
    }
    void spoolFileNames()
    {
        QFETCH(QString, text);
        QFETCH(bool, kept);
        const QString name = ResultsSpool::safeName(text);
        // Acceptable names come back unchanged, and any other text comes back changed.
        QCOMPARE(name == text, kept);
        // Whatever the input, the result has no slash, no leading dot and is not empty, so it
        // stays a plain file name inside the spool folder.
        QVERIFY(!name.contains('/') && !name.startsWith('.') && !name.isEmpty());
    }

private:
    ResultsTestStores m_stores;
};

TARVO_TEST_CLASS(ResultsRecorderTest)
#include "ResultsRecorderTest.moc"

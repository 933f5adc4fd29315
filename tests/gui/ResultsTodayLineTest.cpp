/*
 * Tests the today line that the automatic test tab shows. The line counts today's tested units,
 * passes and first-pass yield from the results store, spools records it cannot store, and warns
 * when a station's calibration is too old. Each test first writes runs, settings or a calibration
 * date, then triggers a refresh by showing the tab, by ending a run through the tab's relay, or by
 * calling refresh(). It waits on isBusy before reading the labels. Every test uses the fixture's
 * one results file, so records written by one test stay there for the tests after it.
 */
#include "GuiFixture.h"
#include "ResultsRecords.h"
#include "TestRegistry.h"
#include "gui/VYRAutoTestTab.h"
#include "gui/VYRResultsTodayLine.h"

#include <QLabel>
#include <QtTest>

using ResultsRecords::Run;

namespace {

const QDateTime s_now = QDateTime::currentDateTime();

// Returns an empty string on success and the store's error otherwise, so comparing with QString()
// prints that error when storing fails.
QString storedFile(const GuiFixture& fixture, const QList<Run>& runs)
{
    QString error;
    return ResultsRecords::store(fixture.resultsFile(), runs, &error) ? QString() : error;
}

} // namespace

class ResultsTodayLineTest : public QObject
{
    Q_OBJECT
private:
    std::unique_ptr<GuiFixture> m_pFixture;

private slots:
    void initTestCase()
    {
        m_pFixture = std::make_unique<GuiFixture>(QStringLiteral("ResultsTodayLineTest"));
        QVERIFY(m_pFixture->isValid());
    }

    // Today: A failed then passed (a retest, no first pass), B passed, C's run could not judge
    // it; yesterday's D counts not.
    void todayCountsUnitsAndFirstPassesAndFollowsEachRun()
    {
        // A counts once as tested and passed, but not as a first pass because it failed before. B
        // passes first time. C's ERROR run is not counted as tested. D is yesterday. That gives 2
        // tested, 2 passed and a first-pass yield of 1/2 = 50.0 %.
        QCOMPARE(
            storedFile(*m_pFixture, {{"A0001", "ZVTS001", s_now.addSecs(-50), "FAIL", 0.3, "low"},
                                     {"A0001", "ZVTS001", s_now.addSecs(-40), "PASS", 0.0, ""},
                                     {"B0002", "ZVTS001", s_now.addSecs(-30), "PASS", 0.0, ""},
                                     {"C0003", "ZVTS001", s_now.addSecs(-20), "ERROR", 0.0, "no station"},
                                     {"D0004", "ZVTS001", s_now.addDays(-1).addSecs(-60), "PASS", 0.0, ""}}),
            QString());
        VYRAutoTestTab tab;
        tab.show();
        VYRResultsTodayLine* pLine = tab.todayLine();
        QVERIFY(pLine->isVisible());
        QTRY_VERIFY(!pLine->isBusy());
        QCOMPARE(pLine->todayLabel()->text(),
                 QStringLiteral("Today: 2 tested, 2 passed, first-pass yield 50.0 %"));
        QVERIFY(pLine->calibrationWarning()->isHidden());

        // A unit passes elsewhere; the tab's next run end asks again.
        QCOMPARE(storedFile(*m_pFixture, {{"E0005", "ZVTS002", s_now.addSecs(-10), "PASS", 0.0, ""}}),
                 QString());
        // A start and finish pass through the tab's relay, the same path a real run takes.
        // sendPostedEvents delivers queued events so the refresh begins before the polling.
        tab.relay().testStarted();
        tab.relay().testFinished(DeviceResult(), 1000);
        QCoreApplication::sendPostedEvents();
        QTRY_VERIFY(!pLine->isBusy());
        QCOMPARE(pLine->todayLabel()->text(),
                 QStringLiteral("Today: 3 tested, 3 passed, first-pass yield 66.7 %"));
    }

    // A record that cannot reach the store waits in the spool, the operator told so; the next
    // run delivers it.
    void unreachableStoreSpoolsTheRunAndSaysSo()
    {
        QSettings settings(UISettingsIdentity::organisation(), UISettingsIdentity::application());
        // Points the store at a PostgreSQL address on port 1 with a one-second connect timeout, so
        // the attempt fails quickly instead of hanging.
        settings.setValue(QLatin1String(ResultsLocation::SettingsKey),
                          QStringLiteral("postgresql://line@127.0.0.1:1/results?connect_timeout=1"));
        VYRResultsTodayLine line(nullptr);
        const QDateTime now = QDateTime::currentDateTime();
        const QJsonObject waiting =
            ResultsRecords::record({"S0001", "ZVTS001", now.addSecs(-5), "PASS", 0.0, ""});
        // The store cannot be reached, so the record goes to the spool. The 15 s timeout leaves
        // room for the connection attempts to give up.
        line.recordRun(waiting, QString());
        QTRY_VERIFY_WITH_TIMEOUT(!line.isBusy(), 15000);
        QVERIFY(!line.storeNote()->isHidden());
        QVERIFY2(line.storeNote()->text().contains("wait"), qPrintable(line.storeNote()->text()));

        // Once the setting names the SQLite file, the next recordRun must deliver the spooled
        // record as well as its own.
        settings.setValue(QLatin1String(ResultsLocation::SettingsKey), m_pFixture->resultsFile());
        line.recordRun(ResultsRecords::record({"S0002", "ZVTS001", now.addSecs(-4), "PASS", 0.0, ""}),
                       QString());
        QTRY_VERIFY(!line.isBusy());
        QString error;
        const std::unique_ptr<ResultsStore> pStore =
            ResultsStore::open(ResultsLocation::sqliteFile(m_pFixture->resultsFile()), &error);
        QVERIFY2(pStore, qPrintable(error));
        // The spooled record arrives unchanged and is found by its runId.
        QCOMPARE(pStore->record(waiting.value("runId").toString()), waiting);
        ResultsFilter both;
        both.serial = "S0002";
        // The new run is stored exactly once.
        QCOMPARE(pStore->runs(both).size(), 1);
    }

    void calibrationWarningByAge_data()
    {
        // The cases go up to the limit, just past it, and with a limit shorter than the age.
        QTest::addColumn<int>("daysAgo"); // -1: the store does not know
        QTest::addColumn<int>("maxAgeDays");
        QTest::addColumn<bool>("warned");
        QTest::newRow("unknown") << -1 << 30 << true;
        QTest::newRow("fresh") << 29 << 30 << false;
        // Thirty days minus a minute ago is not older than thirty days, so there is no warning at
        // the limit itself.
        QTest::newRow("just at the limit") << 30 << 30 << false;
        QTest::newRow("older than the limit") << 31 << 30 << true;
        QTest::newRow("shorter limit") << 10 << 7 << true;
    }

    void calibrationWarningByAge()
    {
        QFETCH(int, daysAgo);
        QFETCH(int, maxAgeDays);
        QFETCH(bool, warned);
        const QDateTime now = QDateTime::currentDateTime();
        // An unknown date is a null QDateTime. Adding 60 s keeps each case a minute inside its day
        // count, so the time the test runs cannot tip it over a boundary.
        const QDateTime calibrated = daysAgo < 0 ? QDateTime() : now.addDays(-daysAgo).addSecs(60);
        const QString text =
            VYRResultsTodayLine::calibrationWarningText("ZVTS001", calibrated, now, maxAgeDays);
        // A non-empty text means a warning. It must name the station and mention Manual Test.
        QCOMPARE(!text.isEmpty(), warned);
        if (warned) {
            QVERIFY(text.contains("ZVTS001"));
            QVERIFY(text.contains("Manual Test"));
        }
    }

    // The connected station's date from the store, the age allowed from the settings.
    void warningShowsForTheConnectedStation()
    {
        QString error;
        const std::unique_ptr<ResultsStore> pStore =
            ResultsStore::open(ResultsLocation::sqliteFile(m_pFixture->resultsFile()), &error);
        QVERIFY2(pStore, qPrintable(error));
        // ZVTS009 is twelve days past calibration. That is inside the default limit but beyond a
        // seven-day one.
        QVERIFY(pStore->setCalibrated("ZVTS009", QDateTime::currentDateTime().addDays(-12), &error));
        QSettings settings(UISettingsIdentity::organisation(), UISettingsIdentity::application());
        // The allowed age is 30 days while "test/calibrationMaxAgeDays" is unset.
        QCOMPARE(VYRResultsTodayLine::calibrationMaxAgeDays(), 30);

        VYRResultsTodayLine line(nullptr);
        line.refresh("ZVTS009");
        QTRY_VERIFY(!line.isBusy());
        QVERIFY(line.calibrationWarning()->isHidden());

        // The limit is read again on refresh, so seven days now makes the twelve-day calibration
        // too old.
        settings.setValue("test/calibrationMaxAgeDays", 7);
        line.refresh("ZVTS009");
        QTRY_VERIFY(!line.isBusy());
        QVERIFY(!line.calibrationWarning()->isHidden());
        QVERIFY(line.calibrationWarning()->text().contains("more than 7 days"));

        // A station the store has no date for gets the "not known" text.
        line.refresh("ZVTS404");
        QTRY_VERIFY(!line.isBusy());
        QVERIFY(line.calibrationWarning()->text().contains("not known"));
        // With no station the warning is hidden straight away, without waiting on isBusy.
        line.refresh(QString());
        QVERIFY(line.calibrationWarning()->isHidden());
        // Removes the limit so later tests see the 30-day default again.
        settings.remove("test/calibrationMaxAgeDays");
    }
};

TARVO_TEST_CLASS(ResultsTodayLineTest)
#include "ResultsTodayLineTest.moc"

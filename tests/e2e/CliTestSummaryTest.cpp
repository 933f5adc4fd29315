/*
 * Checks the one-line summary that CliTestSummary::line builds from a list of unit reports. The
 * helper reportsOf turns short text rows into finished reports. The data-driven slot compares the
 * summary line for each mix of outcomes. The last slot shows that a report which was prepared but
 * never finished counts as an error.
 */
#include "app/cli/CliTestSummary.h"

#include "TestRegistry.h"
#include "teststation/VYRTestReport.h"

#include <QTest>

namespace {
// "SERIAL OUTCOME CHECK" per record, e.g. "ZVDH051020008 FAIL 24".
QList<VYRTestReport> reportsOf(const QStringList& rows)
{
    QList<VYRTestReport> reports;
    for (const QString& row : rows) {
        const QStringList parts = row.split(QLatin1Char(' '));
        // parts[0] is the serial number, parts[1] the outcome text read by fromText, and parts[2]
        // the check number given to finish; each row needs all three space-separated fields, since
        // at() is called for indexes 0 to 2.
        VYRTestReport report = VYRTestReport::prepared(parts.at(0));
        const VYRTestOutcome::Value outcome = VYRTestOutcome::fromText(parts.at(1));
        report.finish(outcome, DeviceResult(QStringLiteral("why")), parts.at(2).toInt());
        reports << report;
    }
    return reports;
}
} // namespace

// The closing line of a paired test, from the units' records.
class CliTestSummaryTest : public QObject
{
    Q_OBJECT

private slots:
    void countsAndNamesEveryUnitThatDidNotPass_data()
    {
        QTest::addColumn<QStringList>("records");
        QTest::addColumn<QString>("line");
        QTest::newRow("all passed") << QStringList{"A PASS 60", "B PASS 60"} << "2 passed, 0 failed";
        // Four records with one FAIL at check 24 give "3 passed, 1 failed" followed by the failed
        // unit named with its check.
        QTest::newRow("one failed") << QStringList{"A PASS 60", "B FAIL 24", "C PASS 60", "D PASS 60"}
                                    << "3 passed, 1 failed: B at check 24";
        // Failed units first, then errors, then aborted runs, each in the order of the pairs.
        QTest::newRow("every outcome")
            << QStringList{"A ABORTED 12", "B ERROR 3", "C FAIL 28", "D PASS 60", "E FAIL 2"}
            << "1 passed, 2 failed, 1 error, 1 aborted: C at check 28, E at check 2, B error at check 3, "
               "A aborted at check 12";
        // A check number of 0 is worded "before the first check", not "at check 0"; the error
        // count becomes plural at 2.
        QTest::newRow("errors before any check")
            << QStringList{"A ERROR 0", "B ERROR 0"}
            << "0 passed, 0 failed, 2 errors: A error before the first check, B error before the first check";
        QTest::newRow("all aborted") << QStringList{"A ABORTED 0", "B ABORTED 5"}
                                     << "0 passed, 0 failed, 2 aborted: A aborted before the first check, "
                                        "B aborted at check 5";
    }

    void countsAndNamesEveryUnitThatDidNotPass()
    {
        QFETCH(QStringList, records);
        QFETCH(QString, line);
        QCOMPARE(CliTestSummary::line(reportsOf(records)), line);
    }

    // A record that never finished is not counted as passed, whatever outcome it holds.
    void unfinishedRecordIsAnError()
    {
        VYRTestReport report = VYRTestReport::prepared(QStringLiteral("A"));
        // Only the outcome field is set and finish is never called, so the Pass outcome is ignored
        // and the unit counts as an error before the first check.
        report.outcome = VYRTestOutcome::Pass;
        QCOMPARE(CliTestSummary::line({report}),
                 QStringLiteral("0 passed, 0 failed, 1 error: A error before the first check"));
    }
};

TARVO_TEST_CLASS(CliTestSummaryTest)
#include "CliTestSummaryTest.moc"

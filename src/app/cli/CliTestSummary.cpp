/*
 * Builds the one-line closing summary of a paired test from its records. Each record is first
 * reduced by judged() to one of four outcomes, the same way the exit code treats it. countOf()
 * tallies those outcomes, and line() joins the counts. It then lists every unit that did not pass
 * through unitText(): failures first, then errors, then aborted runs, keeping the input order
 * within each group.
 */
#include "app/cli/CliTestSummary.h"

#include "teststation/VYRTestReport.h"

#include <QStringList>

namespace {
// As the exit code judges it: only a finished PASS passed, and whatever is neither passed,
// failed nor aborted was not judged.
VYRTestOutcome::Value judged(const VYRTestReport& report)
{
    // passed() is checked before the stored outcome, so a record whose outcome is Pass but which
    // passed() rejects falls through to Error.
    if (report.passed())
        return VYRTestOutcome::Pass;
    if (report.outcome == VYRTestOutcome::Fail || report.outcome == VYRTestOutcome::Aborted)
        return report.outcome;
    return VYRTestOutcome::Error;
}

// Scans the whole list on each call, so line() walks the reports once per counted outcome; an
// empty list counts zero.
int countOf(const QList<VYRTestReport>& reports, VYRTestOutcome::Value outcome)
{
    int count = 0;
    for (const VYRTestReport& report : reports)
        count += judged(report) == outcome ? 1 : 0;
    return count;
}
} // namespace

QString CliTestSummary::unitText(const VYRTestReport& report)
{
    QString kind;
    if (judged(report) == VYRTestOutcome::Error)
        kind = QStringLiteral(" error");
    else if (judged(report) == VYRTestOutcome::Aborted)
        kind = QStringLiteral(" aborted");
    // A failureCheck of zero or less means no check was reached: failureCheck 24 gives "at check
    // 24", and 0 gives "before the first check".
    const QString where = report.failureCheck > 0 ? QStringLiteral("at check %1").arg(report.failureCheck)
                                                  : QStringLiteral("before the first check");
    // A plain FAIL adds no kind word, giving "<serial> at check 24"; an error gives "<serial>
    // error at check 24".
    return report.deviceSerial + kind + QLatin1Char(' ') + where;
}

QString CliTestSummary::line(const QList<VYRTestReport>& reports)
{
    QStringList counts{QStringLiteral("%1 passed").arg(countOf(reports, VYRTestOutcome::Pass)),
                       QStringLiteral("%1 failed").arg(countOf(reports, VYRTestOutcome::Fail))};
    const int errors = countOf(reports, VYRTestOutcome::Error);
    if (errors > 0)
        counts << (errors == 1 ? QStringLiteral("1 error") : QStringLiteral("%1 errors").arg(errors));
    const int aborted = countOf(reports, VYRTestOutcome::Aborted);
    if (aborted > 0)
        counts << QStringLiteral("%1 aborted").arg(aborted);
    // Failures first, as the counts are ordered, each group in the order of the pairs.
    QStringList units;
    for (const VYRTestOutcome::Value outcome :
         {VYRTestOutcome::Fail, VYRTestOutcome::Error, VYRTestOutcome::Aborted}) {
        for (const VYRTestReport& report : reports) {
            if (judged(report) == outcome)
                units << unitText(report);
        }
    }
    const QString text = counts.join(QStringLiteral(", "));
    // When every unit passed, nothing follows the counts; an empty list gives "0 passed, 0
    // failed".
    return units.isEmpty() ? text : text + QStringLiteral(": ") + units.join(QStringLiteral(", "));
}

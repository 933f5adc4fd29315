#pragma once

#include <QList>
#include <QString>

class VYRTestReport;

// The closing line of a paired test: the counts, then every unit that did not pass and where
// it ended (failed, then errors, then aborted, each in the order of the pairs), on one line:
//   "3 passed, 1 failed: ZVDH051020008 at check 24"
//   "1 passed, 1 failed, 1 error, 1 aborted: ZVDH051020024 at check 28, ZVCH016020006 error at
//   check 3, ZVDH051020017 aborted at check 12"
// "passed" and "failed" are always counted; errors and aborted runs only when there are any.
// A run that ended before its first check says "before the first check".
class CliTestSummary
{
public:
    static QString line(const QList<VYRTestReport>& reports);

private:
    // "ZVDH051020008 at check 24", "ZVCH016020006 error before the first check".
    static QString unitText(const VYRTestReport& report);
};

#pragma once

#include <QString>

// How yield figures are grouped: one row for everything, or one per day (local calendar day
// of the start), station, model or operator.
enum class ResultsYieldGrouping { None, Day, Station, Model, Operator };

// The yield of one group. Units are told apart by serial number; only PASS and FAIL runs judge
// a unit, ERROR and ABORTED runs are counted apart and judge nothing.
struct ResultsYieldRow
{
    // "2026-12-13", the station's or model's serial or name, the operator; empty for None.
    QString group;
    // Units with at least one judged run.
    int tested = 0;
    // Units whose last judged run passed.
    int passed = 0;
    // Units whose first judged run passed.
    int firstPassPassed = 0;
    // Units judged more than once.
    int retested = 0;
    // Units whose last judged run failed (tested − passed).
    int failed = 0;
    // Runs that ended ERROR (the station or the set-up, not the unit) and ABORTED.
    int errors = 0;
    int aborted = 0;
    // firstPassPassed / tested, 0 to 1; NaN when nothing was tested.
    double firstPassYield = 0;
};

#pragma once

#include <QDateTime>
#include <QString>

// Which runs a query of the results store looks at. Empty strings and invalid times leave that
// part open; `since` is inclusive, `until` exclusive (a whole day is since = its midnight,
// until = the next midnight). The outcome is PASS, FAIL, ERROR or ABORTED.
struct ResultsFilter
{
    QString serial;
    QString station;
    QString model;
    QString operatorName;
    QString outcome;
    QDateTime since;
    QDateTime until;
    // The newest runs first, at most this many (runs() only); 0 or less: all of them.
    int limit = 1000;
};

#pragma once

#include <QSqlDatabase>

class ResultsStatements;
#include <QString>

// Keeps each unit's judged runs (PASS, FAIL) chained in time: every such run holds the start of
// the unit's judged run before it (prev_started) and after it (next_started), ordered by start,
// a pass before a failure at the same millisecond, then run id. A run that arrives late (from a
// spool) is put in its place and its neighbours follow. Runs inside the caller's transaction.
class ResultsRunChain
{
public:
    ResultsRunChain(QSqlDatabase& db, ResultsStatements& statements);

    // Relinks the judged runs of the unit with this serial number.
    bool relink(const QString& serial, QString* error);

    static bool judges(const QString& outcome);

private:
    // PostgreSQL: writers of one unit's runs wait for each other, so neither links without the
    // other's run. SQLite writes one transaction at a time anyway.
    bool lock(const QString& serial, QString* error);

    QSqlDatabase& m_db;
    ResultsStatements& m_statements;
};

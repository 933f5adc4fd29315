#pragma once

#include <QCoreApplication>
#include <QSqlDatabase>
#include <QString>

// The tables of the results store and their versions. Version 1 kept each run with its record
// in one row, and measurements; version 2 keeps the records apart, indexes the measurements'
// values and the runs by station, and adds the stations' calibration dates; version 3 chains
// each unit's judged runs for the yield and keeps waveform values as binary. Opening a store
// brings it to the current version inside one transaction, under a lock, so that programs
// opening a new store at once do not both create it.
class ResultsSchema
{
    Q_DECLARE_TR_FUNCTIONS(ResultsSchema)

public:
    static const int CurrentVersion = 3;

    // Creates or migrates; false with `error` set. A store newer than this program is refused.
    static bool migrate(QSqlDatabase& db, QString* error);
    // The stored version; 0 for an empty store.
    static int version(QSqlDatabase& db);
    // Creates the tables of an older version in an empty store (for migration tests).
    static bool create(QSqlDatabase& db, int version, QString* error);

    static bool isPostgres(const QSqlDatabase& db);
    // Runs statements in order; false with `error` set at the first that fails.
    static bool execute(QSqlDatabase& db, const QStringList& statements, QString* error);
    // Starts a transaction that writes; SQLite takes the write lock at once, so two writers
    // wait for each other (busy time-out) instead of failing on a lock upgrade.
    static bool beginWrite(QSqlDatabase& db, QString* error);
    static bool commit(QSqlDatabase& db, QString* error);
    static void rollback(QSqlDatabase& db);

private:
    static QStringList versionOne();
    static QStringList versionTwo();
    static QStringList versionThree(const QSqlDatabase& db);
    // The statements that bring a store of version `from` to `to`.
    static QStringList steps(const QSqlDatabase& db, int from, int to);
};

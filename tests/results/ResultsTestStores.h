#pragma once

#include "ResultsTestServer.h"
#include "results/ResultsLocation.h"

#include <QTemporaryDir>
#include <QTest>

#define RESULTS_FRESH_STORE(location, stores, kind)                                                          \
    ResultsLocation location;                                                                                \
    if (!(stores).fresh(kind, location)) {                                                                   \
        if ((stores).notInstalled())                                                                         \
            QSKIP("PostgreSQL is not installed (scripts/setup-deps installs it)");                           \
        QFAIL(qPrintable((stores).error()));                                                                 \
    }

// The two kinds of store for table-driven tests: an SQLite file in a temporary folder, or a
// fresh database on one throw-away PostgreSQL server started when first needed.
class ResultsTestStores
{
public:
    static const char* const SQLite;
    static const char* const PostgreSQL;

    // Adds the column "kind" with one row per kind, named "<prefix>sqlite" and "<prefix>postgresql".
    static void addKinds();
    // A new, empty store of the kind; false when it cannot be made (RESULTS_FRESH_STORE skips
    // the test when PostgreSQL is not installed, and fails it otherwise).
    bool fresh(const QString& kind, ResultsLocation& location);
    // Its URL, empty when it cannot be made.
    QString url(const QString& kind);
    bool notInstalled() const { return ResultsTestServer::binaries().isEmpty(); }
    QString error() const { return m_error; }
    QString folder() const { return m_folder.path(); }

private:
    QTemporaryDir m_folder;
    ResultsTestServer m_server;
    QString m_error;
    bool m_started = false;
    int m_created = 0;
};

/*
 * Builds a URL for each new store of a kind: an SQLite file inside the temporary folder, or a
 * database on a PostgreSQL server started on the first PostgreSQL request.
 */
#include "ResultsTestStores.h"

const char* const ResultsTestStores::SQLite = "sqlite";
const char* const ResultsTestStores::PostgreSQL = "postgresql";

void ResultsTestStores::addKinds()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow(SQLite) << QString::fromLatin1(SQLite);
    QTest::newRow(PostgreSQL) << QString::fromLatin1(PostgreSQL);
}

QString ResultsTestStores::url(const QString& kind)
{
    // Names count up across both kinds, so the first store made is store1.
    const QString name = QStringLiteral("store%1").arg(++m_created);
    if (kind == QLatin1String(SQLite))
        return QStringLiteral("sqlite://%1/%2.sqlite").arg(m_folder.path(), name);
    // The start is tried only once; after a failed start, every later call returns empty.
    if (!m_started) {
        m_started = true;
        m_server.start(&m_error);
    }
    if (!m_server.isRunning())
        return QString();
    return m_server.createDatabase(name, &m_error) ? m_server.url(name) : QString();
}

bool ResultsTestStores::fresh(const QString& kind, ResultsLocation& location)
{
    const QString text = url(kind);
    return !text.isEmpty() && ResultsLocation::parse(text, location, &m_error);
}

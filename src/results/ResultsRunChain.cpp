/*
 * relink takes a per-serial lock on PostgreSQL and reads the unit's PASS and FAIL runs in chain
 * order. It then rewrites prev_started and next_started only on rows whose neighbours changed. The
 * ordering matches the window ordering the schema migration used to fill these columns, so both
 * produce the same chain. The caller's open transaction bounds the lock and makes the updates
 * atomic.
 */
#include "results/ResultsRunChain.h"

#include "results/ResultsSchema.h"
#include "results/ResultsStatements.h"

#include <QSqlQuery>
#include <QVariant>
#include <QVector>

namespace {
// One judged run as read: its start and the neighbour starts now stored, where either neighbour
// may be null.
struct Link
{
    QString runId;
    QVariant started, prev, next;
};

// A typed null BIGINT, bound as the missing neighbour of the first and last runs.
QVariant noTime()
{
    return QVariant(QVariant::LongLong);
}

bool same(const QVariant& a, const QVariant& b)
{
    // Two nulls match, a null never matches a value, and otherwise the integers are compared; e.g.
    // null against 0 differs.
    return a.isNull() == b.isNull() && (a.isNull() || a.toLongLong() == b.toLongLong());
}
} // namespace

ResultsRunChain::ResultsRunChain(QSqlDatabase& db, ResultsStatements& statements)
    : m_db(db)
    , m_statements(statements)
{
}

bool ResultsRunChain::judges(const QString& outcome)
{
    return outcome == QLatin1String("PASS") || outcome == QLatin1String("FAIL");
}

bool ResultsRunChain::lock(const QString& serial, QString* error)
{
    if (!ResultsSchema::isPostgres(m_db))
        return true;
    QSqlQuery* pLock =
        m_statements.prepared(QStringLiteral("SELECT pg_advisory_xact_lock(7304116, hashtext(?))"), error);
    if (!pLock || !ResultsStatements::run(*pLock, {serial}, error))
        return false;
    // Releases the result so the cached statement can run again.
    pLock->finish();
    return true;
}

bool ResultsRunChain::relink(const QString& serial, QString* error)
{
    if (!lock(serial, error))
        return false;
    QSqlQuery* pQuery =
        m_statements.prepared(QStringLiteral("SELECT run_id, started, prev_started, next_started "
                                             "FROM runs WHERE serial = ? AND outcome IN ('PASS', "
                                             "'FAIL') ORDER BY started, outcome DESC, run_id"),
                              error);
    if (!pQuery || !ResultsStatements::run(*pQuery, {serial}, error))
        return false;
    QVector<Link> links;
    while (pQuery->next())
        links.append({pQuery->value(0).toString(), pQuery->value(1), pQuery->value(2), pQuery->value(3)});
    // The whole result is read and released before the updates run.
    pQuery->finish();
    QSqlQuery* pUpdate = m_statements.prepared(
        QStringLiteral("UPDATE runs SET prev_started = ?, next_started = ? WHERE run_id = ?"), error);
    if (!pUpdate)
        return false;
    for (int i = 0; i < links.size(); ++i) {
        const QVariant prev = i > 0 ? links.at(i - 1).started : noTime();
        const QVariant next = i + 1 < links.size() ? links.at(i + 1).started : noTime();
        // Only changed rows are written. E.g. starts 10, 20, 30 and a late run at 15: 10 gets next
        // 15, 15 gets prev 10 and next 20, 20 gets prev 15, and 30 stays untouched.
        if (!(same(prev, links.at(i).prev) && same(next, links.at(i).next)) &&
            !ResultsStatements::run(*pUpdate, {prev, next, links.at(i).runId}, error))
            return false;
    }
    return true;
}

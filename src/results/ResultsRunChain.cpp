#include "results/ResultsRunChain.h"

#include "results/ResultsSchema.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>
#include <QVector>

namespace {
struct Link
{
    QString runId;
    QVariant started, prev, next;
};

QVariant noTime()
{
    return QVariant(QVariant::LongLong);
}

bool same(const QVariant& a, const QVariant& b)
{
    return a.isNull() == b.isNull() && (a.isNull() || a.toLongLong() == b.toLongLong());
}
} // namespace

ResultsRunChain::ResultsRunChain(QSqlDatabase& db)
    : m_db(db)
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
    QSqlQuery query(m_db);
    query.prepare(QStringLiteral("SELECT pg_advisory_xact_lock(7304116, hashtext(?))"));
    query.addBindValue(serial);
    if (query.exec())
        return true;
    *error = query.lastError().text();
    return false;
}

bool ResultsRunChain::relink(const QString& serial, QString* error)
{
    if (!lock(serial, error))
        return false;
    QSqlQuery query(m_db);
    query.setForwardOnly(true);
    query.prepare(QStringLiteral("SELECT run_id, started, prev_started, next_started FROM runs "
                                 "WHERE serial = ? AND outcome IN ('PASS', 'FAIL') "
                                 "ORDER BY started, outcome DESC, run_id"));
    query.addBindValue(serial);
    if (!query.exec()) {
        *error = query.lastError().text();
        return false;
    }
    QVector<Link> links;
    while (query.next())
        links.append({query.value(0).toString(), query.value(1), query.value(2), query.value(3)});
    query.finish();
    QSqlQuery update(m_db);
    update.prepare(QStringLiteral("UPDATE runs SET prev_started = ?, next_started = ? WHERE run_id = ?"));
    for (int i = 0; i < links.size(); ++i) {
        const QVariant prev = i > 0 ? links.at(i - 1).started : noTime();
        const QVariant next = i + 1 < links.size() ? links.at(i + 1).started : noTime();
        if (same(prev, links.at(i).prev) && same(next, links.at(i).next))
            continue;
        update.bindValue(0, prev);
        update.bindValue(1, next);
        update.bindValue(2, links.at(i).runId);
        if (!update.exec()) {
            *error = update.lastError().text();
            return false;
        }
    }
    return true;
}

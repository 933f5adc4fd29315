/*
 * prepared caches one forward-only prepared QSqlQuery per SQL text in m_queries and returns a
 * pointer into the map, valid until clear. run binds by index and executes. insertSql builds
 * multi-row INSERT text, and each distinct row count becomes its own cached statement.
 */
#include "results/ResultsStatements.h"

#include <QSqlError>
#include <QStringList>
#include <QVariant>

ResultsStatements::ResultsStatements(QSqlDatabase& db)
    : m_db(db)
{
}

QSqlQuery* ResultsStatements::prepared(const QString& sql, QString* error)
{
    const auto found = m_queries.find(sql);
    if (found != m_queries.end())
        return &found->second;
    QSqlQuery query(m_db);
    query.setForwardOnly(true);
    if (!query.prepare(sql)) {
        *error = query.lastError().text();
        return nullptr;
    }
    // std::map keeps element addresses stable across later inserts, so pointers returned earlier
    // stay usable.
    return &m_queries.emplace(sql, query).first->second;
}

bool ResultsStatements::run(QSqlQuery& query, const QVariantList& values, QString* error)
{
    for (int i = 0; i < values.size(); ++i)
        query.bindValue(i, values.at(i));
    if (query.exec())
        return true;
    *error = query.lastError().text();
    return false;
}

QString ResultsStatements::insertSql(const QString& into, int columns, int rows)
{
    // E.g. 3 columns and 2 rows give "(?, ?, ?), (?, ?, ?)"; columns must be at least 1.
    const QString one = QStringLiteral("(?") + QStringLiteral(", ?").repeated(columns - 1) + QLatin1Char(')');
    QStringList placeholders;
    for (int i = 0; i < rows; ++i)
        placeholders << one;
    return QStringLiteral("INSERT INTO ") + into + QStringLiteral(" VALUES ") +
           placeholders.join(QStringLiteral(", "));
}

#pragma once

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QVariant>
#include <map>

// The statements a connection writes with, each prepared once and used again for every record:
// preparing costs a round trip to a server, and another when the statement is dropped. Values
// are bound by position, so nothing bound for one record stays for the next.
class ResultsStatements
{
public:
    explicit ResultsStatements(QSqlDatabase& db);

    // Null with `error` set when the statement cannot be prepared.
    QSqlQuery* prepared(const QString& sql, QString* error);
    // Runs a prepared statement with `values` bound in order; false with `error` set.
    static bool run(QSqlQuery& query, const QVariantList& values, QString* error);
    // "INSERT INTO <into> VALUES (?, …), …": `rows` rows of `columns` placeholders.
    static QString insertSql(const QString& into, int columns, int rows);
    // Before the connection closes.
    void clear() { m_queries.clear(); }

private:
    QSqlDatabase& m_db;
    std::map<QString, QSqlQuery> m_queries;
};

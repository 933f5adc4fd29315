#pragma once

#include <QCoreApplication>
#include <QMap>
#include <QString>

class QSettings;

// Where the results store is: an SQLite file (the default, in the user's data folder) or a
// PostgreSQL server shared by a line. Given as a path, "sqlite:///path/results.sqlite" or
// "postgresql://user@host:5432/database[?host=/socket/folder&sslmode=require]". A password is
// never part of it: it comes from TARVO_RESULTS_PASSWORD, from the file named by
// TARVO_RESULTS_PASSWORD_FILE, or from libpq's own password file (PGPASSFILE, ~/.pgpass).
class ResultsLocation
{
    Q_DECLARE_TR_FUNCTIONS(ResultsLocation)

public:
    enum class Kind { SQLite, PostgreSQL };

    // The settings key naming a line's store.
    static const char* const SettingsKey;
    static const char* const PasswordVariable;
    static const char* const PasswordFileVariable;

    Kind kind() const { return m_kind; }
    // The SQLite file.
    QString file() const { return m_file; }
    QString host() const { return m_host; }
    int port() const { return m_port; }
    QString user() const { return m_user; }
    QString database() const { return m_database; }
    // libpq options from the URL's query (sslmode, connect_timeout, …) as "key=value;…".
    QString connectOptions() const;
    // The location as the operator may see it: never with a password.
    QString displayName() const;

    // The default store: results.sqlite in the data folder both programs share.
    static ResultsLocation defaultLocation();
    static QString dataFolder();
    static ResultsLocation sqliteFile(const QString& path);
    // False with `error` set for a text that names no store, or one with a password in it.
    static bool parse(const QString& text, ResultsLocation& location, QString* error);
    // `commandLine` (--results) if given, else the settings' key, else the default.
    static bool configured(const QString& commandLine, const QSettings* pSettings, ResultsLocation& location,
                           QString* error);
    // The password for PostgreSQL from the environment or the password file; empty lets libpq
    // look in its own password file. False with `error` set when a named file cannot be read.
    static bool password(QString& password, QString* error);

private:
    static bool parsePostgres(const QString& text, ResultsLocation& location, QString* error);

    Kind m_kind = Kind::SQLite;
    QString m_file;
    QString m_host;
    int m_port = 5432;
    QString m_user;
    QString m_database;
    QMap<QString, QString> m_options;
};

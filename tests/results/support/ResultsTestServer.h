#pragma once

#include <QString>
#include <QTemporaryDir>
#include <memory>

// A throw-away PostgreSQL server for tests and benchmarks: initdb into a temporary folder and
// pg_ctl on a socket in that folder (no TCP port), as the unprivileged user "nobody" when run as
// root (the server refuses root). Stopped and removed with the object.
class ResultsTestServer
{
public:
    ResultsTestServer() = default;
    ~ResultsTestServer();
    ResultsTestServer(const ResultsTestServer&) = delete;
    ResultsTestServer& operator=(const ResultsTestServer&) = delete;

    // The folder of initdb and pg_ctl (the newest installed server), or empty.
    static QString binaries();
    // False with `error` set when the server cannot be started.
    bool start(QString* error);
    // A new, empty database on the server.
    bool createDatabase(const QString& name, QString* error);
    // The store URL of a database on this server.
    QString url(const QString& database) const;
    bool isRunning() const { return m_running; }

private:
    bool run(const QString& program, const QStringList& arguments, QString* error) const;
    void stop();

    std::unique_ptr<QTemporaryDir> m_pFolder;
    QString m_binaries;
    bool m_running = false;
};

/*
 * Runs a disposable PostgreSQL server for tests out of a temporary folder. start finds the newest
 * installed server binaries and creates the folder, handing it to the unprivileged account when
 * running as root. It then runs initdb and pg_ctl start, and records whether the server came up.
 * Every external program goes through run, which switches user under root. createDatabase and url
 * reach the server through the socket folder and fixed port, so they need a successful start
 * first. stop, also called by the destructor, acts only after a successful start.
 */
#include "ResultsTestServer.h"

#include <QDir>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>
#include <algorithm>
#include <pwd.h>
#include <unistd.h>

namespace {
const QString s_user = QStringLiteral("tarvo");
const int s_port = 5432;
const char* const s_serverUser = "nobody";
} // namespace

ResultsTestServer::~ResultsTestServer()
{
    stop();
}

QString ResultsTestServer::binaries()
{
    QDir root(QStringLiteral("/usr/lib/postgresql"));
    QStringList versions = root.entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    // Version folders are sorted numerically, highest first, so 16 comes before 9 where a text
    // sort would put 9 first. The first folder holding an executable initdb wins, and non-numeric
    // names convert to 0 and sort last.
    std::sort(versions.begin(), versions.end(),
              [](const QString& a, const QString& b) { return a.toInt() > b.toInt(); });
    for (const QString& version : versions) {
        const QString bin = root.filePath(version + QStringLiteral("/bin"));
        if (QFileInfo(bin + QStringLiteral("/initdb")).isExecutable())
            return bin;
    }
    return QString();
}

bool ResultsTestServer::run(const QString& program, const QStringList& arguments, QString* error) const
{
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    const QString path = m_binaries + QLatin1Char('/') + program;
    // As root the program is launched through runuser as the unprivileged account. The arguments
    // come after --, so runuser does not read them as its own options.
    if (geteuid() == 0)
        process.start(
            QStringLiteral("runuser"),
            QStringList{QStringLiteral("-u"), QLatin1String(s_serverUser), QStringLiteral("--"), path} +
                arguments);
    else
        process.start(path, arguments);
    // A two-minute timeout, a crash or any non-zero exit code counts as failure. The merged output
    // goes into error so the caller sees the program's own diagnostics; error must not be null.
    if (!process.waitForFinished(120000) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0) {
        *error = QStringLiteral("%1 failed: %2").arg(program, QString::fromLocal8Bit(process.readAll()));
        return false;
    }
    return true;
}

bool ResultsTestServer::start(QString* error)
{
    m_binaries = binaries();
    if (m_binaries.isEmpty()) {
        *error = QStringLiteral("no PostgreSQL server installed (Debian: postgresql; scripts/setup-deps)");
        return false;
    }
    // Kept in a member so the folder, and the data directory inside it, lives until the object is
    // destroyed.
    m_pFolder = std::make_unique<QTemporaryDir>();
    if (!m_pFolder->isValid()) {
        *error = QStringLiteral("no temporary folder");
        return false;
    }
    // Under root the folder must belong to the server account, otherwise initdb, run as that
    // account, could not create the data directory inside it.
    if (geteuid() == 0) {
        const passwd* pUser = getpwnam(s_serverUser);
        if (!pUser ||
            chown(QFile::encodeName(m_pFolder->path()).constData(), pUser->pw_uid, pUser->pw_gid) != 0) {
            *error = QStringLiteral("cannot hand the server folder to %1").arg(QLatin1String(s_serverUser));
            return false;
        }
    }
    const QString data = m_pFolder->filePath(QStringLiteral("data"));
    // Trust authentication with a fixed superuser lets createDatabase connect without a password.
    // --no-sync skips flushing the new cluster to disk.
    if (!run(QStringLiteral("initdb"),
             {QStringLiteral("-D"), data, QStringLiteral("-A"), QStringLiteral("trust"), QStringLiteral("-U"),
              s_user, QStringLiteral("-E"), QStringLiteral("UTF8"), QStringLiteral("--no-sync")},
             error))
        return false;
    // The empty listen_addresses turns off TCP, -k puts the Unix socket in the temporary folder,
    // and -F turns off fsync. The port then only names the socket file.
    const QString options =
        QStringLiteral("-k %1 -c listen_addresses='' -p %2 -F").arg(m_pFolder->path()).arg(s_port);
    // With -w, pg_ctl waits until the server accepts connections, so m_running becomes true only
    // once the server is usable.
    m_running =
        run(QStringLiteral("pg_ctl"),
            {QStringLiteral("-D"), data, QStringLiteral("-l"), m_pFolder->filePath(QStringLiteral("log")),
             QStringLiteral("-w"), QStringLiteral("-o"), options, QStringLiteral("start")},
            error);
    return m_running;
}

void ResultsTestServer::stop()
{
    // Returns early unless start brought the server up, which also keeps m_pFolder from being used
    // before start created it.
    if (!m_running)
        return;
    QString ignored;
    // Immediate mode skips a clean shutdown, and failures are ignored because the folder and its
    // data go away with the object.
    run(QStringLiteral("pg_ctl"),
        {QStringLiteral("-D"), m_pFolder->filePath(QStringLiteral("data")), QStringLiteral("-m"),
         QStringLiteral("immediate"), QStringLiteral("-w"), QStringLiteral("stop")},
        &ignored);
    m_running = false;
}

QString ResultsTestServer::url(const QString& database) const
{
    // The host query parameter names the socket folder, which is how a libpq-style URL reaches a
    // server that listens on no TCP address.
    return QStringLiteral("postgresql://%1@localhost:%2/%3?host=%4")
        .arg(s_user)
        .arg(s_port)
        .arg(database, m_pFolder->path());
}

bool ResultsTestServer::createDatabase(const QString& name, QString* error)
{
    // A unique connection name keeps this short-lived connection apart from any other connection
    // the test process has open.
    const QString connection = QUuid::createUuid().toString();
    bool ok = false;
    {
        // The inner scope ends every QSqlDatabase and QSqlQuery handle before removeDatabase runs,
        // so Qt does not see the connection as still in use.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), connection);
        db.setHostName(m_pFolder->path());
        db.setPort(s_port);
        db.setUserName(s_user);
        // The new database does not exist yet, so the connection goes to the postgres database
        // that initdb creates.
        db.setDatabaseName(QStringLiteral("postgres"));
        ok = db.open();
        if (ok) {
            QSqlQuery query(db);
            // The name is double-quoted so its case is kept, so Run1 stays Run1 instead of being
            // folded to run1.
            ok = query.exec(QStringLiteral("CREATE DATABASE \"%1\"").arg(name));
            if (!ok)
                *error = query.lastError().text();
        } else {
            *error = db.lastError().text();
        }
    }
    QSqlDatabase::removeDatabase(connection);
    return ok;
}

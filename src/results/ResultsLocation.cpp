/*
 * Turns a text from the command line, from the settings or from neither into a results store: an
 * absolute SQLite path, or PostgreSQL connection parts with a fixed set of allowed libpq options.
 * parse picks parsePostgres or sqliteFile by prefix, and configured decides which text to parse.
 * connectOptions and displayName render a parsed location for the driver and for people. The
 * password stays out of the location and is read separately by password().
 */
#include "results/ResultsLocation.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSettings>
#include <QStandardPaths>
#include <QUrl>
#include <QUrlQuery>

const char* const ResultsLocation::SettingsKey = "results/url";
const char* const ResultsLocation::PasswordVariable = "TARVO_RESULTS_PASSWORD";
const char* const ResultsLocation::PasswordFileVariable = "TARVO_RESULTS_PASSWORD_FILE";

namespace {
// The libpq options a URL may carry. Others are refused: the driver joins them with ";".
const QStringList s_postgresOptions = {QStringLiteral("sslmode"),         QStringLiteral("sslrootcert"),
                                       QStringLiteral("sslcert"),         QStringLiteral("sslkey"),
                                       QStringLiteral("connect_timeout"), QStringLiteral("application_name")};
// An unreachable server must not hold a run's end for long.
const QString s_defaultConnectTimeout = QStringLiteral("5");
} // namespace

QString ResultsLocation::dataFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
           QStringLiteral("/tarvo-programmer");
}

ResultsLocation ResultsLocation::defaultLocation()
{
    return sqliteFile(dataFolder() + QStringLiteral("/results.sqlite"));
}

ResultsLocation ResultsLocation::sqliteFile(const QString& path)
{
    ResultsLocation location;
    location.m_kind = Kind::SQLite;
    // Relative paths are resolved against the current directory when parsed, then normalised: from
    // /home/op, "data/../r.sqlite" gives "/home/op/r.sqlite".
    location.m_file = QDir::cleanPath(QDir::current().absoluteFilePath(path));
    return location;
}

QString ResultsLocation::connectOptions() const
{
    // Works on a copy, so the default timeout goes into the output only. QMap iterates in key
    // order, so {sslmode=require} yields "connect_timeout=5;sslmode=require".
    QMap<QString, QString> options = m_options;
    if (!options.contains(QStringLiteral("connect_timeout")))
        options.insert(QStringLiteral("connect_timeout"), s_defaultConnectTimeout);
    QStringList parts;
    for (auto it = options.cbegin(); it != options.cend(); ++it)
        parts << it.key() + QLatin1Char('=') + it.value();
    return parts.join(QLatin1Char(';'));
}

QString ResultsLocation::displayName() const
{
    if (m_kind == Kind::SQLite)
        return m_file;
    QString host = m_host.startsWith(QLatin1Char('/')) ? QStringLiteral("[%1]").arg(m_host) : m_host;
    return QStringLiteral("postgresql://%1@%2:%3/%4").arg(m_user, host).arg(m_port).arg(m_database);
}

bool ResultsLocation::parse(const QString& text, ResultsLocation& location, QString* error)
{
    const QString trimmed = text.trimmed();
    // Every failure path writes through `error`, so it must point to a string.
    if (trimmed.isEmpty()) {
        *error = tr("No results store given.");
        return false;
    }
    // Order matters: both PostgreSQL schemes and "sqlite:" are tried before any other "://" is
    // refused. A text without "://", such as C:\r.sqlite, is taken as a file.
    if (trimmed.startsWith(QLatin1String("postgresql://")) ||
        trimmed.startsWith(QLatin1String("postgres://")))
        return parsePostgres(trimmed, location, error);
    if (trimmed.startsWith(QLatin1String("sqlite:"))) {
        const QUrl url(trimmed);
        if (!url.isValid() || url.path().isEmpty()) {
            *error = tr("%1 names no SQLite file.").arg(trimmed);
            return false;
        }
        location = sqliteFile(url.path());
        return true;
    }
    if (trimmed.contains(QLatin1String("://"))) {
        *error =
            tr("%1 is no results store (a file, sqlite:///FILE or postgresql://USER@HOST:PORT/DATABASE).")
                .arg(trimmed);
        return false;
    }
    location = sqliteFile(trimmed);
    return true;
}

bool ResultsLocation::parsePostgres(const QString& text, ResultsLocation& location, QString* error)
{
    const QUrl url(text, QUrl::StrictMode);
    if (!url.isValid()) {
        *error = tr("%1 is no valid URL.").arg(text);
        return false;
    }
    // A URL that holds a password is refused whole; no location is built from it.
    if (!url.password().isEmpty()) {
        *error = tr("The results URL must not hold the password: set %1 or %2, or use a password file.")
                     .arg(QLatin1String(PasswordVariable), QLatin1String(PasswordFileVariable));
        return false;
    }
    ResultsLocation result;
    result.m_kind = Kind::PostgreSQL;
    result.m_host = url.host();
    result.m_port = url.port(5432);
    result.m_user = url.userName();
    result.m_database = url.path().mid(1);
    const QUrlQuery query(url);
    for (const auto& item : query.queryItems(QUrl::FullyDecoded)) {
        // host= replaces the URL's host without the option checks, so a socket folder such as
        // /run/pg can be given while the URL's own host stays empty.
        if (item.first == QLatin1String("host")) {
            result.m_host = item.second;
            continue;
        }
        static const QRegularExpression s_safeValue(QStringLiteral("^[A-Za-z0-9_./:-]+$"));
        // Only the listed options are accepted, with values made only of letters, digits and
        // _./:-. A value therefore cannot hold ';' or '=' and cannot add options when
        // connectOptions joins them.
        if (!s_postgresOptions.contains(item.first) || !s_safeValue.match(item.second).hasMatch()) {
            *error = tr("The results URL option %1 is not supported.").arg(item.first);
            return false;
        }
        result.m_options.insert(item.first, item.second);
    }
    // The path "/a/b" gives "a/b" and is refused here, as is a URL with no path.
    if (result.m_database.isEmpty() || result.m_database.contains(QLatin1Char('/'))) {
        *error = tr("%1 names no database (postgresql://USER@HOST:PORT/DATABASE).").arg(text);
        return false;
    }
    // `location` is assigned only on success; after any failure the caller's value is unchanged.
    location = result;
    return true;
}

bool ResultsLocation::configured(const QString& commandLine, const QSettings* pSettings,
                                 ResultsLocation& location, QString* error)
{
    // A command line of only spaces is not skipped. It reaches parse, which refuses it, while a
    // blank setting falls through to the default.
    if (!commandLine.isEmpty())
        return parse(commandLine, location, error);
    const QString setting = pSettings ? pSettings->value(QLatin1String(SettingsKey)).toString() : QString();
    if (!setting.trimmed().isEmpty())
        return parse(setting, location, error);
    location = defaultLocation();
    return true;
}

bool ResultsLocation::password(QString& password, QString* error)
{
    password.clear();
    // A variable that is set but empty still wins and gives an empty password, which leaves the
    // lookup to libpq's own password file.
    if (qEnvironmentVariableIsSet(PasswordVariable)) {
        password = qEnvironmentVariable(PasswordVariable);
        return true;
    }
    const QString fileName = qEnvironmentVariable(PasswordFileVariable);
    // An unset or empty file variable is no error; the password stays empty.
    if (fileName.isEmpty())
        return true;
    // The line feed and any carriage return are stripped below, so a file with CRLF line ends
    // gives the same password as one with LF.
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = tr("Cannot read the password file %1: %2").arg(fileName, file.errorString());
        return false;
    }
    // The first line only; a password file is small.
    password = QString::fromUtf8(file.readLine(4096)).remove(QLatin1Char('\n')).remove(QLatin1Char('\r'));
    return true;
}

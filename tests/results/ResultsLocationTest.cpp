/*
 * Checks how ResultsLocation turns text into either a SQLite file or a PostgreSQL server location,
 * and which words its errors carry. It also checks which source wins when the command line and the
 * settings both name a store. Finally it checks where the database password is taken from: an
 * environment variable, a file named by another variable, or neither.
 */
#include "results/ResultsLocation.h"

#include "TestRegistry.h"

#include <QSettings>
#include <QtTest>

class ResultsLocationTest : public QObject
{
    Q_OBJECT

private slots:
    void parse_data()
    {
        QTest::addColumn<QString>("text");
        // "file" for SQLite, "user@host:port/database" for PostgreSQL, "!" + a word of the error
        QTest::addColumn<QString>("expected");
        QTest::newRow("path") << "/data/results.sqlite"
                              << "/data/results.sqlite";
        QTest::newRow("sqlite URL") << "sqlite:///data/r.sqlite"
                                    << "/data/r.sqlite";
        QTest::newRow("server") << "postgresql://line@db.example:5433/results"
                                << "line@db.example:5433/results";
        // The "postgres" scheme is accepted as well, and a URL without a port gets 5432.
        QTest::newRow("default port") << "postgres://line@db/results"
                                      << "line@db:5432/results";
        // A host option in the query replaces the URL's host, here with a socket folder.
        QTest::newRow("socket folder") << "postgresql://line@x/results?host=/run/pg"
                                       << "line@/run/pg:5432/results";
        QTest::newRow("TLS") << "postgresql://line@db/results?sslmode=require"
                             << "line@db:5432/results";
        // A password inside the URL is refused, and the check below also requires that the error
        // does not repeat it.
        QTest::newRow("password in the URL") << "postgresql://line:secret@db/results"
                                             << "!password";
        QTest::newRow("no database") << "postgresql://line@db"
                                     << "!database";
        // A semicolon inside an option value, which would add a second option, is refused.
        QTest::newRow("option injection") << "postgresql://line@db/r?sslmode=disable;host=evil"
                                          << "!option";
        QTest::newRow("unknown option") << "postgresql://line@db/r?options=-c"
                                        << "!option";
        QTest::newRow("other scheme") << "mysql://line@db/r"
                                      << "!results store";
        QTest::newRow("empty") << "  "
                               << "!No results store";
    }
    // Each row either parses into the expected location or fails with an error containing the
    // expected word.
    void parse()
    {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        ResultsLocation location;
        QString error;
        const bool ok = ResultsLocation::parse(text, location, &error);
        if (expected.startsWith('!')) {
            QVERIFY(!ok);
            // mid(1) drops the leading '!' to get the word the error must contain.
            QVERIFY2(error.contains(expected.mid(1)), qPrintable(error));
            QVERIFY(!error.contains("secret"));
            return;
        }
        QVERIFY2(ok, qPrintable(error));
        if (location.kind() == ResultsLocation::Kind::SQLite) {
            QCOMPARE(location.file(), expected);
            return;
        }
        // For a server, the user, host, port and database are rebuilt in the same
        // "user@host:port/database" form as the expected column.
        QCOMPARE(QString("%1@%2:%3/%4")
                     .arg(location.user(), location.host())
                     .arg(location.port())
                     .arg(location.database()),
                 expected);
        // Every accepted server location carries a five-second connection timeout among its
        // options.
        QVERIFY(location.connectOptions().contains("connect_timeout=5"));
    }

    void commandLineBeforeSettings()
    {
        QTemporaryDir folder;
        QSettings settings(folder.filePath("s.ini"), QSettings::IniFormat);
        ResultsLocation location;
        QString error;
        // With no command-line text and an empty settings file, configured still succeeds and
        // gives the default location.
        QVERIFY(ResultsLocation::configured(QString(), &settings, location, &error));
        QCOMPARE(location.file(), ResultsLocation::defaultLocation().file());
        settings.setValue(ResultsLocation::SettingsKey, "postgresql://line@db/results");
        QVERIFY(ResultsLocation::configured(QString(), &settings, location, &error));
        QCOMPARE(location.kind(), ResultsLocation::Kind::PostgreSQL);
        // A non-empty command-line argument overrides the PostgreSQL URL stored in the settings.
        QVERIFY(ResultsLocation::configured("/tmp/x.sqlite", &settings, location, &error));
        QCOMPARE(location.file(), QString("/tmp/x.sqlite"));
    }

    void passwordFromEnvironmentOrFile()
    {
        QTemporaryDir folder;
        QFile file(folder.filePath("pw"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        // Two lines are written so that the check below shows only the first line becomes the
        // password.
        file.write("from-file\nsecond line\n");
        file.close();
        qunsetenv(ResultsLocation::PasswordVariable);
        qputenv(ResultsLocation::PasswordFileVariable, file.fileName().toLocal8Bit());
        QString password, error;
        QVERIFY(ResultsLocation::password(password, &error));
        QCOMPARE(password, QString("from-file"));
        // With both variables set, the environment variable wins over the file.
        qputenv(ResultsLocation::PasswordVariable, "from-env");
        QVERIFY(ResultsLocation::password(password, &error));
        QCOMPARE(password, QString("from-env"));
        qunsetenv(ResultsLocation::PasswordVariable);
        qputenv(ResultsLocation::PasswordFileVariable, folder.filePath("missing").toLocal8Bit());
        // A file variable naming a missing file is an error, and the error names that file.
        QVERIFY(!ResultsLocation::password(password, &error));
        QVERIFY(error.contains("missing"));
        qunsetenv(ResultsLocation::PasswordFileVariable);
        // With neither variable set, password still succeeds and yields an empty password.
        QVERIFY(ResultsLocation::password(password, &error));
        QVERIFY(password.isEmpty());
    }
};

TARVO_TEST_CLASS(ResultsLocationTest)
#include "ResultsLocationTest.moc"

#pragma once

#include "programs/VYRDocument.h"
#include "programs/VYRSimpleProgram.h"
#include "results/ResultsLocation.h"
#include "toolkit/UISettingsIdentity.h"
#include "vyr/VYRSession.h"

#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <memory>

// Keeps the operator's real settings, results store and spool out of reach of the widgets under
// test (the store is a file beside the settings), and builds the small programs the tests put
// into documents.
class GuiFixture
{
public:
    explicit GuiFixture(const QString& application)
    {
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_settingsDir.path());
        // The results store and its spool live in the data folder.
        qputenv("XDG_DATA_HOME", QFile::encodeName(m_dataDir.path()));
        UISettingsIdentity::set(QStringLiteral("TarvoTest"), application);
        QSettings(UISettingsIdentity::organisation(), UISettingsIdentity::application())
            .setValue(QLatin1String(ResultsLocation::SettingsKey), resultsFile());
    }

    // The SQLite file the widgets' results store is.
    QString resultsFile() const { return m_settingsDir.filePath(QStringLiteral("results.sqlite")); }

    bool isValid() const { return m_settingsDir.isValid() && m_dataDir.isValid(); }

    // `count` entries of `seconds` each, at 100 Hz upwards.
    static std::shared_ptr<VYRSimpleProgram> program(const QString& name, int count, int seconds = 180,
                                                     qint32 flags = 0)
    {
        auto pProgram = std::make_shared<VYRSimpleProgram>(name, flags);
        for (int i = 0; i < count; ++i)
            pProgram->addEntry(100.0 + i, seconds);
        return pProgram;
    }

    // The session a plain start hands the tabs: no descriptor registry (nothing here uploads a
    // user interface), not in super-user mode.
    static std::shared_ptr<const VYRSession> plainSession()
    {
        return std::make_shared<VYRSession>(nullptr, false);
    }

private:
    QTemporaryDir m_settingsDir;
    QTemporaryDir m_dataDir;
};

/*
 * Decides whether German is wanted and installs the program's own catalogue and Qt's base
 * catalogue into the application. Flags record which installs succeeded, so the destructor removes
 * only those. installGerman returns one support-log line per catalogue.
 */
#include "app/support/LanguageCatalogues.h"

#include "app/support/CatalogueFolder.h"

#include <QCoreApplication>

namespace {
const int LocaleLanguage = 0;
const int German = 2;
} // namespace

bool LanguageCatalogues::wantsGerman(int language, bool germanSystem)
{
    // Example: language 2 is German on any system; language 0 is German only when germanSystem is
    // true; any other value never is.
    return language == German || (language == LocaleLanguage && germanSystem);
}

LanguageCatalogues::~LanguageCatalogues()
{
    if (m_ownInstalled)
        QCoreApplication::removeTranslator(&m_own);
    if (m_qtInstalled)
        QCoreApplication::removeTranslator(&m_qt);
}

QStringList LanguageCatalogues::installGerman(const QString& programDirectory, const QString& qtFolder)
{
    QStringList lines;
    const QString own = QLatin1String(OwnCatalogue);
    const QString folder = CatalogueFolder::find(programDirectory, own);
    // The short-circuit skips load when no folder holds the catalogue, and the log line then lists
    // every folder that was tried.
    if (!folder.isEmpty() && m_own.load(own, folder)) {
        m_ownInstalled = QCoreApplication::installTranslator(&m_own);
        lines << QStringLiteral("German catalogue loaded from %1").arg(folder);
    } else {
        lines << QStringLiteral("no German catalogue found in %1")
                     .arg(CatalogueFolder::candidates(programDirectory).join(QStringLiteral(", ")));
    }
    const QString qt = QLatin1String(QtCatalogue);
    if (m_qt.load(qt, qtFolder)) {
        m_qtInstalled = QCoreApplication::installTranslator(&m_qt);
        lines << QStringLiteral("Qt's German catalogue loaded from %1").arg(qtFolder);
    } else {
        lines << QStringLiteral("no Qt German catalogue %1 in %2 (package qttranslations5-l10n)")
                     .arg(qt, qtFolder);
    }
    return lines;
}

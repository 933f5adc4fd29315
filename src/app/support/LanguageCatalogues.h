#pragma once

#include <QString>
#include <QStringList>
#include <QTranslator>

// The German catalogues of a run, installed into the application while this object lives: the
// tool's own "vyr_de" (beside the program or in an installed copy's share folder) and Qt's own
// "qtbase_de" from Qt's translations folder, which translates the standard buttons ("Cancel")
// and the file dialogs. A catalogue that is not found leaves its texts in English.
class LanguageCatalogues
{
public:
    static constexpr const char* OwnCatalogue = "vyr_de";
    static constexpr const char* QtCatalogue = "qtbase_de";

    // The stored language: 2 (German), or 0 (follow the system) on a German system.
    static bool wantsGerman(int language, bool germanSystem);

    LanguageCatalogues() = default;
    ~LanguageCatalogues();
    LanguageCatalogues(const LanguageCatalogues&) = delete;
    LanguageCatalogues& operator=(const LanguageCatalogues&) = delete;

    // Loads and installs both catalogues for a program in `programDirectory`, Qt's from
    // `qtFolder`; answers one line per catalogue for the support log: where it was found, or
    // where it was looked for.
    QStringList installGerman(const QString& programDirectory, const QString& qtFolder);

private:
    QTranslator m_own;
    QTranslator m_qt;
    bool m_ownInstalled = false;
    bool m_qtInstalled = false;
};

#pragma once

#include <QString>
#include <QStringList>

// Where the translation catalogues lie: beside the program (the build folder), in the share
// folder of an installed copy (PREFIX/share/tarvo-programmer/translations beside PREFIX/bin),
// or in the working directory, looked at in that order.
class CatalogueFolder
{
public:
    static constexpr const char* InstalledPath = "../share/tarvo-programmer/translations";

    // The folders looked at for a program in `programDirectory`.
    static QStringList candidates(const QString& programDirectory);
    // The first candidate holding `baseName`.qm; empty when none does.
    static QString find(const QString& programDirectory, const QString& baseName);
};

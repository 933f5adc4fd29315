#pragma once

#include <QStringList>

class QWidget;
class VYRSettings;

// The "Options" dialog of the programs tab: chooses the interface language, which takes effect
// at the next start. Texts belong to the programs tab's translation context.
class VYRLanguageDialog
{
public:
    // Shows the dialog and applies the choice; answers whether the stored language changed.
    static bool run(QWidget* parent, VYRSettings& settings);

    static QStringList items();
    static int currentItem(int language);
    // The language number for a chosen item text, or -1 when the text names none.
    static int languageForItem(const QString& text);
    // Stores and saves a new language; answers false (and writes nothing) when it is unchanged.
    static bool apply(VYRSettings& settings, int language);
};

/*
 * Offers the locale default, English and German in a non-editable list and maps the chosen text
 * back to a settings language number. The number is saved only when it differs from the stored
 * one, and a change ends with a restart notice.
 */
#include "gui/VYRLanguageDialog.h"

#include "styling/VYRSettings.h"

#include <QCoreApplication>
#include <QInputDialog>
#include <QMessageBox>

namespace {
const QString English = QStringLiteral("English");
const QString Deutsch = QStringLiteral("Deutsch");
} // namespace

QStringList VYRLanguageDialog::items()
{
    // The language names are never translated: each is written in its own language.
    return {QCoreApplication::translate("VYRTableTab", "Locale"), English, Deutsch};
}

int VYRLanguageDialog::currentItem(int language)
{
    // The number itself is used as the list row, which holds only while the settings' numbers
    // follow the order of items(); any other number selects row 0, the locale entry.
    return language >= VYRSettings::LocaleLanguage && language <= VYRSettings::German ? language : 0;
}

int VYRLanguageDialog::languageForItem(const QString& text)
{
    // Uses the same translate call as items(), so the translated entry matches.
    if (text == QCoreApplication::translate("VYRTableTab", "Locale"))
        return VYRSettings::LocaleLanguage;
    if (text == English)
        return VYRSettings::English;
    if (text == Deutsch)
        return VYRSettings::German;
    return -1;
}

bool VYRLanguageDialog::apply(VYRSettings& settings, int language)
{
    if (language < 0 || language == settings.getLanguage())
        return false;
    settings.setLanguage(language);
    settings.save();
    return true;
}

bool VYRLanguageDialog::run(QWidget* parent, VYRSettings& settings)
{
    bool ok = false;
    const QString choice =
        QInputDialog::getItem(parent, QCoreApplication::translate("VYRTableTab", "Options"),
                              QCoreApplication::translate("VYRTableTab", "Language"), items(),
                              currentItem(settings.getLanguage()), false, &ok);
    // A cancelled dialog leaves ok false.
    if (!ok || choice.isEmpty())
        return false;
    if (!apply(settings, languageForItem(choice)))
        return false;
    QMessageBox::information(
        parent, QCoreApplication::translate("VYRTableTab", "Options changed"),
        QCoreApplication::translate(
            "VYRTableTab", "Please restart the applicaion so that your language changes can take effect."),
        QMessageBox::Ok);
    return true;
}

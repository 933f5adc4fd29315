/*
 * Keeps the interface language and one style-folder history per supported pair in memory, mirrored
 * in a user-scope native QSettings store under the fixed organisation and application names. The
 * constructor loads everything, and addHistory saves at once, so a history change reaches the
 * store without a later call.
 */
#include "styling/VYRSettings.h"

#include "styling/VYRSupportedPairs.h"

#include <QSettings>

const char* const VYRSettings::Organisation = "Castorel";
const char* const VYRSettings::Application = "LumenProgrammer";

namespace {
const QString LanguageKey = QStringLiteral("VYR_UI_Language");
}

VYRSettings::VYRSettings()
{
    load();
}

QStringList VYRSettings::getHistory(const QString& key)
{
    return m_histories.value(key);
}

void VYRSettings::addHistory(const QString& key, const QString& text)
{
    // A text already in the list moves to the front instead of being duplicated. The list grows by
    // at most one per call, so a single removeLast keeps it at MaximumHistory.
    QStringList& list = m_histories[key];
    list.removeAll(text);
    list.prepend(text);
    if (list.count() > MaximumHistory)
        list.removeLast();
    save();
}

// Both arguments are ignored, and every list stays capped at MaximumHistory.
void VYRSettings::setHistoryLimit(const QString&, int)
{
}

bool VYRSettings::isHistoryPersistent(const QString&)
{
    return true;
}

void VYRSettings::load()
{
    QSettings store(QSettings::NativeFormat, QSettings::UserScope, Organisation, Application);
    m_language = store.value(LanguageKey, 0).toInt();
    for (const VYRSupportedPair& pair : VYRSupportedPairs::all()) {
        const QString key = VYRSupportedPairs::styleHistoryKey(pair.descriptor, pair.firmwareMajor);
        m_histories[key] = store.value(key, QStringList()).toStringList();
    }
}

void VYRSettings::save()
{
    QSettings store(QSettings::NativeFormat, QSettings::UserScope, Organisation, Application);
    store.setValue(LanguageKey, m_language);
    for (const VYRSupportedPair& pair : VYRSupportedPairs::all()) {
        const QString key = VYRSupportedPairs::styleHistoryKey(pair.descriptor, pair.firmwareMajor);
        store.setValue(key, m_histories[key]);
    }
    store.sync();
}

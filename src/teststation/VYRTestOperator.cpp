/*
 * Keeps the operator name in the application's native user-scope settings, trimmed both when
 * written and when read.
 */
#include "teststation/VYRTestOperator.h"

#include "styling/VYRSettings.h"

#include <QSettings>

namespace {
const QString s_key = QStringLiteral("test/operator");
} // namespace

QString VYRTestOperator::stored()
{
    const QSettings store(QSettings::NativeFormat, QSettings::UserScope,
                          QLatin1String(VYRSettings::Organisation), QLatin1String(VYRSettings::Application));
    // Empty when no name was ever stored.
    return store.value(s_key).toString().trimmed();
}

void VYRTestOperator::store(const QString& name)
{
    QSettings store(QSettings::NativeFormat, QSettings::UserScope, QLatin1String(VYRSettings::Organisation),
                    QLatin1String(VYRSettings::Application));
    store.setValue(s_key, name.trimmed());
    // Flushes at once, so another process reading the settings sees the new name.
    store.sync();
}

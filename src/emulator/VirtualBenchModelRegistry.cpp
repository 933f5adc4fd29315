#include "emulator/VirtualBenchModelRegistry.h"

#include "emulator/EmulatedDeviceModels.h"

#include <QHash>
#include <QMutex>
#include <QMutexLocker>

namespace {
QMutex s_mutex;
// Starts with the emulator's own device models, so a later registration can replace them.
QHash<QString, VirtualBenchModelRegistry::Factory>& factories()
{
    static QHash<QString, VirtualBenchModelRegistry::Factory> s_factories = EmulatedDeviceModels::factories();
    return s_factories;
}
} // namespace

void VirtualBenchModelRegistry::registerFactory(const QString& kind, Factory factory)
{
    QMutexLocker lock(&s_mutex);
    factories().insert(kind, std::move(factory));
}

VirtualBenchModelRegistry::Factory VirtualBenchModelRegistry::factory(const QString& kind)
{
    QMutexLocker lock(&s_mutex);
    return factories().value(kind);
}

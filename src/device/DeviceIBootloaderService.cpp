/*
 * Keeps one installed prototype of the bootloader service behind a process-wide mutex and gives
 * each caller a fresh service made by the prototype's create().
 */
#include "device/DeviceIBootloaderService.h"

#include <QMutex>
#include <QMutexLocker>

std::shared_ptr<DeviceIBootloaderService> DeviceIBootloaderService::s_pConcreteService;

namespace {
// Instruments connect on the GUI thread and on batch worker threads.
QMutex& serviceMutex()
{
    static QMutex s_mutex;
    return s_mutex;
}
} // namespace

void DeviceIBootloaderService::setConcreteService(std::shared_ptr<DeviceIBootloaderService> service)
{
    QMutexLocker lock(&serviceMutex());
    s_pConcreteService = std::move(service);
}

std::shared_ptr<DeviceIBootloaderService> DeviceIBootloaderService::service()
{
    std::shared_ptr<DeviceIBootloaderService> prototype;
    {
        QMutexLocker lock(&serviceMutex());
        // Only the pointer copy happens under the lock; create() runs outside it, and a prototype
        // replaced in the meantime stays alive through this copy.
        prototype = s_pConcreteService;
    }
    Q_ASSERT_X(prototype, "DeviceIBootloaderService::service", "no bootloader service installed");
    return prototype ? prototype->create() : nullptr;
}

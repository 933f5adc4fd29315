/*
 * Watches the bench.json of a running bus and applies the changes that can take effect live. The
 * constructor takes the file's current bytes as already applied and starts a thread that calls
 * refresh every PollMs, or stops at once when the destructor asks. refresh may also be called from
 * another thread, because the shared state is kept under m_mutex. New content is parsed as a whole
 * bench and compared device by device with the entries last applied, so only the differing parts
 * touch a chip.
 */
#include "emulator/VirtualBenchLive.h"

#include "emulator/EmulatedDeviceModels.h"
#include "emulator/EmulatedFaultHandler.h"
#include "emulator/EmulatedTestStation.h"
#include "emulator/EmulatedVYRDevice.h"
#include "emulator/EmulatedVYRFirmware.h"
#include "emulator/VirtualBench.h"
#include "usb/USBVirtualBus.h"
#include "usb/USBVirtualChip.h"
#include "usb/USBVirtualInterface.h"

#include <QDir>
#include <QFile>
#include <QMutexLocker>

namespace {

QJsonObject modelPart(const VirtualBenchEntry& entry, const char* key)
{
    // A missing or non-object part reads as an empty object, so removing a part compares equal to
    // never having had it.
    return entry.model.value(QLatin1String(key)).toObject();
}

} // namespace

VirtualBenchLive::VirtualBenchLive(const VirtualBench& bench, const std::shared_ptr<USBVirtualBus>& pBus)
    : m_path(QDir(bench.directory()).filePath(QLatin1String(VirtualBench::FileName)))
    , m_pBus(pBus)
    , m_entries(bench.entries())
{
    // If the file has not changed since the bench was read, the first poll sees nothing new. If it
    // cannot be read here, m_lastRead stays empty and the first successful read is applied.
    QFile file(m_path);
    if (file.open(QIODevice::ReadOnly))
        m_lastRead = file.readAll();
    m_thread = std::thread([this] { run(); });
}

VirtualBenchLive::~VirtualBenchLive()
{
    {
        // Setting the flag and waking under the mutex keeps run from missing the wake between its
        // check and its wait.
        QMutexLocker lock(&m_mutex);
        m_stopping = true;
        m_wake.wakeAll();
    }
    m_thread.join();
}

void VirtualBenchLive::run()
{
    QMutexLocker lock(&m_mutex);
    while (!m_stopping) {
        m_wake.wait(&m_mutex, PollMs);
        if (m_stopping)
            break;
        // refresh locks m_mutex itself, so the mutex must be released around the call, or the
        // thread would lock against itself.
        lock.unlock();
        QString error;
        refresh(&error);
        lock.relock();
    }
}

bool VirtualBenchLive::refresh(QString* error)
{
    QFile file(m_path);
    // An unreadable file returns false but leaves m_lastError and `error` untouched.
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = file.readAll();
    QMutexLocker lock(&m_mutex);
    // Unchanged bytes skip parsing, so a refused content is reported once while refresh keeps
    // returning false with that reason.
    if (bytes != m_lastRead) {
        m_lastRead = bytes;
        m_lastError = applyLocked(bytes);
        // Reported once per content: an editor may save a half-typed file.
        if (!m_lastError.isEmpty())
            qWarning("%s: %s (the bench runs on unchanged)", qPrintable(m_path), qPrintable(m_lastError));
    }
    if (error)
        *error = m_lastError;
    return m_lastError.isEmpty();
}

QString VirtualBenchLive::applyLocked(const QByteArray& bytes)
{
    VirtualBench now;
    QString reason;
    if (!VirtualBench::fromJson(bytes, now, &reason))
        return reason;
    const std::shared_ptr<USBVirtualBus> pBus = m_pBus.lock();
    // When the bus is gone, the content counts as accepted and nothing is done.
    if (!pBus)
        return QString();
    const QList<std::shared_ptr<USBVirtualChip>> chips = pBus->chips();
    const QList<VirtualBenchEntry> entries = now.entries();
    // Devices are paired by index and only as far as all three lists reach. If the file lists 5
    // devices and the bus has 4 chips, the fifth is ignored.
    for (int i = 0; i < entries.size() && i < m_entries.size() && i < chips.size(); ++i) {
        apply(m_entries.at(i), entries.at(i), chips.at(i));
        m_entries[i] = entries.at(i);
    }
    return QString();
}

void VirtualBenchLive::apply(const VirtualBenchEntry& before, const VirtualBenchEntry& now,
                             const std::shared_ptr<USBVirtualChip>& pChip)
{
    // Acting only on a change keeps an edit elsewhere from plugging back in a chip that a fault
    // has unplugged.
    if (now.attached != before.attached)
        pChip->setPlugged(now.attached);
    // Faults are compared through their JSON form. A changed fault is reapplied, which restarts
    // its counts.
    if (now.fault.toJson() != before.fault.toJson())
        now.fault.apply(pChip);
    // modelOf unwraps any fault handler installed just above, so the casts below reach the device
    // model itself.
    const auto pModel = EmulatedFaultHandler::modelOf(
        pChip->interface(EmulatedDeviceModels::commandInterface(*pChip))->handler());
    const QJsonObject deviations = modelPart(now, "deviations");
    if (deviations != modelPart(before, "deviations")) {
        // Deviations reach only a VYR device and station faults only a test station; other models
        // ignore them.
        if (const auto pDevice = std::dynamic_pointer_cast<EmulatedVYRDevice>(pModel))
            pDevice->firmware().setDeviations(deviations);
    }
    const QJsonObject faults = modelPart(now, "faults");
    if (faults != modelPart(before, "faults")) {
        if (const auto pStation = std::dynamic_pointer_cast<EmulatedTestStation>(pModel))
            pStation->setFaults(faults);
    }
}

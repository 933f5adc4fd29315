/*
 * Decides which emulated device a station's fixture holds. Candidates are kept as weak pointers
 * under one mutex and are filtered either by the wired serial or by the serials wired to other
 * stations; among the rest, the most recently opened wins. wireBench builds this for a whole
 * bench: it tells each station which fixture serials the other stations own, then adds every
 * test-mode device as a candidate.
 */
#include "emulator/EmulatedTestFixture.h"

#include "emulator/EmulatedDeviceModels.h"
#include "emulator/EmulatedFaultHandler.h"
#include "emulator/EmulatedTestStation.h"
#include "emulator/EmulatedVYRDevice.h"
#include "emulator/EmulatedVYRTestMode.h"
#include "usb/USBVirtualChip.h"
#include "usb/USBVirtualInterface.h"

#include <QMutexLocker>

void EmulatedTestFixture::setWiredSerial(const QString& serial)
{
    QMutexLocker lock(&m_mutex);
    m_wiredSerial = serial;
}

void EmulatedTestFixture::setWiredElsewhere(const QSet<QString>& serials)
{
    QMutexLocker lock(&m_mutex);
    m_wiredElsewhere = serials;
}

void EmulatedTestFixture::addCandidate(const std::shared_ptr<EmulatedVYRDevice>& device)
{
    // Only addCandidate fills the list, so a device without a test mode is never returned by
    // device().
    if (!device || !EmulatedVYRTestMode::isAvailable(device->config()))
        return;
    QMutexLocker lock(&m_mutex);
    m_candidates.append(device);
}

std::shared_ptr<EmulatedVYRDevice> EmulatedTestFixture::device() const
{
    QMutexLocker lock(&m_mutex);
    std::shared_ptr<EmulatedVYRDevice> chosen;
    for (const auto& weak : m_candidates) {
        const auto candidate = weak.lock();
        if (!candidate)
            continue;
        // A wired serial overrides the rest: the first live candidate with that serial wins, and
        // with none matching the fixture is empty even if other devices exist.
        if (!m_wiredSerial.isEmpty()) {
            if (candidate->config().infoSerial == m_wiredSerial)
                return candidate;
            continue;
        }
        if (m_wiredElsewhere.contains(candidate->config().infoSerial))
            continue;
        // Ties keep the earlier candidate, so before any open (all sequences 0) the first live
        // candidate added is held.
        if (!chosen || candidate->openSequence() > chosen->openSequence())
            chosen = candidate;
    }
    return chosen;
}

void EmulatedTestFixture::wireBench(const QList<std::shared_ptr<USBVirtualChip>>& chips)
{
    QList<std::shared_ptr<EmulatedVYRDevice>> devices;
    QList<std::shared_ptr<EmulatedTestStation>> stations;
    for (const auto& chip : chips) {
        // Behind a bench fault as well: a fault must not take a device out of the fixture.
        const auto handler = EmulatedFaultHandler::modelOf(
            chip->interface(EmulatedDeviceModels::commandInterface(*chip))->handler());
        // Stations and devices are told apart by the handler's dynamic type; handlers of any other
        // type are ignored.
        if (const auto device = std::dynamic_pointer_cast<EmulatedVYRDevice>(handler))
            devices << device;
        else if (const auto station = std::dynamic_pointer_cast<EmulatedTestStation>(handler))
            stations << station;
    }
    QSet<QString> wired;
    for (const auto& station : stations)
        wired.insert(station->config().fixture);
    // Each station's set is every station's fixture serial except its own; e.g. stations wired to
    // A and B give A's station {B}.
    for (const auto& station : stations) {
        QSet<QString> elsewhere = wired;
        elsewhere.remove(station->config().fixture);
        station->fixture().setWiredElsewhere(elsewhere);
        for (const auto& device : devices)
            station->fixture().addCandidate(device);
    }
}

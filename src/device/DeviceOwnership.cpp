/*
 * Keeps one process-wide map from serial number to its holder, guarded by a single mutex, so
 * holders on any thread see the same claims. A holder claims before opening a device: a second
 * owner is refused with a message naming the first. After a failed open, explainOpenFailure turns
 * the driver's bare refusal into "in use by another program". release drops a claim only for the
 * owner that made it.
 */
#include "device/DeviceOwnership.h"

#include "usb/USBFtdiStatus.h"

#include <QHash>
#include <QMutex>

namespace {
// `owner` is only compared with other addresses and never dereferenced.
struct Claim
{
    const void* owner;
    QString name;
};

QMutex s_mutex;
// One entry per serial number; a repeat claim by the same owner replaces the stored name.
QHash<QString, Claim> s_claims;
} // namespace

DeviceResult DeviceOwnership::claim(const QString& serialNumber, const void* owner, const QString& name)
{
    Q_ASSERT(owner);
    QMutexLocker lock(&s_mutex);
    const auto it = s_claims.constFind(serialNumber);
    if (it != s_claims.constEnd() && it->owner != owner)
        return heldElsewhere(serialNumber, it->name);
    s_claims.insert(serialNumber, Claim{owner, name});
    return DeviceResult();
}

void DeviceOwnership::release(const QString& serialNumber, const void* owner)
{
    QMutexLocker lock(&s_mutex);
    const auto it = s_claims.find(serialNumber);
    if (it != s_claims.end() && it->owner == owner)
        s_claims.erase(it);
}

QString DeviceOwnership::holderName(const QString& serialNumber)
{
    QMutexLocker lock(&s_mutex);
    // An unclaimed serial number yields a default Claim, whose name is empty.
    return s_claims.value(serialNumber).name;
}

DeviceResult DeviceOwnership::heldElsewhere(const QString& serialNumber, const QString& holderName)
{
    return DeviceResult(
        tr("%1 is connected in the %2. Disconnect it there first.").arg(serialNumber, holderName));
}

DeviceResult DeviceOwnership::inUseByAnotherProgram(const QString& serialNumber)
{
    // The driver's code stays, for callers that look at it.
    return DeviceResult(tr("%1 is in use by another program. Close it there first.").arg(serialNumber),
                        DeviceResult::Error, DeviceResult::DriverSource, USBFtdiStatus::DeviceNotOpened);
}

// Only the driver's DeviceNotOpened code is rewritten; any other source or code passes through
// unchanged.
DeviceResult DeviceOwnership::explainOpenFailure(const DeviceResult& result, const QString& serialNumber)
{
    // Nobody in this process holds the device (the claim succeeded), so a refused open means
    // another program has it.
    if (result.source() == DeviceResult::DriverSource &&
        result.nativeCode() == USBFtdiStatus::DeviceNotOpened)
        return inUseByAnotherProgram(serialNumber);
    return result;
}

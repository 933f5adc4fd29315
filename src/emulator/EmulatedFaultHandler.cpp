/*
 * Wraps a device model so that one chip's shared fault state decides, on each host write or
 * configuration call, whether the call reaches the model, whether the chip unplugs, or whether all
 * its interfaces stall. advance() works under the shared mutex and decides the action there. The
 * first call from any interface of the chip starts the shared clock and arms reply corruption or a
 * dropped reply on that interface. Unplugging and stalling touch the chip only after the lock is
 * released. Once a fault has run its course, the spent flag lets every later call pass straight
 * through.
 */
#include "emulator/EmulatedFaultHandler.h"

#include "usb/USBVirtualChip.h"
#include "usb/USBVirtualInterface.h"

#include <QMutexLocker>

EmulatedFaultHandler::Shared::Shared(const VirtualBenchFault& fault,
                                     const std::shared_ptr<USBVirtualChip>& pChip)
    : fault(fault)
    , pChip(pChip)
{
}

EmulatedFaultHandler::EmulatedFaultHandler(std::shared_ptr<USBVirtualIDeviceHandler> pInner,
                                           const std::shared_ptr<USBVirtualInterface>& pInterface,
                                           std::shared_ptr<Shared> pShared)
    : m_pInner(std::move(pInner))
    , m_pInterface(pInterface)
    , m_pShared(std::move(pShared))
{
}

std::shared_ptr<USBVirtualIDeviceHandler>
EmulatedFaultHandler::modelOf(const std::shared_ptr<USBVirtualIDeviceHandler>& handler)
{
    const auto pFault = std::dynamic_pointer_cast<EmulatedFaultHandler>(handler);
    // Unwraps only one level: a fault handler wrapped around another fault handler yields the
    // inner fault handler.
    return pFault ? pFault->m_pInner : handler;
}

void EmulatedFaultHandler::attach(const USBVirtualPort& port)
{
    if (m_pInner)
        m_pInner->attach(port);
}

void EmulatedFaultHandler::received(const QByteArray& hostBytes)
{
    // The write's size counts toward the byte threshold before the decision. Only an unplug
    // withholds the write from the model.
    if (advance(hostBytes.size()) && m_pInner)
        m_pInner->received(hostBytes);
}

void EmulatedFaultHandler::configured(const USBFtdiConfigCall& call)
{
    // A configuration call adds no bytes, but it still gives time-based faults a chance to fire.
    if (advance(0) && m_pInner)
        m_pInner->configured(call);
}

bool EmulatedFaultHandler::advance(qint64 newHostBytes)
{
    // The action is chosen while the lock is held and carried out after it is released.
    enum { Nothing, Unplug, Stall, Unstall } action = Nothing;
    {
        Shared& s = *m_pShared;
        QMutexLocker lock(&s.mutex);
        // Whichever interface of the chip calls first starts the clock, so the millisecond faults
        // count from that call.
        if (!s.started)
            startLocked();
        if (s.spent)
            return true;
        s.hostBytes += newHostBytes;
        const qint64 now = s.clock.elapsedMs();
        switch (s.fault.kind) {
        case VirtualBenchFault::UnplugAfterBytes:
            // The comparison is strict and includes the current write. With count 100, writes of
            // 60 and 60 bytes forward the first write; the second reaches 120, unplugs the chip
            // and is not forwarded.
            action = s.hostBytes > s.fault.count ? Unplug : Nothing;
            break;
        case VirtualBenchFault::UnplugAfterMs:
            action = now >= s.fault.ms ? Unplug : Nothing;
            break;
        case VirtualBenchFault::Stall:
            // A stall begins on the first call after the bytes exceed count, and that call is
            // still forwarded. It ends on the first call at least ms later.
            if (!s.stalling && s.hostBytes > s.fault.count) {
                s.stalling = true;
                s.stallStartMs = now;
                action = Stall;
            } else if (s.stalling && now - s.stallStartMs >= s.fault.ms) {
                action = Unstall;
            }
            break;
        default:
            break;
        }
        // Stall leaves the fault live so that a later call can lift it. Unplug and Unstall finish
        // it.
        s.spent = action == Unplug || action == Unstall;
    }
    if (action == Unplug)
        unplug();
    else if (action == Stall || action == Unstall)
        setStalled(action == Stall);
    // A stalled chip still forwards calls to the model; only an unplugged one reports that it no
    // longer talks.
    return action != Unplug;
}

void EmulatedFaultHandler::startLocked()
{
    Shared& s = *m_pShared;
    s.started = true;
    s.clock.restart();
    // If the interface is gone, nothing is armed and spent stays false. The clock still starts.
    const auto pInterface = m_pInterface.lock();
    if (!pInterface)
        return;
    // Armed once on the interface opened first; the interface counts the replies itself.
    if (s.fault.kind == VirtualBenchFault::CorruptByte)
        pInterface->corruptReplyByte(int(qMin<qint64>(s.fault.count, 0x7FFFFFFF)));
    else if (s.fault.kind == VirtualBenchFault::DropReply)
        pInterface->dropReply(int(qMin<qint64>(s.fault.count, 0x7FFFFFFF)));
    // These two kinds are finished once armed, because the interface counts replies itself and
    // advance() has nothing left to check.
    if (s.fault.kind == VirtualBenchFault::CorruptByte || s.fault.kind == VirtualBenchFault::DropReply)
        s.spent = true;
}

void EmulatedFaultHandler::setStalled(bool stalled)
{
    // The stall flag goes to every interface of the chip, not just this one. If the chip is gone,
    // nothing happens.
    if (const auto pChip = m_pShared->pChip.lock()) {
        for (int i = 0; i < pChip->interfaceCount(); ++i)
            pChip->interface(i)->setStalled(stalled);
    }
}

void EmulatedFaultHandler::unplug()
{
    // Does nothing once the chip has been destroyed.
    if (const auto pChip = m_pShared->pChip.lock())
        pChip->setPlugged(false);
}

#pragma once

#include <QList>
#include <QMutex>
#include <QString>
#include <memory>

class EmulatedVYRDevice;
class USBVirtualChip;

// The test station's fixture: which emulated VYR device sits in it. Devices with a test mode
// are candidates; the fixture holds the one with the wired serial number when one is set,
// else the candidate the host opened last (the first candidate before any was opened).
// Thread-safe; holds the devices weakly, so a fixture never keeps a bus alive.
class EmulatedTestFixture
{
public:
    void setWiredSerial(const QString& serial);
    void addCandidate(const std::shared_ptr<EmulatedVYRDevice>& device);
    // The device in the fixture; null when there is none.
    std::shared_ptr<EmulatedVYRDevice> device() const;

    // Wires every test station on these chips to the test-mode devices among them.
    static void wireBench(const QList<std::shared_ptr<USBVirtualChip>>& chips);

private:
    mutable QMutex m_mutex;
    QString m_wiredSerial;
    QList<std::weak_ptr<EmulatedVYRDevice>> m_candidates;
};

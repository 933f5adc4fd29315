#pragma once

#include <QList>
#include <QMutex>
#include <QSet>
#include <QString>
#include <memory>

class EmulatedVYRDevice;
class USBVirtualChip;

// The test station's fixture: which emulated VYR device sits in it. Devices with a test mode
// are candidates; the fixture holds the one with the wired serial number when one is set,
// else the candidate the host opened last (the first candidate before any was opened) among
// those not wired to another station, so that on a line of stations an unwired one never
// takes a unit out of its neighbour's fixture.
// Thread-safe; holds the devices weakly, so a fixture never keeps a bus alive.
class EmulatedTestFixture
{
public:
    void setWiredSerial(const QString& serial);
    // Units wired to other stations' fixtures, never taken by an unwired one.
    void setWiredElsewhere(const QSet<QString>& serials);
    void addCandidate(const std::shared_ptr<EmulatedVYRDevice>& device);
    // The device in the fixture; null when there is none.
    std::shared_ptr<EmulatedVYRDevice> device() const;

    // Wires every test station on these chips to the test-mode devices among them.
    static void wireBench(const QList<std::shared_ptr<USBVirtualChip>>& chips);

private:
    mutable QMutex m_mutex;
    QString m_wiredSerial;
    QSet<QString> m_wiredElsewhere;
    QList<std::weak_ptr<EmulatedVYRDevice>> m_candidates;
};

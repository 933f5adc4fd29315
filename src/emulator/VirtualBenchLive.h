#pragma once

#include "emulator/VirtualBenchEntry.h"

#include <QByteArray>
#include <QList>
#include <QMutex>
#include <QString>
#include <QWaitCondition>
#include <memory>
#include <thread>

class USBVirtualBus;
class USBVirtualChip;
class VirtualBench;

// Keeps a running bus in step with its folder's bench.json: a thread reads the file every
// PollMs and applies, device by device in file order, what changed of a device's "attached"
// (false unplugs the chip, true plugs it back in), its "fault", its model's "deviations" and a
// station's "faults". Other changes (identity, sizes, devices added or removed) take effect at
// the next start. A file that does not read as a bench changes nothing and is reported once.
// It never writes bench.json.
class VirtualBenchLive
{
public:
    static constexpr int PollMs = 200;

    // `bench` is what the bus was made from (VirtualBench::createBus), read from its folder.
    VirtualBenchLive(const VirtualBench& bench, const std::shared_ptr<USBVirtualBus>& pBus);
    ~VirtualBenchLive();
    VirtualBenchLive(const VirtualBenchLive&) = delete;
    VirtualBenchLive& operator=(const VirtualBenchLive&) = delete;

    // Reads bench.json now and applies what changed; false with `error` set when it does not
    // read as a bench.
    bool refresh(QString* error = nullptr);

private:
    void run();
    // Applies a new content of bench.json; why it was refused, empty when applied.
    QString applyLocked(const QByteArray& bytes);
    static void apply(const VirtualBenchEntry& before, const VirtualBenchEntry& now,
                      const std::shared_ptr<USBVirtualChip>& pChip);

    const QString m_path;
    const std::weak_ptr<USBVirtualBus> m_pBus;
    QMutex m_mutex;
    QWaitCondition m_wake;
    bool m_stopping = false;
    // As last applied.
    QList<VirtualBenchEntry> m_entries;
    QByteArray m_lastRead;
    // Why the last content read was refused; empty when it was applied.
    QString m_lastError;
    std::thread m_thread;
};

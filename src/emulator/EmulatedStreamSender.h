#pragma once

#include "usb/USBVirtualPort.h"

#include <QByteArray>
#include <condition_variable>
#include <mutex>
#include <thread>

// Sends a device's delayed stream packet from a thread of its own, once the device time the
// measurement takes has passed (EmulatedClock's speed-up applies). One packet at a time; a
// new one or cancel() replaces a packet not sent yet.
class EmulatedStreamSender
{
public:
    EmulatedStreamSender() = default;
    ~EmulatedStreamSender();
    EmulatedStreamSender(const EmulatedStreamSender&) = delete;
    EmulatedStreamSender& operator=(const EmulatedStreamSender&) = delete;

    void schedule(const USBVirtualPort& port, const QByteArray& bytes, double deviceSeconds);
    void cancel();
    // A packet is waiting to be sent.
    bool isPending() const;

private:
    void run();

    mutable std::mutex m_mutex;
    std::condition_variable m_changed;
    std::thread m_thread;
    bool m_stop = false;
    bool m_pending = false;
    USBVirtualPort m_port;
    QByteArray m_bytes;
    std::chrono::steady_clock::time_point m_due;
};

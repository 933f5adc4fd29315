#pragma once

#include "usb/USBVirtualPort.h"

#include <QByteArray>
#include <condition_variable>
#include <memory>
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
    // Shared with the thread: the last reference to the device can go with a packet the thread
    // delivers, so the sender may be destroyed on its own thread while that one still runs.
    struct State
    {
        std::mutex mutex;
        std::condition_variable changed;
        bool stop = false;
        bool pending = false;
        USBVirtualPort port;
        QByteArray bytes;
        std::chrono::steady_clock::time_point due;
    };

    static void run(const std::shared_ptr<State>& pState);

    std::shared_ptr<State> m_pState = std::make_shared<State>();
    std::thread m_thread;
};

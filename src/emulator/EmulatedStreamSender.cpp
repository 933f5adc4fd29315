#include "emulator/EmulatedStreamSender.h"

#include "emulator/EmulatedClock.h"

EmulatedStreamSender::~EmulatedStreamSender()
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_stop = true;
    }
    m_changed.notify_all();
    if (m_thread.joinable())
        m_thread.join();
}

void EmulatedStreamSender::schedule(const USBVirtualPort& port, const QByteArray& bytes, double deviceSeconds)
{
    const double realSeconds = qMax(0.0, deviceSeconds) / EmulatedClock::testSpeedUp();
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_port = port;
        m_bytes = bytes;
        m_pending = true;
        m_due = std::chrono::steady_clock::now() +
                std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                    std::chrono::duration<double>(realSeconds));
        if (!m_thread.joinable())
            m_thread = std::thread(&EmulatedStreamSender::run, this);
    }
    m_changed.notify_all();
}

void EmulatedStreamSender::cancel()
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_pending = false;
        m_bytes.clear();
    }
    m_changed.notify_all();
}

bool EmulatedStreamSender::isPending() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_pending;
}

void EmulatedStreamSender::run()
{
    std::unique_lock<std::mutex> lock(m_mutex);
    while (!m_stop) {
        if (!m_pending) {
            m_changed.wait(lock);
            continue;
        }
        if (m_changed.wait_until(lock, m_due) != std::cv_status::timeout)
            continue;
        if (!m_pending || std::chrono::steady_clock::now() < m_due)
            continue;
        const USBVirtualPort port = m_port;
        const QByteArray bytes = m_bytes;
        m_pending = false;
        m_bytes.clear();
        lock.unlock();
        port.send(bytes);
        lock.lock();
    }
}

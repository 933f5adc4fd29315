#include "emulator/EmulatedStreamSender.h"

#include "emulator/EmulatedClock.h"

EmulatedStreamSender::~EmulatedStreamSender()
{
    {
        std::lock_guard<std::mutex> lock(m_pState->mutex);
        m_pState->stop = true;
    }
    m_pState->changed.notify_all();
    if (!m_thread.joinable())
        return;
    // Destroyed by the thread's own delivery: it ends by itself, holding the state.
    if (m_thread.get_id() == std::this_thread::get_id())
        m_thread.detach();
    else
        m_thread.join();
}

void EmulatedStreamSender::schedule(const USBVirtualPort& port, const QByteArray& bytes, double deviceSeconds)
{
    const double realSeconds = qMax(0.0, deviceSeconds) / EmulatedClock::testSpeedUp();
    {
        std::lock_guard<std::mutex> lock(m_pState->mutex);
        m_pState->port = port;
        m_pState->bytes = bytes;
        m_pState->pending = true;
        m_pState->due = std::chrono::steady_clock::now() +
                        std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                            std::chrono::duration<double>(realSeconds));
        if (!m_thread.joinable())
            m_thread = std::thread(&EmulatedStreamSender::run, m_pState);
    }
    m_pState->changed.notify_all();
}

void EmulatedStreamSender::cancel()
{
    {
        std::lock_guard<std::mutex> lock(m_pState->mutex);
        m_pState->pending = false;
        m_pState->bytes.clear();
    }
    m_pState->changed.notify_all();
}

bool EmulatedStreamSender::isPending() const
{
    std::lock_guard<std::mutex> lock(m_pState->mutex);
    return m_pState->pending;
}

void EmulatedStreamSender::run(const std::shared_ptr<State>& pState)
{
    State& state = *pState;
    std::unique_lock<std::mutex> lock(state.mutex);
    while (!state.stop) {
        if (!state.pending) {
            state.changed.wait(lock);
            continue;
        }
        if (state.changed.wait_until(lock, state.due) != std::cv_status::timeout)
            continue;
        if (!state.pending || std::chrono::steady_clock::now() < state.due)
            continue;
        const USBVirtualPort port = state.port;
        const QByteArray bytes = state.bytes;
        state.pending = false;
        state.bytes.clear();
        lock.unlock();
        port.send(bytes);
        lock.lock();
    }
}

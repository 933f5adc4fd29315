#pragma once

#include <QElapsedTimer>
#include <atomic>

// How the emulated devices measure the time their work takes (an erase, a running program).
// A test that speeds the host's fixed waits up (Idler::setTestSpeedUp) sets the same factor
// here, so a device's work still ends before the host's wait for it ends, as it does at 1×.
class EmulatedClock
{
public:
    // Test hook, never used by product code: device time passes `factor` times faster.
    // 1 restores real time.
    static void setTestSpeedUp(int factor);
    static int testSpeedUp();

    // Starts counting now.
    EmulatedClock();
    void restart();
    // Milliseconds of device time since the start.
    qint64 elapsedMs() const;

private:
    QElapsedTimer m_timer;

    static std::atomic<int> s_speedUp;
};

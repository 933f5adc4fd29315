/*
 * Keeps one speed-up factor for the whole process, atomic so any thread may change or read it, and
 * scales each clock's real elapsed time by it.
 */
#include "emulator/EmulatedClock.h"

std::atomic<int> EmulatedClock::s_speedUp{1};

void EmulatedClock::setTestSpeedUp(int factor)
{
    // Zero and negative factors fall back to real time.
    s_speedUp = factor < 1 ? 1 : factor;
}

int EmulatedClock::testSpeedUp()
{
    return s_speedUp.load();
}

EmulatedClock::EmulatedClock()
{
    m_timer.start();
}

void EmulatedClock::restart()
{
    m_timer.restart();
}

qint64 EmulatedClock::elapsedMs() const
{
    // Nanoseconds keep the scaled time fine-grained at high speed-ups.
    return m_timer.nsecsElapsed() * s_speedUp.load() / 1000000;
}

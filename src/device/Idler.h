#pragma once

#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QThread>
#include <atomic>

// Every fixed wait of the program goes through here. A process-wide thread that does nothing
// but exist: waiting on it with a time-out is a precise sleep usable on any thread. Time-outs
// measured with Idler::elapsedMs follow the same clock, so a test that speeds time up shortens
// sleeps and time-outs alike.
class Idler : public QThread
{
public:
    ~Idler() override;

    // Blocks the calling thread for `ms` milliseconds (not at all for ms <= 0).
    static void sleep(int ms);
    // The same in microseconds.
    static void sleepUs(qint64 us);

    // Milliseconds (microseconds) elapsed on `timer`, in the time of the sleeps above.
    static qint64 elapsedMs(const QElapsedTimer& timer);
    static qint64 elapsedUs(const QElapsedTimer& timer);

    // Test hook, never used by product code: every sleep and every time-out measured with
    // elapsedMs passes `factor` times faster. 1 restores real time.
    static void setTestSpeedUp(int factor);

protected:
    void run() override;

private:
    Idler();
    static Idler* instance();
    static QDeadlineTimer deadlineIn(qint64 ns);

    std::atomic<bool> m_stop{false};

    static std::atomic<int> s_speedUp;
};

#include "device/Idler.h"

#include <QMutex>
#include <QMutexLocker>
#include <memory>

std::atomic<int> Idler::s_speedUp{1};

namespace {
const unsigned long StepMs = 50;
}

Idler::Idler() = default;

Idler::~Idler()
{
    m_stop = true;
    wait();
}

Idler* Idler::instance()
{
    static QMutex s_mutex;
    static std::unique_ptr<Idler> s_pIdler;
    QMutexLocker lock(&s_mutex);
    if (!s_pIdler) {
        s_pIdler.reset(new Idler);
        s_pIdler->start(QThread::InheritPriority);
    }
    return s_pIdler.get();
}

void Idler::run()
{
    while (!m_stop)
        QThread::msleep(StepMs);
}

void Idler::sleep(int ms)
{
    sleepUs(qint64(ms) * 1000);
}

void Idler::sleepUs(qint64 us)
{
    if (us <= 0)
        return;
    const qint64 ns = us * 1000 / s_speedUp.load();
    Idler* idler = instance();
    // The thread runs until the process ends, so the wait lasts until the deadline.
    if (!idler->wait(deadlineIn(ns)))
        return;
    // Only during process exit has the thread ended: fall back to a plain sleep.
    QThread::usleep(static_cast<unsigned long>(ns / 1000));
}

QDeadlineTimer Idler::deadlineIn(qint64 ns)
{
    QDeadlineTimer deadline(Qt::PreciseTimer);
    deadline.setPreciseRemainingTime(0, ns, Qt::PreciseTimer);
    return deadline;
}

qint64 Idler::elapsedMs(const QElapsedTimer& timer)
{
    return timer.elapsed() * s_speedUp.load();
}

qint64 Idler::elapsedUs(const QElapsedTimer& timer)
{
    return timer.nsecsElapsed() / 1000 * s_speedUp.load();
}

void Idler::setTestSpeedUp(int factor)
{
    s_speedUp = factor < 1 ? 1 : factor;
}

/*
 * Holds the process-wide backend in one mutex-guarded shared pointer and gives the default wait
 * behaviour.
 */
#include "usb/USBFtdiIDriver.h"

#include "usb/USBFtdiEmptyDriver.h"
#include "usb/USBFtdiStatus.h"

#include <QMutex>
#include <QMutexLocker>
#include <QThread>

namespace {
QMutex s_currentMutex;
std::shared_ptr<USBFtdiIDriver> s_pCurrent;
} // namespace

void USBFtdiIDriver::setCurrent(std::shared_ptr<USBFtdiIDriver> driver)
{
    QMutexLocker lock(&s_currentMutex);
    s_pCurrent = std::move(driver);
}

std::shared_ptr<USBFtdiIDriver> USBFtdiIDriver::current()
{
    QMutexLocker lock(&s_currentMutex);
    // The slot is filled on first use, so current() never answers null. After setCurrent(nullptr),
    // a fresh empty driver is created.
    if (!s_pCurrent)
        s_pCurrent = std::make_shared<USBFtdiEmptyDriver>();
    return s_pCurrent;
}

int USBFtdiIDriver::waitForData(USBFtdiHandle, quint32 timeoutMs)
{
    // Sleeps at most 1 ms; a timeout of 0 sleeps not at all.
    QThread::msleep(qMin<quint32>(timeoutMs, 1));
    return USBFtdiStatus::Ok;
}

int USBFtdiIDriver::interruptWait(USBFtdiHandle)
{
    return USBFtdiStatus::Ok;
}

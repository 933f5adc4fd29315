/*
 * Answers every driver operation with a fixed status and keeps no state. Enumeration succeeds with
 * zero rows, so the device layer sees an empty bus rather than an error. open fails for every
 * index. Every call that takes a handle answers InvalidHandle without looking at it, since no
 * handle is ever issued.
 */
#include "usb/USBFtdiEmptyDriver.h"

#include "usb/USBFtdiStatus.h"

int USBFtdiEmptyDriver::createDeviceInfoList(quint32& count)
{
    count = 0;
    return USBFtdiStatus::Ok;
}

// The rows buffer is never written. count becomes 0 whatever capacity the caller passed in.
int USBFtdiEmptyDriver::getDeviceInfoList(USBFtdiDeviceInfoNode*, quint32& count)
{
    count = 0;
    return USBFtdiStatus::Ok;
}

int USBFtdiEmptyDriver::open(int, USBFtdiHandle&)
{
    // Every index, 0 included, is past the end of the zero-row list; handle is left as the caller
    // set it.
    return USBFtdiStatus::DeviceNotFound;
}

int USBFtdiEmptyDriver::close(USBFtdiHandle)
{
    return USBFtdiStatus::InvalidHandle;
}

int USBFtdiEmptyDriver::getDeviceInfo(USBFtdiHandle, USBFtdiDeviceInfoNode&)
{
    return USBFtdiStatus::InvalidHandle;
}

int USBFtdiEmptyDriver::readProgramRecord(USBFtdiHandle, USBFtdiProgramRecord&)
{
    return USBFtdiStatus::InvalidHandle;
}

int USBFtdiEmptyDriver::programRecord(USBFtdiHandle, const USBFtdiProgramRecord&)
{
    return USBFtdiStatus::InvalidHandle;
}

int USBFtdiEmptyDriver::readXSeriesEeprom(USBFtdiHandle, USBFtdiXSeriesBlock&, USBFtdiEepromStrings&)
{
    return USBFtdiStatus::InvalidHandle;
}

int USBFtdiEmptyDriver::writeXSeriesEeprom(USBFtdiHandle, const USBFtdiXSeriesBlock&,
                                           const USBFtdiEepromStrings&)
{
    return USBFtdiStatus::InvalidHandle;
}

int USBFtdiEmptyDriver::resetDevice(USBFtdiHandle)
{
    return USBFtdiStatus::InvalidHandle;
}

int USBFtdiEmptyDriver::cyclePort(USBFtdiHandle)
{
    return USBFtdiStatus::InvalidHandle;
}

int USBFtdiEmptyDriver::setBaudRate(USBFtdiHandle, quint32)
{
    return USBFtdiStatus::InvalidHandle;
}

int USBFtdiEmptyDriver::setDataCharacteristics(USBFtdiHandle, quint8, quint8, quint8)
{
    return USBFtdiStatus::InvalidHandle;
}

int USBFtdiEmptyDriver::setFlowControl(USBFtdiHandle, quint16, quint8, quint8)
{
    return USBFtdiStatus::InvalidHandle;
}

int USBFtdiEmptyDriver::setLatencyTimer(USBFtdiHandle, quint8)
{
    return USBFtdiStatus::InvalidHandle;
}

int USBFtdiEmptyDriver::setBitMode(USBFtdiHandle, quint8, quint8)
{
    return USBFtdiStatus::InvalidHandle;
}

int USBFtdiEmptyDriver::setUsbParameters(USBFtdiHandle, quint32, quint32)
{
    return USBFtdiStatus::InvalidHandle;
}

int USBFtdiEmptyDriver::setTimeouts(USBFtdiHandle, quint32, quint32)
{
    return USBFtdiStatus::InvalidHandle;
}

int USBFtdiEmptyDriver::purge(USBFtdiHandle, quint32)
{
    return USBFtdiStatus::InvalidHandle;
}

int USBFtdiEmptyDriver::getQueueStatus(USBFtdiHandle, quint32&)
{
    return USBFtdiStatus::InvalidHandle;
}

// The three counts are not written, so a caller must check the status before reading them.
int USBFtdiEmptyDriver::getStatus(USBFtdiHandle, quint32&, quint32&, quint32&)
{
    return USBFtdiStatus::InvalidHandle;
}

// bytesRead is not written here; only the status tells the caller that nothing arrived.
int USBFtdiEmptyDriver::read(USBFtdiHandle, char*, quint32, quint32&)
{
    return USBFtdiStatus::InvalidHandle;
}

// bytesWritten is likewise left as the caller set it.
int USBFtdiEmptyDriver::write(USBFtdiHandle, const char*, quint32, quint32&)
{
    return USBFtdiStatus::InvalidHandle;
}

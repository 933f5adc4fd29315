/*
 * Implements the result value: construction, mapping a driver status to a result, display text and
 * field-wise equality.
 */
#include "device/DeviceResult.h"

#include "usb/USBFtdiStatus.h"

DeviceResult::DeviceResult(const QString& message, int severity, int source, int nativeCode)
    : m_severity(severity)
    , m_source(source)
    , m_nativeCode(nativeCode)
    , m_message(message)
{
}

// The driver's status text is kept even for status 0, but text() shows "Success" for it instead.
DeviceResult DeviceResult::fromDriverStatus(int status)
{
    return DeviceResult(USBFtdiStatus::text(status), status == 0 ? Success : Error, DriverSource, status);
}

QString DeviceResult::text() const
{
    return m_severity == Success ? QStringLiteral("Success") : m_message;
}

// All four fields count, so two errors with the same message but a different source or native code
// are unequal.
bool DeviceResult::operator==(const DeviceResult& other) const
{
    return m_severity == other.m_severity && m_source == other.m_source &&
           m_nativeCode == other.m_nativeCode && m_message == other.m_message;
}

/*
 * Holds the identity fields every attached device shares; socket handling and EEPROM writes are
 * left to subclasses.
 */
#include "device/Device.h"

Device::Device(quint32 deviceId, const QString& serialNumber, const QString& description)
    : m_deviceId(deviceId)
    , m_serialNumber(serialNumber)
    , m_description(description)
{
}

void Device::setBootloaderVersion(int majorVersion, int minorVersion)
{
    m_bootloaderVersion = qMakePair(majorVersion, minorVersion);
}

// The bootloader version is left out, so storing it never makes a device list see a changed
// device.
bool Device::operator==(const Device& other) const
{
    return m_deviceId == other.m_deviceId && m_serialNumber == other.m_serialNumber &&
           m_description == other.m_description;
}

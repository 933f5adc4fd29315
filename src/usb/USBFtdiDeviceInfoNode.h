#pragma once

#include "usb/USBFtdiText.h"

#include <QString>
#include <QtGlobal>

// One row of the driver's device-information list, laid out as the driver returns it: 100
// bytes. Also the answer of the per-handle device-information call (type, id, serial,
// description; the other fields are then unused).
struct USBFtdiDeviceInfoNode
{
    static constexpr int SerialSize = 16;
    static constexpr int DescriptionSize = 64;
    // Bit 0 of `flags`: the interface is open.
    static constexpr quint32 OpenedFlag = 0x1;

    quint32 flags = 0;
    quint32 type = 0;
    // Vendor id << 16 | product id; 0 when another process holds the interface.
    quint32 id = 0;
    quint32 locationId = 0;
    char serialNumber[SerialSize] = {};
    char description[DescriptionSize] = {};
    quint32 handle = 0;

    QString serialText() const { return USBFtdiText::fromBuffer(serialNumber, SerialSize); }
    QString descriptionText() const { return USBFtdiText::fromBuffer(description, DescriptionSize); }
    void setSerialText(const QString& text)
    {
        USBFtdiText::toBuffer(serialNumber, SerialSize, text, SerialSize - 1);
    }
    void setDescriptionText(const QString& text)
    {
        USBFtdiText::toBuffer(description, DescriptionSize, text, DescriptionSize - 1);
    }
};

static_assert(sizeof(USBFtdiDeviceInfoNode) == 100, "a device-information row is 100 bytes");

#pragma once

#include "usb/USBFtdiDeviceInfoNode.h"
#include "usb/USBFtdiProgramRecord.h"
#include "usb/USBFtdiXSeriesBlock.h"

#include <QMutex>
#include <QString>
#include <QVector>
#include <functional>
#include <memory>

class USBVirtualIDeviceHandler;
class USBVirtualInterface;

// A virtual FTDI chip of type 5, 6, 8 or 9 with its identity and configuration EEPROM. Type 6
// has two interfaces, "A" (index 0) and "B" (index 1), each with its own list row: serial and
// description carry the channel letter, and the location ids differ in the low 4 bits only.
// The other types have one interface.
//
// The EEPROM starts programmed with the chip's identity; an EEPROM write changes the identity
// that the next enumeration reports, as a re-plugged real chip would.
class USBVirtualChip
{
public:
    USBVirtualChip(quint32 type, const QString& serial, const QString& description, quint32 locationId,
                   quint32 deviceId = 0);
    USBVirtualChip(const USBVirtualChip&) = delete;
    USBVirtualChip& operator=(const USBVirtualChip&) = delete;

    // The usual device id of a chip type: vendor 0x0403 and the type's product id.
    static quint32 defaultDeviceId(quint32 type);

    quint32 type() const { return m_type; }
    quint32 deviceId() const { return m_deviceId; }
    quint32 locationId() const { return m_locationId; }
    QString serial() const;
    QString description() const;

    int interfaceCount() const { return m_interfaces.size(); }
    std::shared_ptr<USBVirtualInterface> interface(int index) const;
    // Shortcut for interface(index)->setHandler(pHandler).
    void setHandler(int index, std::shared_ptr<USBVirtualIDeviceHandler> pHandler);
    // The list row of an interface (flags, type, id, location, serial, description).
    USBFtdiDeviceInfoNode row(int index) const;

    bool isPlugged() const;
    // Unplugs or re-plugs every interface.
    void setPlugged(bool plugged);

    // --- EEPROM ---
    void setEepromBlank(bool blank);
    bool isEepromBlank() const;
    USBFtdiProgramRecord programRecordContents() const;
    USBFtdiXSeriesBlock xSeriesBlockContents() const;
    USBFtdiEepromStrings xSeriesStringsContents() const;
    // Called (without lock) after every successful EEPROM write, e.g. to persist the bench.
    void setEepromObserver(std::function<void()> observer);

    // Driver semantics: NotSupported for the wrong chip type, InvalidParameter for a record
    // with wrong signatures or version, EepromNotProgrammed for reads of a blank EEPROM.
    int readProgramRecord(USBFtdiProgramRecord& record) const;
    int programRecord(const USBFtdiProgramRecord& record);
    int readXSeries(USBFtdiXSeriesBlock& block, USBFtdiEepromStrings& strings) const;
    int writeXSeries(const USBFtdiXSeriesBlock& block, const USBFtdiEepromStrings& strings);

private:
    void initialiseEeprom();
    int checkRecord(const USBFtdiProgramRecord& record) const;
    void eepromWritten(const USBFtdiEepromStrings& strings);

    const quint32 m_type;
    const quint32 m_deviceId;
    const quint32 m_locationId;
    QVector<std::shared_ptr<USBVirtualInterface>> m_interfaces;

    mutable QMutex m_mutex;
    QString m_serial;
    QString m_description;
    bool m_eepromBlank = false;
    USBFtdiProgramRecord m_record;
    USBFtdiXSeriesBlock m_xBlock;
    USBFtdiEepromStrings m_xStrings;
    std::function<void()> m_eepromObserver;
};

#pragma once

#include <QByteArray>
#include <QtGlobal>

// The low-level programming steps of a VYR device, called by the program table formatters.
// Every operation throws a failed DeviceResult when the device is not connected ("Device is not
// connected") or when one of its requests fails; none returns a status.
class VYRICommunicator
{
public:
    virtual ~VYRICommunicator() = default;

    virtual void enterProgrammingMode() = 0;
    virtual void leaveProgrammingMode() = 0;
    // The device's flash page size in bytes.
    virtual quint16 getPageSize() = 0;
    virtual void clearSession() = 0;
    // Selects the page and returns its 256 bytes.
    virtual QByteArray readPage(quint16 page) = 0;
    // Erases the whole program table (fixed-entry devices).
    virtual void deleteTable() = 0;
    // Selects the sector, then erases it.
    virtual void deleteSector(quint8 sector) = 0;
    // Selects the page, loads its data, then writes it.
    virtual void programPage(quint16 page, const QByteArray& data) = 0;
};

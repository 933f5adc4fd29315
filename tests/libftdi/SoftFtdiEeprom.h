#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>
#include <array>

// Factory EEPROM images of the software FTDI chips, laid out from the chips' data sheets
// independently of the backend's own EEPROM code, so that each side checks the other. Also
// the chip side's reading of the string descriptors it reports at enumeration.
class SoftFtdiEeprom
{
public:
    struct Identity
    {
        QString manufacturer = QStringLiteral("FTDI");
        QString product = QStringLiteral("Lumen device");
        QString serial;
        quint16 maxPowerMa = 100;
        bool selfPowered = false;
    };

    // R series (5): CBUS functions, one nibble per pin.
    static constexpr std::array<quint8, 5> RSeriesCbus = {3, 2, 0, 1, 5};
    // X series (9): CBUS0..3 of normal operation and the battery-charge-detect bits
    // (enable, force power enable, deactivate sleep) in byte 0.
    static constexpr std::array<quint8, 4> XSeriesCbus = {0x0E, 0x04, 0x05, 0x04};
    static constexpr quint8 XSeriesChargeDetect = 0x05;
    static constexpr quint8 XSeriesVcpDriver = 0x80;
    static constexpr quint8 XSeriesDrive = 0x21;    // CBUS 12 mA, data bus 8 mA
    static constexpr quint8 XSeriesUserByte = 0x5A; // at 0x24, inside the factory area

    static int sizeOf(quint32 chipType);
    static QByteArray factoryImage(quint32 chipType, quint16 productId, quint16 releaseNumber,
                                   const Identity& identity);
    static QByteArray blank(quint32 chipType) { return QByteArray(sizeOf(chipType), char(0xFF)); }

    // The checksum as the chips compute it; the X series skips its factory words 0x12-0x3F.
    static quint16 checksum(const QByteArray& image, quint32 chipType);
    static void seal(QByteArray& image, quint32 chipType);
    static bool sealed(const QByteArray& image, quint32 chipType);

    // The string in descriptor slot 0 (manufacturer), 1 (product) or 2 (serial); empty when
    // the image does not hold a sound descriptor there.
    static QString string(const QByteArray& image, int slot);
};

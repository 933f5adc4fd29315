#pragma once

#include <QByteArray>
#include <QDate>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QVector>

// What an emulated device knows about itself, read from the model object of its bench entry:
//   "kind"            "vyr" or "teststation"
//   "firmware"        "major.minor", e.g. "1.2"
//   "infoLayout"      information page layout written into the page (1 or 2; others for tests)
//   "pageSize"        bytes per page, as GetBootloaderInfo reports it
//   "extendedInfo"    GetBootloaderInfo answers 4 bytes (0xFF, size, flags) instead of 2
//   "bootloaderText"  free text of the information page
//   "manufactureDate" ISO date
//   "infoSerial"      serial text of the information page (default: the chip's serial)
//   "product", "revision"  numbers of the page (default: from the serial text)
//   "extraNumber", "records"  layout 2 only: a number and [{"name", "numbers": [4 ints]}]
//   "pageTrailer"     hex of the two bytes after each page read (default "ffff")
//   "memorySize"      bytes of device memory
// Missing keys take the defaults below; the writer writes every key.
struct EmulatedDeviceConfig
{
    struct Record
    {
        QString name;
        QVector<int> numbers;
    };

    QString kind = QStringLiteral("vyr");
    QString infoSerial;
    int productNumber = 0;
    int revisionNumber = 0;
    int firmwareMajor = 1;
    int firmwareMinor = 0;
    int infoLayout = 1;
    int pageSize = 256;
    bool extendedInfo = false;
    QString bootloaderText;
    QDate manufactureDate{2020, 1, 1};
    int extraNumber = 0;
    QList<Record> records;
    QByteArray pageTrailer = QByteArray(2, '\xFF');
    int memorySize = 128 * 1024;

    static EmulatedDeviceConfig fromJson(const QJsonObject& model, const QString& chipSerial);
    QJsonObject toJson() const;

    // Product and revision numbers from characters 4-6 and 7-8 of a "ZV..." serial text.
    static bool productFromSerial(const QString& serial, int& product, int& revision);
};

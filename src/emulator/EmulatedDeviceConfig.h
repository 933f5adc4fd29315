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
//   "memorySize"      bytes of device memory (flash; default: 256 sectors of 256 pages)
//   "uiMemorySize"    bytes of the memory holding the UI table (VYR devices)
//   "uiEraseMs"       how long erasing the UI table takes (default: 2000 on VYR-D HW2, else 8000)
//   "tableEraseMs"    how long erasing the whole program table takes
//   "deviations"      how a device under test departs from a healthy one
//                     (EmulatedDutDeviations); "faults" how a test station misbehaves and
//                     "fixture" the serial number of the device wired to it
//                     (EmulatedStationConfig). Kept as given.
// Missing keys take the defaults below; the writer writes every key. The erase times stay
// below the host's fixed waits after the erase commands (3 s on VYR-D HW2, else 10 s).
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
    int memorySize = FlashSectors * PagesPerSector * 256;
    int uiMemorySize = 2 * 1024 * 1024;
    int uiEraseMs = 8000;
    int tableEraseMs = 8000;
    QJsonObject deviations;
    QJsonObject faults;
    QString fixture;

    static constexpr int FlashSectors = 256;
    static constexpr int PagesPerSector = 256;
    // Memory sizes are capped here; memory is held only as far as it is written.
    static constexpr int MaximumMemory = 64 * 1024 * 1024;
    static constexpr int MaximumEraseMs = 600000;

    static EmulatedDeviceConfig fromJson(const QJsonObject& model, const QString& chipSerial);
    QJsonObject toJson() const;

    // Product and revision numbers from characters 4-6 and 7-8 of a "ZV..." serial text.
    static bool productFromSerial(const QString& serial, int& product, int& revision);
};

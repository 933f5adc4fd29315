#pragma once

#include "device/FirmwareVersion.h"

#include <QDate>
#include <QList>
#include <QPair>
#include <QString>
#include <QVector>

// What the bootloader service keeps of a device's information page. An empty record (all
// numbers 0, texts empty, not capable) stands for a page of unknown form.
struct BootloaderDeviceInfo
{
    // One entry of the record list of layout 2.
    struct Record
    {
        QString name;
        QVector<int> numbers;

        bool operator==(const Record& other) const { return name == other.name && numbers == other.numbers; }
    };

    bool capable = false;
    // 1 for a parsed page, 0 for the empty record.
    int layoutFlag = 0;
    // The page's layout version (1 or 2).
    int layoutVersion = 0;
    QPair<int, int> productKey{0, 0};
    QString text;
    QString serialText;
    FirmwareVersion firmwareVersion;
    int year = 0;
    int month = 0;
    int day = 0;
    int extraNumber = 0;
    QList<Record> records;

    QDate manufactureDate() const { return QDate(year, month, day); }
};

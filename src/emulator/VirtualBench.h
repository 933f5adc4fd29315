#pragma once

#include "emulator/VirtualBenchEntry.h"

#include <QJsonDocument>
#include <QList>
#include <QString>
#include <memory>

class USBVirtualBus;
class USBVirtualChip;

// A set of emulated devices for the virtual bus. The default bench holds one device of each
// VYR model (single-channel chips of types 5, 8 and 9 on boards A, B, C and D), the test
// station on a dual-channel type-6 chip, and one chip whose serial number lacks the "ZV"
// prefix (never listed by the program).
//
// A bench directory keeps "bench.json" (created with the default bench when missing) and the
// device models' memory files, so that what one run writes into a device the next run reads
// back. A USB identity written into a chip's EEPROM is saved into bench.json as well, into the
// file as it is then (an edit made meanwhile stays); nothing else is written back.
class VirtualBench
{
public:
    static constexpr const char* FileName = "bench.json";

    static VirtualBench defaultBench();
    // Reads DIR/bench.json, creating DIR and writing the default bench there first when the
    // file is missing. False with `error` set when it cannot be read or written.
    static bool openDirectory(const QString& directory, VirtualBench& bench, QString* error);

    QString directory() const { return m_directory; }
    QList<VirtualBenchEntry> entries() const { return m_entries; }
    void setEntries(const QList<VirtualBenchEntry>& entries) { m_entries = entries; }
    // "linkModel": true in bench.json times every link as a real one (USBVirtualLinkModel).
    bool linkModel() const { return m_linkModel; }
    void setLinkModel(bool enabled) { m_linkModel = enabled; }

    QJsonDocument toJson() const;
    static bool fromJson(const QByteArray& json, VirtualBench& bench, QString* error);
    // Writes bench.json into the directory (through QSaveFile).
    bool save(QString* error) const;

    // A new bus with one chip per entry; the registered model factories attach the devices.
    std::shared_ptr<USBVirtualBus> createBus() const;

private:
    // Reads DIR/bench.json as it is.
    static bool readFile(const QString& directory, VirtualBench& bench, QString* error);
    static void saveIdentity(const QString& directory, int index, const USBVirtualChip& chip);

    QString m_directory;
    QList<VirtualBenchEntry> m_entries;
    bool m_linkModel = false;
};

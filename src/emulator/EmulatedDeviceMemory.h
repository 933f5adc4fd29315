#pragma once

#include <QByteArray>
#include <QMutex>
#include <QString>

// A device's memory as one byte array of whole pages, erased state 0xFF. A bench directory
// keeps it as a plain binary file, so what one run writes the next run reads back.
// Thread-safe: the host's I/O thread drives the device while tests inspect it.
class EmulatedDeviceMemory
{
public:
    EmulatedDeviceMemory(int size, int pageSize);

    int size() const;
    int pageSize() const;
    int pageCount() const;

    // pageSize bytes; empty for a page outside the memory.
    QByteArray page(int index) const;
    // Writes data (at most one page) at the start of the page; false outside the memory.
    bool writePage(int index, const QByteArray& data);
    // Sets a range to 0xFF; false when it leaves the memory.
    bool erase(int offset, int length);

    QByteArray contents() const;
    // Keeps the size: shorter contents are padded with 0xFF, longer ones cut.
    void setContents(const QByteArray& contents);

    // False (contents unchanged) when the file cannot be read.
    bool load(const QString& path);
    // Atomic: a failed write leaves the old file.
    bool save(const QString& path) const;

    // Where a bench keeps this memory (empty: nowhere); save() there after changing it.
    void setFilePath(const QString& path);
    QString filePath() const;

private:
    mutable QMutex m_mutex;
    QByteArray m_bytes;
    int m_pageSize;
    QString m_filePath;
};

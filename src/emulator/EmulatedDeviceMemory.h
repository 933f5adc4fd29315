#pragma once

#include <QByteArray>
#include <QList>
#include <QMutex>
#include <QPair>
#include <QString>

// A device's memory of whole pages, erased state 0xFF. Only the part up to the highest byte
// ever written (the high-water mark) is held, so a large flash costs what it holds. A bench
// directory keeps the memory as a plain binary file of that held part: what one run writes the
// next run reads back, everything beyond the file's end reads as erased, and the file can be
// inspected and compared.
//
// Two ways to write: writePage and setContents put bytes in place as a production line or a
// test would; program and erase behave as flash does (programming only clears bits) and mark
// the memory modified, for saveIfModified.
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

    // `length` bytes from `offset`; empty when the range leaves the memory.
    QByteArray read(qint64 offset, int length) const;
    // Flash programming: each byte becomes old AND new. False (nothing changed) when the range
    // leaves the memory.
    bool program(qint64 offset, const QByteArray& data);
    // Sets a range to 0xFF; false when it leaves the memory.
    bool erase(qint64 offset, qint64 length);

    QByteArray contents() const;
    // Keeps the size: shorter contents read as erased beyond their end, longer ones are cut.
    void setContents(const QByteArray& contents);
    // How many bytes from the start the memory holds; everything after them is erased.
    int heldSize() const;

    // False (contents unchanged) when the file cannot be read.
    bool load(const QString& path);
    // Takes the file as this memory's file path and reads it when the memory is first used, so
    // that a bench of many devices reads only those a command talks to. Pages written before
    // that (the information page a device writes when it is built) stay written over it.
    void loadOnFirstUse(const QString& path);
    // Atomic: a failed write leaves the old file.
    bool save(const QString& path) const;

    // Where a bench keeps this memory (empty: nowhere).
    void setFilePath(const QString& path);
    QString filePath() const;
    // Programmed or erased since the last saveIfModified.
    bool isModified() const;
    // Saves into the file path when there is one and the memory was modified; false when that
    // write failed (the memory stays modified).
    bool saveIfModified();

private:
    static bool inRange(qint64 offset, qint64 length, int size);
    static bool writeFile(const QString& path, const QByteArray& bytes);
    static int erasedTailStart(const QByteArray& bytes);
    void loadIfPending() const;
    void setContentsLocked(const QByteArray& contents);
    void writePageLocked(int index, const QByteArray& bytes);
    QByteArray readLocked(int offset, int length) const;
    void holdUpTo(int end);

    mutable QMutex m_mutex;
    // The memory's first bytes, up to the high-water mark; everything after them is erased.
    mutable QByteArray m_bytes;
    int m_size;
    int m_pageSize;
    QString m_filePath;
    // A file still to be read at first use, and the pages written before it was.
    mutable QString m_pendingLoad;
    mutable QList<QPair<int, QByteArray>> m_pagesBeforeLoad;
    // Flash operations so far, and how many of them the file holds.
    quint64 m_changes = 0;
    quint64 m_savedChanges = 0;
};

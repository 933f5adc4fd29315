/*
 * Models a flash memory that stores only its written prefix, reading everything past it as 0xFF.
 * Every public method takes the mutex and then calls the locked helpers. A file named by
 * loadOnFirstUse is read lazily by whichever locked operation comes first; pages written before
 * then are queued and replayed over it. program and erase count changes, and saveIfModified
 * compares that count with the count last written, writing the file outside the lock.
 */
#include "emulator/EmulatedDeviceMemory.h"

#include <QFile>
#include <QMutexLocker>
#include <QSaveFile>
#include <cstring>

namespace {
// Erased bytes are compared a block at a time: a file of a large, mostly erased flash (as
// older benches wrote them) is trimmed without looking at each byte on its own.
constexpr int ErasedBlockSize = 4096;
// One static block of 0xFF bytes, built once, shared by every comparison.
const char* erasedBlock()
{
    static const QByteArray s_block(ErasedBlockSize, '\xFF');
    return s_block.constData();
}
} // namespace

// A page size of 0 or less falls back to 256.
EmulatedDeviceMemory::EmulatedDeviceMemory(int size, int pageSize)
    : m_pageSize(pageSize > 0 ? pageSize : 256)
{
    // Size rounds up to whole pages: 1000 bytes at 256 per page give 4 pages, 1024 bytes. A
    // negative size gives 0, and the result is capped at the largest page multiple that fits an
    // int.
    const qint64 pages = (qMax<qint64>(size, 0) + m_pageSize - 1) / m_pageSize;
    m_size = static_cast<int>(qMin<qint64>(pages * m_pageSize, 0x7FFFFFFF / m_pageSize * m_pageSize));
}

int EmulatedDeviceMemory::size() const
{
    return m_size;
}

int EmulatedDeviceMemory::pageSize() const
{
    return m_pageSize;
}

int EmulatedDeviceMemory::pageCount() const
{
    return m_size / m_pageSize;
}

bool EmulatedDeviceMemory::inRange(qint64 offset, qint64 length, int size)
{
    // The 64-bit arithmetic keeps offset + length from overflowing before the comparison.
    return offset >= 0 && length >= 0 && offset + length <= size;
}

// Example: 10000 bytes whose first 100 are data. The block loop drops 4096 twice, reaching 1808,
// then the byte loop walks back to 100.
int EmulatedDeviceMemory::erasedTailStart(const QByteArray& bytes)
{
    int end = bytes.size();
    while (end >= ErasedBlockSize &&
           std::memcmp(bytes.constData() + end - ErasedBlockSize, erasedBlock(), ErasedBlockSize) == 0)
        end -= ErasedBlockSize;
    while (end > 0 && bytes.at(end - 1) == '\xFF')
        --end;
    return end;
}

// Caller holds m_mutex.
void EmulatedDeviceMemory::loadIfPending() const
{
    if (m_pendingLoad.isEmpty())
        return;
    QFile file(m_pendingLoad);
    // Cleared before opening, so a file that fails to open is not tried again and the memory stays
    // erased apart from the queued pages.
    m_pendingLoad.clear();
    // Reading the file changes nothing a caller can see, so readers may do it.
    auto* self = const_cast<EmulatedDeviceMemory*>(this);
    if (file.open(QIODevice::ReadOnly))
        self->setContentsLocked(file.read(m_size));
    for (const auto& page : qAsConst(m_pagesBeforeLoad))
        self->writePageLocked(page.first, page.second);
    m_pagesBeforeLoad.clear();
}

QByteArray EmulatedDeviceMemory::readLocked(int offset, int length) const
{
    loadIfPending();
    // Bytes past the held part are appended as 0xFF, so every read returns exactly `length` bytes.
    QByteArray bytes = offset < m_bytes.size() ? m_bytes.mid(offset, length) : QByteArray();
    bytes.append(QByteArray(length - bytes.size(), '\xFF'));
    return bytes;
}

void EmulatedDeviceMemory::holdUpTo(int end)
{
    // Growth fills with 0xFF, so the new bytes still read as erased.
    if (m_bytes.size() < end)
        m_bytes.append(QByteArray(end - m_bytes.size(), '\xFF'));
}

QByteArray EmulatedDeviceMemory::page(int index) const
{
    QMutexLocker lock(&m_mutex);
    // Multiplied in 64 bits so a large index cannot wrap around into range.
    if (!inRange(qint64(index) * m_pageSize, m_pageSize, m_size))
        return QByteArray();
    return readLocked(index * m_pageSize, m_pageSize);
}

bool EmulatedDeviceMemory::writePage(int index, const QByteArray& data)
{
    QMutexLocker lock(&m_mutex);
    if (!inRange(qint64(index) * m_pageSize, m_pageSize, m_size))
        return false;
    const QByteArray bytes = data.left(m_pageSize);
    // While a file is pending, the page is queued rather than written, so the file read later
    // cannot overwrite it. Unlike program and erase, this does not count as a change.
    if (m_pendingLoad.isEmpty())
        writePageLocked(index, bytes);
    else
        m_pagesBeforeLoad.append({index, bytes});
    return true;
}

void EmulatedDeviceMemory::writePageLocked(int index, const QByteArray& bytes)
{
    // Caller holds m_mutex and has checked the range.
    holdUpTo(index * m_pageSize + bytes.size());
    m_bytes.replace(index * m_pageSize, bytes.size(), bytes);
}

QByteArray EmulatedDeviceMemory::read(qint64 offset, int length) const
{
    QMutexLocker lock(&m_mutex);
    if (!inRange(offset, length, m_size))
        return QByteArray();
    return readLocked(static_cast<int>(offset), length);
}

bool EmulatedDeviceMemory::program(qint64 offset, const QByteArray& data)
{
    QMutexLocker lock(&m_mutex);
    if (!inRange(offset, data.size(), m_size))
        return false;
    loadIfPending();
    holdUpTo(static_cast<int>(offset) + data.size());
    char* bytes = m_bytes.data() + offset;
    for (int i = 0; i < data.size(); ++i)
        bytes[i] = static_cast<char>(bytes[i] & data.at(i));
    ++m_changes;
    return true;
}

bool EmulatedDeviceMemory::erase(qint64 offset, qint64 length)
{
    QMutexLocker lock(&m_mutex);
    if (!inRange(offset, length, m_size))
        return false;
    loadIfPending();
    const int start = static_cast<int>(offset);
    // An erase that starts at or past the held part stores nothing new but still counts as a
    // change. Example: with 1000 bytes held, erase(512, 1024) truncates to 512.
    if (start < m_bytes.size()) {
        // An erase reaching the high-water mark lowers it to the erase's start.
        if (offset + length >= m_bytes.size())
            m_bytes.truncate(start);
        else
            m_bytes.replace(start, int(length), QByteArray(int(length), '\xFF'));
    }
    ++m_changes;
    return true;
}

QByteArray EmulatedDeviceMemory::contents() const
{
    QMutexLocker lock(&m_mutex);
    return readLocked(0, m_size);
}

void EmulatedDeviceMemory::setContents(const QByteArray& contents)
{
    QMutexLocker lock(&m_mutex);
    // New contents replace whatever a file still to be read would have brought.
    m_pendingLoad.clear();
    m_pagesBeforeLoad.clear();
    setContentsLocked(contents);
}

void EmulatedDeviceMemory::setContentsLocked(const QByteArray& contents)
{
    // Trimming the erased tail keeps the held part as short as the data allows; setting contents
    // counts as no change.
    m_bytes = contents.left(m_size);
    m_bytes.truncate(erasedTailStart(m_bytes));
}

int EmulatedDeviceMemory::heldSize() const
{
    QMutexLocker lock(&m_mutex);
    loadIfPending();
    return m_bytes.size();
}

bool EmulatedDeviceMemory::load(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    // Reads at most the memory's size; the file path and change count are left as they were.
    setContents(file.read(size()));
    return true;
}

void EmulatedDeviceMemory::loadOnFirstUse(const QString& path)
{
    QMutexLocker lock(&m_mutex);
    m_filePath = path;
    // Nothing is read or checked here; the first locked operation reads the file.
    m_pendingLoad = path;
}

bool EmulatedDeviceMemory::save(const QString& path) const
{
    QByteArray bytes;
    {
        QMutexLocker lock(&m_mutex);
        // Saving to a given path does not update the saved count, so isModified is unaffected.
        loadIfPending();
        bytes = m_bytes;
    }
    return writeFile(path, bytes);
}

bool EmulatedDeviceMemory::writeFile(const QString& path, const QByteArray& bytes)
{
    // QSaveFile writes a temporary file and replaces the target only on commit; a short write is
    // cancelled, leaving the old file as it was.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    if (file.write(bytes) != bytes.size()) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

void EmulatedDeviceMemory::setFilePath(const QString& path)
{
    QMutexLocker lock(&m_mutex);
    m_filePath = path;
}

QString EmulatedDeviceMemory::filePath() const
{
    QMutexLocker lock(&m_mutex);
    return m_filePath;
}

bool EmulatedDeviceMemory::isModified() const
{
    QMutexLocker lock(&m_mutex);
    return m_changes != m_savedChanges;
}

bool EmulatedDeviceMemory::saveIfModified()
{
    QString path;
    QByteArray bytes;
    quint64 changes = 0;
    {
        QMutexLocker lock(&m_mutex);
        // No file path or no changes since the last save: nothing to write, which counts as
        // success.
        if (m_filePath.isEmpty() || m_changes == m_savedChanges)
            return true;
        path = m_filePath;
        // Implicitly shared: the copy costs nothing unless the memory changes while it is written.
        bytes = m_bytes;
        changes = m_changes;
    }
    if (!writeFile(path, bytes))
        return false;
    // A change made while the file was written stays unsaved.
    QMutexLocker lock(&m_mutex);
    // qMax keeps a save that finishes later with an older snapshot from lowering the count.
    m_savedChanges = qMax(m_savedChanges, changes);
    return true;
}

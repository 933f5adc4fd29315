#include "emulator/EmulatedDeviceMemory.h"

#include <QFile>
#include <QMutexLocker>
#include <QSaveFile>

EmulatedDeviceMemory::EmulatedDeviceMemory(int size, int pageSize)
    : m_pageSize(pageSize > 0 ? pageSize : 256)
{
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
    return offset >= 0 && length >= 0 && offset + length <= size;
}

QByteArray EmulatedDeviceMemory::readLocked(int offset, int length) const
{
    QByteArray bytes = offset < m_bytes.size() ? m_bytes.mid(offset, length) : QByteArray();
    bytes.append(QByteArray(length - bytes.size(), '\xFF'));
    return bytes;
}

void EmulatedDeviceMemory::holdUpTo(int end)
{
    if (m_bytes.size() < end)
        m_bytes.append(QByteArray(end - m_bytes.size(), '\xFF'));
}

void EmulatedDeviceMemory::dropErasedTail()
{
    int end = m_bytes.size();
    while (end > 0 && m_bytes.at(end - 1) == '\xFF')
        --end;
    m_bytes.truncate(end);
}

QByteArray EmulatedDeviceMemory::page(int index) const
{
    QMutexLocker lock(&m_mutex);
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
    holdUpTo(index * m_pageSize + bytes.size());
    m_bytes.replace(index * m_pageSize, bytes.size(), bytes);
    return true;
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
    const int start = static_cast<int>(offset);
    const int held = static_cast<int>(qMin<qint64>(offset + length, m_bytes.size())) - start;
    if (held > 0)
        m_bytes.replace(start, held, QByteArray(held, '\xFF'));
    dropErasedTail();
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
    m_bytes = contents.left(m_size);
    dropErasedTail();
}

bool EmulatedDeviceMemory::load(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    setContents(file.read(size()));
    return true;
}

bool EmulatedDeviceMemory::save(const QString& path) const
{
    return writeFile(path, contents());
}

bool EmulatedDeviceMemory::writeFile(const QString& path, const QByteArray& bytes)
{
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
        if (m_filePath.isEmpty() || m_changes == m_savedChanges)
            return true;
        path = m_filePath;
        bytes = readLocked(0, m_size);
        changes = m_changes;
    }
    if (!writeFile(path, bytes))
        return false;
    // A change made while the file was written stays unsaved.
    QMutexLocker lock(&m_mutex);
    m_savedChanges = qMax(m_savedChanges, changes);
    return true;
}

#include "emulator/EmulatedDeviceMemory.h"

#include <QFile>
#include <QMutexLocker>
#include <QSaveFile>

EmulatedDeviceMemory::EmulatedDeviceMemory(int size, int pageSize)
    : m_pageSize(pageSize > 0 ? pageSize : 256)
{
    const int pages = (qMax(size, 0) + m_pageSize - 1) / m_pageSize;
    m_bytes = QByteArray(pages * m_pageSize, '\xFF');
}

int EmulatedDeviceMemory::size() const
{
    QMutexLocker lock(&m_mutex);
    return m_bytes.size();
}

int EmulatedDeviceMemory::pageSize() const
{
    return m_pageSize;
}

int EmulatedDeviceMemory::pageCount() const
{
    return size() / m_pageSize;
}

QByteArray EmulatedDeviceMemory::page(int index) const
{
    QMutexLocker lock(&m_mutex);
    if (index < 0 || qint64(index + 1) * m_pageSize > m_bytes.size())
        return QByteArray();
    return m_bytes.mid(index * m_pageSize, m_pageSize);
}

bool EmulatedDeviceMemory::writePage(int index, const QByteArray& data)
{
    QMutexLocker lock(&m_mutex);
    if (index < 0 || qint64(index + 1) * m_pageSize > m_bytes.size())
        return false;
    const QByteArray bytes = data.left(m_pageSize);
    m_bytes.replace(index * m_pageSize, bytes.size(), bytes);
    return true;
}

bool EmulatedDeviceMemory::erase(int offset, int length)
{
    QMutexLocker lock(&m_mutex);
    if (offset < 0 || length < 0 || qint64(offset) + length > m_bytes.size())
        return false;
    m_bytes.replace(offset, length, QByteArray(length, '\xFF'));
    return true;
}

QByteArray EmulatedDeviceMemory::contents() const
{
    QMutexLocker lock(&m_mutex);
    return m_bytes;
}

void EmulatedDeviceMemory::setContents(const QByteArray& contents)
{
    QMutexLocker lock(&m_mutex);
    const int size = m_bytes.size();
    m_bytes = contents.left(size);
    m_bytes.append(QByteArray(size - m_bytes.size(), '\xFF'));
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
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    const QByteArray bytes = contents();
    if (file.write(bytes) != bytes.size())
        return false;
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

/*
 * Holds a byte image and cuts it into fixed-size pages: pageCount rounds up and page pads a short
 * last page with 0xFF.
 */
#include "vyr/VYRDeviceData.h"

#include <cstring>

VYRDeviceData::VYRDeviceData(const QByteArray& data)
    : m_data(data)
{
}

int VYRDeviceData::pageCount(int pageSize) const
{
    Q_ASSERT(pageSize > 0);
    // Ceiling division in 64 bits, so a large size cannot overflow int. Example: (1000 + 255) /
    // 256 = 4 pages.
    return static_cast<int>((static_cast<qint64>(m_data.size()) + pageSize - 1) / pageSize);
}

QByteArray VYRDeviceData::page(int pageSize, int index) const
{
    Q_ASSERT(pageSize > 0 && index >= 0);
    // Bytes past the data stay 0xFF. Example: page 3 of a 1000-byte image with 256-byte pages
    // starts at 768 and copies 232 bytes, leaving 24 bytes of 0xFF, while an index past the end
    // gives a page of 0xFF only.
    QByteArray result(pageSize, char(0xFF));
    const qint64 start = static_cast<qint64>(index) * pageSize;
    if (start < m_data.size()) {
        const int available = static_cast<int>(qMin<qint64>(pageSize, m_data.size() - start));
        memcpy(result.data(), m_data.constData() + start, static_cast<size_t>(available));
    }
    return result;
}

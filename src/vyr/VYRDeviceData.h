#pragma once

#include <QByteArray>

// A table image as the device takes it: cut into pages of the device's page size, the last
// page padded with 0xFF (the erased state of flash) so that every page is written full length.
class VYRDeviceData
{
public:
    explicit VYRDeviceData(const QByteArray& data = QByteArray());
    virtual ~VYRDeviceData() = default;

    const QByteArray& data() const { return m_data; }

    // size / pageSize rounded up; pageSize must be positive.
    int pageCount(int pageSize) const;
    // pageSize bytes from index * pageSize; positions past the end read as 0xFF.
    QByteArray page(int pageSize, int index) const;

private:
    QByteArray m_data;
};

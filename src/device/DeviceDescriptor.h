/*
 * A model and hardware revision pair, usable as a QHash key, as a sorted key and inside a
 * QVariant.
 */
#pragma once

#include <QHash>
#include <QMetaType>

// The pair (product number, revision number) that names a VYR model and hardware revision.
class DeviceDescriptor
{
public:
    DeviceDescriptor() = default;
    DeviceDescriptor(int productNumber, int revisionNumber)
        : m_productNumber(productNumber)
        , m_revisionNumber(revisionNumber)
    {
    }

    int productNumber() const { return m_productNumber; }
    int revisionNumber() const { return m_revisionNumber; }

    bool operator==(const DeviceDescriptor& other) const
    {
        return m_productNumber == other.m_productNumber && m_revisionNumber == other.m_revisionNumber;
    }
    bool operator!=(const DeviceDescriptor& other) const { return !(*this == other); }
    // Orders by product number first, then by revision: (2, 9) sorts before (3, 0).
    bool operator<(const DeviceDescriptor& other) const
    {
        return m_productNumber != other.m_productNumber ? m_productNumber < other.m_productNumber
                                                        : m_revisionNumber < other.m_revisionNumber;
    }

private:
    int m_productNumber = 0;
    int m_revisionNumber = 0;
};

inline uint qHash(const DeviceDescriptor& d, uint seed = 0)
{
    // Combines both numbers into one int: (3, 2) hashes as qHash(302). Equal descriptors always
    // hash equally.
    return ::qHash(d.productNumber() * 100 + d.revisionNumber(), seed);
}

// Registers the type with Qt's meta-type system so that it can travel in QVariant.
Q_DECLARE_METATYPE(DeviceDescriptor)

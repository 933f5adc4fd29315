/*
 * Declares a major.minor version value with full ordering and a text form, registered as a Qt
 * metatype so it can travel in a QVariant.
 */
#pragma once

#include <QMetaType>
#include <QString>

// A firmware version (major, minor), ordered by major, then minor.
class FirmwareVersion
{
public:
    FirmwareVersion() = default;
    FirmwareVersion(int majorVersion, int minorVersion)
        : majorVersion(majorVersion)
        , minorVersion(minorVersion)
    {
    }

    bool operator==(const FirmwareVersion& o) const
    {
        return majorVersion == o.majorVersion && minorVersion == o.minorVersion;
    }
    bool operator!=(const FirmwareVersion& o) const { return !(*this == o); }
    // Major decides first and minor only breaks ties, both as numbers, so 1.10 orders above 1.9
    // and 2.0 above 1.99.
    bool operator<(const FirmwareVersion& o) const
    {
        return majorVersion != o.majorVersion ? majorVersion < o.majorVersion : minorVersion < o.minorVersion;
    }
    // The other three orderings are built from operator< alone, so a change to it carries through
    // to all of them.
    bool operator>(const FirmwareVersion& o) const { return o < *this; }
    bool operator<=(const FirmwareVersion& o) const { return !(o < *this); }
    bool operator>=(const FirmwareVersion& o) const { return !(*this < o); }

    // "1.2", as the device windows, logs and command output show it.
    QString text() const { return QStringLiteral("%1.%2").arg(majorVersion).arg(minorVersion); }

    int majorVersion = 0;
    int minorVersion = 0;
};

Q_DECLARE_METATYPE(FirmwareVersion)

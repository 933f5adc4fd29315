#include "styling/VYRStyleFile.h"

#include "core/StreamableUnexpectedContentsException.h"
#include "core/StreamableVersionException.h"
#include "styling/VYRStylingTraits.h"

#include <QColor>
#include <QCoreApplication>
#include <QDataStream>
#include <QDir>
#include <QFileDevice>
#include <QSaveFile>
#include <QtEndian>

const QString VYRStyleFile::s_header = QStringLiteral("AF3F0285-592D-453D-8C02-751BBB58A3A5");

namespace {

const QString HeaderMessage =
    QStringLiteral("Unexpected style file header. The file is corrupted or not a style file.");
const QString ContentsMessage =
    QStringLiteral("Unexpected style file contents. The file is corrupted or not a style file.");
const QString OpenMessage = QStringLiteral("Unable to open style file.");
const QString WriteMessage = QStringLiteral("Unable to write style file.");

constexpr qint64 VariantPrefixSize = 5; // type id and null flag
constexpr quint32 NullString = 0xFFFFFFFF;
// The fixed-size fields of a streamed QFont between its two leading strings and its list of
// family names (stream versions from Qt 5.13 on).
constexpr qint64 FontFixedFieldsSize = 31;

quint32 readWord(const QByteArray& data, qint64 position)
{
    return qFromBigEndian<quint32>(data.constData() + position);
}

// The position after a streamed QString at position, or -1 when the data ends first. Qt
// refuses an odd byte length after reading the length word and reads on from there.
qint64 skipString(const QByteArray& data, qint64 position)
{
    if (position < 0 || position + 4 > data.size())
        return -1;
    const quint32 length = readWord(data, position);
    return position + 4 + (length == NullString || (length & 1) ? 0 : qint64(length));
}

// A QFont value ends with a list of family names whose count Qt reserves room for before
// reading: a corrupt count would ask for gigabytes. Accept it only when the remaining data
// could hold that many strings.
bool fontFamilyCountFits(const QByteArray& data, qint64 position)
{
    qint64 next = skipString(data, position + VariantPrefixSize);
    next = skipString(data, next);
    if (next < 0)
        return true;
    next += FontFixedFieldsSize;
    if (next + 4 > data.size())
        return true; // cut short: reads as missing values
    const qint64 count = readWord(data, next);
    return count <= (data.size() - next - 4) / 4;
}

// A streamed QColor starts with its colour-type byte, which Qt takes over unchecked: a value
// outside the enumeration would be held as an invalid colour type (and reach the device as black).
bool colourSpecValid(const QByteArray& data, qint64 position)
{
    const qint64 specAt = position + VariantPrefixSize;
    if (specAt >= data.size())
        return true; // cut short: reads as an empty value
    const auto colourType = static_cast<qint8>(data.at(int(specAt)));
    return colourType >= QColor::Invalid && colourType <= QColor::ExtendedRgb;
}

// Only the value types a style file holds are read: others (lists, maps, images) could carry
// counts that make the reader allocate without limit.
bool isStyleValue(const QByteArray& data, qint64 position, int streamVersion)
{
    if (position + 4 > data.size())
        return true; // cut short: reads as an empty value
    switch (readWord(data, position)) {
    case QMetaType::UnknownType:
    case QMetaType::Bool:
    case QMetaType::QString:
        return true;
    case QMetaType::QColor:
        return streamVersion < QDataStream::Qt_4_0 || colourSpecValid(data, position);
    case QMetaType::QFont:
        return streamVersion < QDataStream::Qt_5_13 || fontFamilyCountFits(data, position);
    default:
        return false;
    }
}

// Where a streamed QString at position ends; a length word the data cuts off counts as an
// empty string.
qint64 stringEnd(const QByteArray& data, qint64 position)
{
    const qint64 end = skipString(data, position);
    return end < 0 ? position + 4 : end;
}

// The fewest bytes a style value can take: its variant prefix and an empty string.
constexpr qint64 LeastValueSize = VariantPrefixSize + 4;

// Where the value at position ends as far as its own length words say; what the data cuts off
// counts with its least size.
qint64 declaredValueEnd(const QByteArray& data, qint64 position)
{
    if (position + 4 > data.size())
        return position + LeastValueSize;
    const qint64 start = position + VariantPrefixSize;
    switch (readWord(data, position)) {
    case QMetaType::Bool:
        return start + 1;
    case QMetaType::QColor:
        return start + 11; // colour type and five 16-bit components
    case QMetaType::QFont: {
        qint64 end = stringEnd(data, stringEnd(data, start)) + FontFixedFieldsSize;
        if (end + 4 > data.size())
            return end + 4;
        // fontFamilyCountFits bounded the count by the data's size.
        const qint64 count = readWord(data, end);
        end += 4;
        for (qint64 i = 0; i < count; ++i)
            end = stringEnd(data, end);
        return end;
    }
    default:
        return stringEnd(data, start);
    }
}

QString incompleteMessage(const QIODevice& device, qint64 size, qint64 declared)
{
    const auto* pFile = qobject_cast<const QFileDevice*>(&device);
    const QString name = pFile ? QDir::toNativeSeparators(pFile->fileName()) : QString();
    return QCoreApplication::translate("VYRStyleFile", "The style file %1 is incomplete: %2 of %3 bytes")
        .arg(name)
        .arg(size)
        .arg(declared);
}

} // namespace

QList<int> VYRStyleFile::keysOfVersion(int version)
{
    using T = VYRStylingTraits;
    switch (version) {
    case 1:
        return {T::SplashScreen,        T::BackgroundColour, T::SeparatorColour, T::FontColour,
                T::FontHighlightColour, T::TimeFontColour,   T::ListFont,        T::TimeFont};
    case 2:
        return {T::SplashScreen,    T::BackgroundColour, T::SeparatorColour,     T::SliderColour,
                T::SliderVolColour, T::FontColour,       T::FontHighlightColour, T::TimeFontColour,
                T::ListFont,        T::TimeFont};
    default:
        return {};
    }
}

VYRStyleFile::Entries VYRStyleFile::read(QIODevice& device, qint32& version)
{
    const QByteArray data = device.read(s_maximumSize);
    QDataStream stream(data);
    QString header;
    stream >> header;
    if (header != s_header)
        throw StreamableUnexpectedContentsException(HeaderMessage);
    version = 0;
    stream >> version;
    const QList<int> keys = keysOfVersion(version);
    if (keys.isEmpty())
        throw StreamableVersionException(__FILE__, __LINE__, version);
    Entries entries;
    for (int key : keys) {
        const qint64 position = stream.device()->pos();
        if (!isStyleValue(data, position, stream.version()))
            throw StreamableUnexpectedContentsException(ContentsMessage);
        QVariant value;
        stream >> value;
        if (stream.status() == QDataStream::ReadPastEnd) {
            // A cut file would upload a different UI: refuse it. The values past the cut count
            // with their least size, so the total is what the file needs at the very least.
            const qint64 missing = keys.size() - entries.size() - 1;
            throw StreamableUnexpectedContentsException(incompleteMessage(
                device, data.size(), declaredValueEnd(data, position) + missing * LeastValueSize));
        }
        entries.append({key, value});
    }
    return entries;
}

bool VYRStyleFile::write(const QString& path, const QMap<qint32, QVariant>& values, QString& error)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        error = OpenMessage;
        return false;
    }
    QDataStream stream(&file);
    stream << s_header << s_writtenVersion;
    for (int key : keysOfVersion(s_writtenVersion))
        stream << values.value(key);
    if (stream.status() != QDataStream::Ok || !file.commit()) {
        error = WriteMessage;
        return false;
    }
    return true;
}

#pragma once

#include <QList>
#include <QMap>
#include <QPair>
#include <QString>
#include <QVariant>

class QIODevice;

// The binary style file (".vsf"): a header text, a version word and a fixed sequence of
// serialised values, in the QDataStream form of the toolkit in use. Version 2 is written,
// versions 1 and 2 are read.
class VYRStyleFile
{
public:
    using Entries = QList<QPair<int, QVariant>>;

    static const QString s_header;
    static constexpr qint32 s_writtenVersion = 2;
    // Real style files hold a few hundred bytes; reading stops here, so a huge file cannot
    // exhaust memory (it reads as a file that ends early).
    static constexpr qint64 s_maximumSize = 1 << 20;

    // The styling keys a file version stores, in file order; empty for an unknown version.
    static QList<int> keysOfVersion(int version);

    // Reads a style file: its version and the values in file order, paired with their keys. Throws
    // StreamableUnexpectedContentsException for a wrong header or a value of a type a style
    // file never holds, StreamableVersionException for an unknown version. A file that ends
    // early yields empty values for the keys it misses.
    static Entries read(QIODevice& device, qint32& version);

    // Writes the version-2 layout with the values held under its keys (an empty value where a
    // key has none), through a QSaveFile so that a failed write keeps the old file. On failure
    // the error text is set and false returned.
    static bool write(const QString& path, const QMap<qint32, QVariant>& values, QString& error);
};

#pragma once

#include "programs/VYRIProgram.h"

#include <QMap>
#include <QSet>
#include <QStringList>
#include <functional>

class QStringRef;
class QTextStream;
class VYRSimpleProgram;

// The program list text: one program per line, fields separated by tabs. The first field is the
// name, optionally followed by "::" and flag letters (B, M, D); every further field is an entry
// "frequency:duration" or a bare frequency (180 s).
class VYRProgramListFormat
{
public:
    using ProgramSink = std::function<void(const std::shared_ptr<VYRSimpleProgram>& program)>;

    static constexpr int MaximumNameLength = 50;
    static constexpr qint32 DefaultDuration = 180;
    static constexpr double MinimumFrequency = 0.05;
    static constexpr int MaximumMessages = 10;
    // Real lists hold well under a megabyte; anything beyond this is not a program list, and
    // reading it whole would only exhaust memory.
    static constexpr qint64 MaximumFileSize = 64 * 1024 * 1024;
    // Stands for every character of a name that a list line cannot hold as it is.
    static constexpr char NameReplacement = '_';

    // Hands every line's program that has entries to `sink`, in line order. Messages for
    // unconvertible entries (a frequency that is no finite number, a duration that is no
    // integer) are appended to `errors` (at most ten line feeds in all); the result is false
    // when any entry was rejected. A line holding a zero byte is refused whole (a zero byte is
    // never text: the file is damaged or not a list). A non-blank line that gives no program
    // (no entry: its fields were not separated by tabs; or only frequencies below the floor)
    // is named in `lostLines` ("line 3 has no frequency entry (entries are separated by
    // tabs)"), the first ten of them and then how many more.
    static bool parse(const QString& text, QString& errors, const ProgramSink& sink,
                      QStringList* lostLines = nullptr);
    // The whole of a list file's bytes as text (UTF-8), zero bytes included.
    static QString decode(const QByteArray& bytes);

    // Writes the programs in the map's order, lines separated by "\n", none after the last,
    // each under its name from writtenNames().
    static void write(QTextStream& out, const VYRIProgram::ProgramMap& programs);

    // The name a line can hold so that reading gives it back: surrounding white space
    // dropped, cut to 50 characters; ';', tab, line feed and zero bytes, and a ':' that would
    // run into another ':' (the flag separator), replaced by NameReplacement.
    static QString writableName(const QString& name, qint32 flags);
    // The name each program is written under: its writable name, made unique with " (2)",
    // " (3)" ... where two programs would otherwise share one line name.
    static QMap<QString, QString> writtenNames(const VYRIProgram::ProgramMap& programs);
    // The name with control characters as escapes (\t, \n, \xNN), for one-line messages.
    static QString printableName(const QString& name);

    // "::" and the letters of the set flags in the order B, M, D; empty for no flags.
    static QString flagSuffix(qint32 flags);

private:
    static void writeLine(QTextStream& out, const QString& name, const VYRIProgram& program);
    static QString uniqueName(const QString& name, const QSet<QString>& taken);
    static std::shared_ptr<VYRSimpleProgram> parseNameField(QString field);
    static qint32 parseFlags(const QString& field);
    static bool parseEntry(const QStringRef& field, int lineNumber, VYRSimpleProgram& program,
                           QString& errors);
    static void recordMessage(const QString& message, QString& errors);
    static void recordLostLine(int lineNumber, bool hadEntries, int lostSoFar, QStringList* lostLines);
};

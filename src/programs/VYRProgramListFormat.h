#pragma once

#include "programs/VYRIProgram.h"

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

    // Hands every line's program that has entries to `sink`, in line order. Messages for
    // unconvertible entries are appended to `errors` (at most ten line feeds in all); the result
    // is false when any entry was rejected.
    static bool parse(const QString& text, QString& errors, const ProgramSink& sink);

    // Writes the programs in the map's order, lines separated by "\n", none after the last.
    static void write(QTextStream& out, const VYRIProgram::ProgramMap& programs);

    // "::" and the letters of the set flags in the order B, M, D; empty for no flags.
    static QString flagSuffix(qint32 flags);

private:
    static std::shared_ptr<VYRSimpleProgram> parseNameField(QString field);
    static qint32 parseFlags(const QString& field);
    static bool parseEntry(const QStringRef& field, int lineNumber, VYRSimpleProgram& program,
                           QString& errors);
    static void recordMessage(const QString& message, QString& errors);
};

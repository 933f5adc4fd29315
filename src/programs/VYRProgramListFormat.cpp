#include "programs/VYRProgramListFormat.h"

#include "programs/VYRSimpleProgram.h"

#include <QTextStream>
#include <cmath>

bool VYRProgramListFormat::parse(const QString& text, QString& errors, const ProgramSink& sink)
{
    bool ok = true;
    // References into `text` rather than copies: the built-in lists hold tens of thousands of fields.
    const QVector<QStringRef> lines = text.splitRef(QLatin1Char('\n'), Qt::SkipEmptyParts);
    for (int index = 0; index < lines.size(); ++index) {
        const QVector<QStringRef> fields = lines.at(index).split(QLatin1Char('\t'), Qt::SkipEmptyParts);
        if (fields.isEmpty())
            continue;
        const std::shared_ptr<VYRSimpleProgram> pProgram = parseNameField(fields.first().toString());
        for (int f = 1; f < fields.size(); ++f)
            ok = parseEntry(fields.at(f), index + 1, *pProgram, errors) && ok;
        if (pProgram->getEntryCount() > 0)
            sink(pProgram);
    }
    return ok;
}

std::shared_ptr<VYRSimpleProgram> VYRProgramListFormat::parseNameField(QString field)
{
    field.remove(QLatin1Char(';'));
    qint32 flags = 0;
    const int separator = field.indexOf(QLatin1String("::"));
    if (separator >= 0) {
        // Only the piece right after the first "::" holds flags; further pieces are ignored.
        const int flagStart = separator + 2;
        const int flagEnd = field.indexOf(QLatin1String("::"), flagStart);
        flags = parseFlags(field.mid(flagStart, flagEnd < 0 ? -1 : flagEnd - flagStart));
        field.truncate(separator);
    }
    return std::make_shared<VYRSimpleProgram>(field.trimmed().left(MaximumNameLength), flags);
}

qint32 VYRProgramListFormat::parseFlags(const QString& field)
{
    qint32 flags = 0;
    for (const QChar c : field.toLower()) {
        if (c == QLatin1Char('b'))
            flags |= VYRIProgram::Bipolar;
        else if (c == QLatin1Char('m'))
            flags |= VYRIProgram::Modulated;
        else if (c == QLatin1Char('d'))
            flags |= VYRIProgram::Dwell;
    }
    return flags;
}

// Returns false when the entry was rejected with a message; entries dropped for a frequency
// below the floor are not an error.
bool VYRProgramListFormat::parseEntry(const QStringRef& field, int lineNumber, VYRSimpleProgram& program,
                                      QString& errors)
{
    const QStringRef entry = field.trimmed();
    if (entry.isEmpty())
        return true;
    const int colon = entry.indexOf(QLatin1Char(':'));
    const QStringRef frequencyText = colon < 0 ? entry : entry.left(colon);
    bool durationOk = true;
    const qint32 duration = colon < 0 ? DefaultDuration : entry.mid(colon + 1).toInt(&durationOk, 10);
    bool frequencyOk = false;
    const double frequency = std::fabs(frequencyText.toDouble(&frequencyOk));
    if (!durationOk) {
        recordMessage(QStringLiteral("Invalid duration entry [line %1].\n").arg(lineNumber), errors);
        return false;
    }
    if (!frequencyOk) {
        recordMessage(QStringLiteral("Invalid frequency entry [line %1].\n").arg(lineNumber), errors);
        return false;
    }
    if (frequency >= MinimumFrequency)
        program.addEntry(frequency, duration);
    return true;
}

void VYRProgramListFormat::recordMessage(const QString& message, QString& errors)
{
    if (errors.count(QLatin1Char('\n')) < MaximumMessages)
        errors += message;
}

void VYRProgramListFormat::write(QTextStream& out, const VYRIProgram::ProgramMap& programs)
{
    bool first = true;
    for (const auto& pProgram : programs) {
        if (!first)
            out << '\n';
        first = false;
        out << pProgram->getName() << flagSuffix(pProgram->getFlags());
        for (const VYRIProgram::Entry& entry : pProgram->getEntries())
            out << '\t' << entry.frequency << ':' << entry.duration;
    }
}

QString VYRProgramListFormat::flagSuffix(qint32 flags)
{
    if (flags == 0)
        return QString();
    QString suffix = QStringLiteral("::");
    if (flags & VYRIProgram::Bipolar)
        suffix += QLatin1Char('B');
    if (flags & VYRIProgram::Modulated)
        suffix += QLatin1Char('M');
    if (flags & VYRIProgram::Dwell)
        suffix += QLatin1Char('D');
    return suffix;
}

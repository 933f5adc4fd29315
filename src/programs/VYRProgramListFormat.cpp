/*
 * Reads and writes the tab-separated program list text. parse walks the lines and builds one
 * simple program per line: the first field is the name with optional "::" flags, and the later
 * fields are "frequency[:duration]" entries. Each program that has entries goes to the caller's
 * sink. Error messages and lost-line notes are capped at MaximumMessages. The write side asks
 * writtenNames for names that read back unchanged and writeLine emits the entries, so a written
 * list parses back to the same names, flags and values.
 */
#include "programs/VYRProgramListFormat.h"

#include "programs/VYRSimpleProgram.h"

#include <QLocale>
#include <QTextStream>
#include <cmath>

bool VYRProgramListFormat::parse(const QString& text, QString& errors, const ProgramSink& sink,
                                 QStringList* lostLines)
{
    bool ok = true;
    int lost = 0;
    // References into `text` rather than copies: the built-in lists hold tens of thousands of fields.
    const QVector<QStringRef> lines = text.splitRef(QLatin1Char('\n'), Qt::SkipEmptyParts);
    for (int index = 0; index < lines.size(); ++index) {
        // A line holding a zero byte is rejected whole and produces no program.
        if (lines.at(index).contains(QChar(0))) {
            ok = false;
            recordMessage(QStringLiteral("Invalid zero byte [line %1].\n").arg(index + 1), errors);
            continue;
        }
        const QVector<QStringRef> fields = lines.at(index).split(QLatin1Char('\t'), Qt::SkipEmptyParts);
        // Lines of only spaces and tabs are skipped silently; they are not reported as lost.
        if (lines.at(index).trimmed().isEmpty())
            continue;
        // The first non-empty tab field is always the name; every later field is an entry.
        const std::shared_ptr<VYRSimpleProgram> pProgram = parseNameField(fields.first().toString());
        bool lineOk = true;
        for (int f = 1; f < fields.size(); ++f)
            lineOk = parseEntry(fields.at(f), index + 1, *pProgram, errors) && lineOk;
        ok = ok && lineOk;
        // A program with at least one valid entry is entered even when other entries failed; a
        // line that only produced errors is not also counted as lost.
        if (pProgram->getEntryCount() > 0)
            sink(pProgram);
        else if (lineOk)
            recordLostLine(index + 1, fields.size() > 1, ++lost, lostLines);
    }
    // After the cap, one summary line counts the lost lines that were not named.
    if (lostLines && lost > MaximumMessages)
        lostLines->append(QStringLiteral("%1 more lines give no program").arg(lost - MaximumMessages));
    return ok;
}

void VYRProgramListFormat::recordLostLine(int lineNumber, bool hadEntries, int lostSoFar,
                                          QStringList* lostLines)
{
    // Only the first MaximumMessages lost lines are named; later ones are only counted.
    if (!lostLines || lostSoFar > MaximumMessages)
        return;
    // hadEntries means there were entry fields, but none reached MinimumFrequency.
    lostLines->append(hadEntries
                          ? QStringLiteral("line %1 has no frequency of %2 Hz or more")
                                .arg(lineNumber)
                                .arg(MinimumFrequency)
                          : QStringLiteral("line %1 has no frequency entry (entries are separated by tabs)")
                                .arg(lineNumber));
}

QString VYRProgramListFormat::decode(const QByteArray& bytes)
{
    // The pointer-and-size form: the QByteArray form stops at the first zero byte.
    return QString::fromUtf8(bytes.constData(), bytes.size());
}

std::shared_ptr<VYRSimpleProgram> VYRProgramListFormat::parseNameField(QString field)
{
    // Semicolons are removed anywhere in the field before the name and flags are split.
    field.remove(QLatin1Char(';'));
    qint32 flags = 0;
    // Example: "Pain::bm::x" gives the name "Pain" and the flags Bipolar|Modulated; the "x" piece
    // is ignored.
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
    // Matching is case-insensitive and unknown letters are skipped, so "Bz" still gives Bipolar.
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
    // A field without a colon takes DefaultDuration; base 10 means "0x10" is rejected as a
    // duration.
    const qint32 duration = colon < 0 ? DefaultDuration : entry.mid(colon + 1).toInt(&durationOk, 10);
    bool frequencyOk = false;
    // The sign is dropped: "-20:30" is read as 20 Hz for 30 s.
    const double frequency = std::fabs(frequencyText.toDouble(&frequencyOk));
    // "nan" and "inf" read as numbers, but no device can play them.
    frequencyOk = frequencyOk && std::isfinite(frequency);
    // The duration is checked first, so a field with both parts bad reports only the duration.
    if (!durationOk) {
        recordMessage(QStringLiteral("Invalid duration entry [line %1].\n").arg(lineNumber), errors);
        return false;
    }
    if (!frequencyOk) {
        recordMessage(QStringLiteral("Invalid frequency entry [line %1].\n").arg(lineNumber), errors);
        return false;
    }
    // Below MinimumFrequency the entry is dropped silently and the line still counts as ok.
    if (frequency >= MinimumFrequency)
        program.addEntry(frequency, duration);
    return true;
}

void VYRProgramListFormat::recordMessage(const QString& message, QString& errors)
{
    // The cap counts newlines already in `errors`, including any the caller put there, since each
    // message ends in one.
    if (errors.count(QLatin1Char('\n')) < MaximumMessages)
        errors += message;
}

void VYRProgramListFormat::write(QTextStream& out, const VYRIProgram::ProgramMap& programs)
{
    const QMap<QString, QString> names = writtenNames(programs);
    bool first = true;
    // Lines follow the map's name order and are joined by '\n', with no newline after the last
    // one.
    for (auto it = programs.constBegin(); it != programs.constEnd(); ++it) {
        if (!first)
            out << '\n';
        first = false;
        writeLine(out, names.value(it.key()), *it.value());
    }
}

void VYRProgramListFormat::writeLine(QTextStream& out, const QString& name, const VYRIProgram& program)
{
    // An empty name needs the flag separator even without flags: otherwise the first entry
    // would be read as the name.
    const qint32 flags = program.getFlags();
    // With no flags and an empty name this writes "::", which parseNameField reads back as an
    // empty name with flags 0.
    out << name << (flags == 0 && name.isEmpty() ? QStringLiteral("::") : flagSuffix(flags));
    // Shortest digits that read back as the same double, never with an exponent: the device's
    // values (thousandths of a hertz up to 4294967.295) come back exactly as it holds them.
    for (const VYRIProgram::Entry& entry : program.getEntries())
        out << '\t' << QString::number(entry.frequency, 'f', QLocale::FloatingPointShortest) << ':'
            << entry.duration;
}

QString VYRProgramListFormat::writableName(const QString& name, qint32 flags)
{
    // The second trim removes spaces that cutting to MaximumNameLength can leave at the end.
    QString result = name.trimmed().left(MaximumNameLength).trimmed();
    // With a flag suffix, a trailing ':' would join the separator.
    const bool suffixFollows = flags != 0;
    for (int i = 0; i < result.size(); ++i) {
        const QChar c = result.at(i);
        // In "a::b" only the first colon of the pair is replaced, which leaves no "::" for the
        // reader to split on.
        const bool colonJoins =
            c == QLatin1Char(':') &&
            (i + 1 < result.size() ? result.at(i + 1) == QLatin1Char(':') : suffixFollows);
        // These are the characters the reader removes or splits on; keeping them would change the
        // name on reading.
        if (c == QLatin1Char(';') || c == QLatin1Char('\t') || c == QLatin1Char('\n') || c.isNull() ||
            colonJoins)
            result[i] = QLatin1Char(NameReplacement);
    }
    return result;
}

QMap<QString, QString> VYRProgramListFormat::writtenNames(const VYRIProgram::ProgramMap& programs)
{
    // Names that need no change keep it; changed ones give way to them.
    QMap<QString, QString> names;
    QSet<QString> taken;
    for (auto it = programs.constBegin(); it != programs.constEnd(); ++it) {
        // First pass: names that are already writable are reserved, so they never get a numbered
        // suffix.
        if (writableName(it.key(), it.value()->getFlags()) == it.key()) {
            names.insert(it.key(), it.key());
            taken.insert(it.key());
        }
    }
    for (auto it = programs.constBegin(); it != programs.constEnd(); ++it) {
        if (names.contains(it.key()))
            continue;
        // Names that needed changes are numbered around the reserved ones: if two names change to
        // the same text, the one later in name order gets " (2)".
        const QString name = uniqueName(writableName(it.key(), it.value()->getFlags()), taken);
        names.insert(it.key(), name);
        taken.insert(name);
    }
    return names;
}

QString VYRProgramListFormat::printableName(const QString& name)
{
    QString text;
    // Control characters are escaped for display, e.g. code 0x01 becomes "\x01".
    for (const QChar c : name) {
        if (c == QLatin1Char('\t'))
            text += QStringLiteral("\\t");
        else if (c == QLatin1Char('\n'))
            text += QStringLiteral("\\n");
        else if (c.unicode() < 0x20)
            text += QStringLiteral("\\x%1").arg(c.unicode(), 2, 16, QLatin1Char('0'));
        else
            text += c;
    }
    return text;
}

QString VYRProgramListFormat::uniqueName(const QString& name, const QSet<QString>& taken)
{
    if (!taken.contains(name))
        return name;
    for (int n = 2;; ++n) {
        const QString suffix = QStringLiteral(" (%1)").arg(n);
        // The base is shortened by the suffix length, so the candidate still fits
        // MaximumNameLength.
        const QString candidate = (name.left(MaximumNameLength - suffix.size()).trimmed() + suffix).trimmed();
        if (!taken.contains(candidate))
            return candidate;
    }
}

QString VYRProgramListFormat::flagSuffix(qint32 flags)
{
    if (flags == 0)
        return QString();
    // Letters always come in B, M, D order; parseFlags accepts any order and case, so these flags
    // read back the same.
    QString suffix = QStringLiteral("::");
    if (flags & VYRIProgram::Bipolar)
        suffix += QLatin1Char('B');
    if (flags & VYRIProgram::Modulated)
        suffix += QLatin1Char('M');
    if (flags & VYRIProgram::Dwell)
        suffix += QLatin1Char('D');
    return suffix;
}

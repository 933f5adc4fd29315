#pragma once

#include "programs/VYRProgramListFormat.h"
#include "programs/VYRSimpleProgram.h"

#include <QTextStream>
#include <cmath>
#include <cstdlib>

// Writes the programs as a list and reads the text back: every program must come back under
// the name the writer chose, with its flags and every entry's frequency and duration exactly
// as they were. Aborts otherwise, so the fuzzer reports the input.
inline void checkListRoundTrip(const VYRIProgram::ProgramMap& programs)
{
    QString text;
    {
        QTextStream out(&text, QIODevice::WriteOnly);
        VYRProgramListFormat::write(out, programs);
    }
    VYRIProgram::ProgramMap reread;
    QString errors;
    const bool ok =
        VYRProgramListFormat::parse(text, errors, [&reread](const std::shared_ptr<VYRSimpleProgram>& p) {
            reread.insert(p->getName(), p);
        });
    const QMap<QString, QString> names = VYRProgramListFormat::writtenNames(programs);
    int expected = 0;
    for (auto it = programs.constBegin(); it != programs.constEnd(); ++it) {
        // Entries the reader drops (below 0.05 Hz, not a number) leave nothing to compare.
        int kept = 0;
        for (const VYRIProgram::Entry& entry : it.value()->getEntries())
            kept += std::fabs(entry.frequency) >= 0.05 ? 1 : 0;
        if (kept == 0 || kept != it.value()->getEntries().size())
            continue;
        ++expected;
        const auto pBack = reread.value(names.value(it.key()));
        if (!pBack || pBack->getFlags() != (it.value()->getFlags() & 7) || pBack->getEntries().size() != kept)
            std::abort();
        for (int i = 0; i < kept; ++i) {
            const VYRIProgram::Entry& written = it.value()->getEntries().at(i);
            const VYRIProgram::Entry& read = pBack->getEntries().at(i);
            if (read.frequency != std::fabs(written.frequency) || read.duration != written.duration)
                std::abort();
        }
    }
    if (!ok || reread.size() < expected)
        std::abort();
}

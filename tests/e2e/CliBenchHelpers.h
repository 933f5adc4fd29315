#pragma once

#include "emulator/VirtualBench.h"
#include "programs/VYRDocument.h"

#include <functional>

// What the end-to-end tests do to a bench directory and to the lists read back from it.

// The bench kept in `directory`, with its entries changed by `change`.
inline bool changeBench(const QString& directory,
                        const std::function<void(QList<VirtualBenchEntry>&)>& change)
{
    VirtualBench bench;
    if (!VirtualBench::openDirectory(directory, bench, nullptr))
        return false;
    QList<VirtualBenchEntry> entries = bench.entries();
    change(entries);
    bench.setEntries(entries);
    return bench.save(nullptr);
}

// Where a program differs between the two documents, allowing only what the table format
// does to a program (frequencies truncated to millihertz); empty when none does.
inline QString firstDifference(const VYRDocument& expected, const VYRDocument& actual)
{
    if (expected.getProgramNames() != actual.getProgramNames())
        return QStringLiteral("the program names differ");
    for (const QString& name : expected.getProgramNames()) {
        const auto pWanted = expected.getProgram(name);
        const auto pGot = actual.getProgram(name);
        const VYRIProgram::Entries wanted = pWanted->getEntries();
        const VYRIProgram::Entries got = pGot->getEntries();
        bool same = pWanted->getFlags() == pGot->getFlags() && wanted.size() == got.size();
        for (int i = 0; same && i < wanted.size(); ++i) {
            same = wanted[i].duration == got[i].duration && got[i].frequency <= wanted[i].frequency &&
                   wanted[i].frequency - got[i].frequency < 0.001;
        }
        if (!same)
            return name;
    }
    return QString();
}

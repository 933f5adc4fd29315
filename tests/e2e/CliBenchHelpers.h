#pragma once

#include "CliRun.h"
#include "device/Idler.h"
#include "emulator/EmulatedClock.h"
#include "emulator/VirtualBench.h"
#include "programs/VYRAbstractProgramFormatter.h"
#include "programs/VYRDocument.h"

#include <QObject>
#include <QTemporaryDir>
#include <QTest>
#include <functional>
#include <memory>

// Base of the tests that run tarvo-cli in-process on a virtual bench: every test function gets
// a fresh bench directory, and the fixed waits of devices and station run sped up while the
// test class runs.
class CliBenchFixture : public QObject
{
    Q_OBJECT

public:
    explicit CliBenchFixture(int speedUp)
        : m_speedUp(speedUp)
    {
    }

protected:
    QString benchDirectory() const { return m_pDir->path(); }
    QString benchArgument() const { return benchArgument(benchDirectory()); }
    static QString benchArgument(const QString& directory)
    {
        return QStringLiteral("--simulate=") + directory;
    }
    QString path(const QString& name) const { return m_pDir->filePath(name); }

    // tarvo-cli on this test function's bench.
    CliRun cli(QStringList arguments) const
    {
        arguments.prepend(benchArgument());
        return CliRun::run(arguments);
    }

protected slots:
    void initTestCase()
    {
        Idler::setTestSpeedUp(m_speedUp);
        EmulatedClock::setTestSpeedUp(m_speedUp);
    }

    void cleanupTestCase()
    {
        Idler::setTestSpeedUp(1);
        EmulatedClock::setTestSpeedUp(1);
    }

    // The bench is laid out before the run: a folder without one makes tarvo-cli warn.
    void init()
    {
        m_pDir = std::make_unique<QTemporaryDir>();
        VirtualBench bench;
        QVERIFY(VirtualBench::openDirectory(m_pDir->path(), bench, nullptr));
    }

private:
    const int m_speedUp;
    std::unique_ptr<QTemporaryDir> m_pDir;
};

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
// does to a program (frequencies truncated to millihertz: the download gives back exactly the
// table's value); empty when none does.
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
            same =
                wanted[i].duration == got[i].duration &&
                got[i].frequency == VYRAbstractProgramFormatter::toMillihertz(wanted[i].frequency) / 1000.0;
        }
        if (!same)
            return name;
    }
    return QString();
}

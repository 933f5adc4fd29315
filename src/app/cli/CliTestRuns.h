#pragma once

#include "teststation/VYRTestReport.h"

#include <QList>
#include <QString>
#include <memory>
#include <vector>

class CliContext;
class CliTestUnit;

// The units of one tarvo-cli test, run at once (each run on its own thread) and waited for by
// the command's thread, which finishes each unit's record as soon as its run ends. The first
// SIGINT or SIGTERM asks every run to stop at its next step; a second one ends the program
// (CliInterrupt).
class CliTestRuns
{
public:
    explicit CliTestRuns(CliContext& context);
    ~CliTestRuns();
    CliTestRuns(const CliTestRuns&) = delete;
    CliTestRuns& operator=(const CliTestRuns&) = delete;

    void add(std::unique_ptr<CliTestUnit> pUnit);
    // Starts every unit, waits for them all and answers the worst exit code (3 ERROR or
    // ABORTED over 1 FAIL over 0 PASS). `stopNote` is shown on the progress stream when a
    // signal stops the runs.
    int run(const QString& stopNote);
    // The records in the order the units were added; whole once run() has returned.
    QList<VYRTestReport> reports() const;

private:
    // Finishes the units whose runs have ended, waiting up to `ms` for the first still going;
    // answers the worst exit code so far.
    int finishEnded(std::vector<bool>& finished, unsigned long ms, int worst);
    void stopAll();

    CliContext& m_context;
    std::vector<std::unique_ptr<CliTestUnit>> m_units;
};

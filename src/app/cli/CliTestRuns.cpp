#include "app/cli/CliTestRuns.h"

#include "app/cli/CliContext.h"
#include "app/cli/CliExitCode.h"
#include "app/cli/CliInterrupt.h"
#include "app/cli/CliTestUnit.h"

#include <algorithm>

namespace {
// How often the waiting command looks for a signal.
const unsigned long s_signalPollMs = 50;
} // namespace

CliTestRuns::CliTestRuns(CliContext& context)
    : m_context(context)
{
}

CliTestRuns::~CliTestRuns() = default;

void CliTestRuns::add(std::unique_ptr<CliTestUnit> pUnit)
{
    m_units.push_back(std::move(pUnit));
}

void CliTestRuns::stopAll()
{
    for (const auto& pUnit : m_units) {
        if (!pUnit->stopRequested())
            pUnit->requestStop();
    }
}

int CliTestRuns::finishEnded(std::vector<bool>& finished, unsigned long ms, int worst)
{
    for (size_t i = 0; i < m_units.size(); ++i) {
        if (finished[i])
            continue;
        const bool ended = m_units[i]->wait(ms);
        // The others are only looked at: one wait per round keeps the signal answered quickly.
        ms = 0;
        if (!ended)
            continue;
        finished[i] = true;
        // Exit codes rank as outcomes do: 3 (not judged) over 1 (failed) over 0.
        worst = std::max(worst, m_units[i]->finish());
    }
    return worst;
}

int CliTestRuns::run(const QString& stopNote)
{
    for (const auto& pUnit : m_units)
        pUnit->start();
    std::vector<bool> finished(m_units.size(), false);
    int worst = CliSuccess;
    bool stopping = false;
    while (std::find(finished.begin(), finished.end(), false) != finished.end()) {
        if (CliInterrupt::requested() && !stopping) {
            stopping = true;
            m_context.progress() << stopNote << Qt::endl;
            stopAll();
        }
        worst = finishEnded(finished, s_signalPollMs, worst);
    }
    return worst;
}

QList<VYRTestReport> CliTestRuns::reports() const
{
    QList<VYRTestReport> reports;
    for (const auto& pUnit : m_units)
        reports << pUnit->report();
    return reports;
}

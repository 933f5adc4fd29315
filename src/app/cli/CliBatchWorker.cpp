/*
 * Adapts the batch job's reporting hooks to one row of the shared CliBatchProgress, the row fixed
 * at construction. Each hook forwards its row index with the value, and the progress object locks
 * around every update. The worker also keeps the last phase name for a report read after its
 * thread ends.
 */
#include "app/cli/CliBatchWorker.h"

#include "app/cli/CliBatchProgress.h"
#include "app/cli/CliInterrupt.h"

CliBatchWorker::CliBatchWorker(VYRBatchJob job, const QString& serial, CliBatchProgress& progress, int row)
    : VYRBatchWorker(std::move(job), serial)
    , m_progress(progress)
    , m_row(row)
{
}

void CliBatchWorker::begin(int maximum)
{
    m_progress.begin(m_row, maximum);
}

void CliBatchWorker::setMessage(const QString& text)
{
    m_progress.setMessage(m_row, text);
}

void CliBatchWorker::setProgress(int value)
{
    // Ctrl-C stops the job here, between two pages.
    CliInterrupt::checkpoint();
    m_progress.setProgress(m_row, value);
}

void CliBatchWorker::phase(const QString& name)
{
    // Recorded even for the completed phase, so lastPhase() after success is that phase's name.
    m_phase = name;
    // The end is told by the state below.
    if (name != QLatin1String(VYRBatchJob::CompletedPhase))
        m_progress.phase(m_row, name);
}

void CliBatchWorker::state(VYRBatchJob::State state, const DeviceResult& result)
{
    // Other states draw nothing. The row's last line follows result.isOk(), not the state, so a
    // Completed state with a failing result shows "Failed".
    if (state == VYRBatchJob::State::Completed || state == VYRBatchJob::State::Failed)
        m_progress.end(m_row, result.isOk());
}

void CliBatchWorker::title(const QString& text)
{
    m_progress.title(m_row, text);
}

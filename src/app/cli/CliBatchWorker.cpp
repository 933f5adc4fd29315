#include "app/cli/CliBatchWorker.h"

#include "app/cli/CliBatchProgress.h"
#include "app/cli/CliInterrupt.h"

CliBatchWorker::CliBatchWorker(VYRBatchJob job, CliBatchProgress& progress, int row)
    : m_job(std::move(job))
    , m_progress(progress)
    , m_row(row)
{
}

CliBatchWorker::~CliBatchWorker()
{
    wait();
}

void CliBatchWorker::run()
{
    m_result = m_job.run(*this);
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
    m_phase = name;
    // The end is told by the icon below.
    if (name != QLatin1String(VYRBatchJob::CompletedPhase))
        m_progress.phase(m_row, name);
}

void CliBatchWorker::icon(const QString& picture, bool complete)
{
    if (complete)
        m_progress.end(m_row, picture != QLatin1String(VYRBatchJob::ErrorPicture));
}

void CliBatchWorker::title(const QString& text)
{
    m_progress.title(m_row, text);
}

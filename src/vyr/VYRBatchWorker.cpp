/*
 * Each worker runs one job on its own thread and keeps the serial of its device. runAll starts the
 * whole list, keeps calling the caller's loop while any thread is unfinished, then joins them all.
 * Only after that are result() values read by failedSerials and summary.
 */
#include "vyr/VYRBatchWorker.h"

#include <algorithm>

VYRBatchWorker::VYRBatchWorker(VYRBatchJob job, QString serial)
    : m_job(std::move(job))
    , m_serial(std::move(serial))
{
}

VYRBatchWorker::~VYRBatchWorker()
{
    // The thread reads m_job and writes m_result, so the object may not go away before the thread
    // ends.
    wait();
}

void VYRBatchWorker::run()
{
    m_result = m_job.run(*this);
}

void VYRBatchWorker::runAll(const QList<VYRBatchWorker*>& workers, const std::function<void()>& whileRunning)
{
    for (VYRBatchWorker* pWorker : workers)
        pWorker->start();
    const auto anyRunning = [&workers] {
        return std::any_of(workers.cbegin(), workers.cend(),
                           [](const VYRBatchWorker* pWorker) { return !pWorker->isFinished(); });
    };
    if (whileRunning) {
        // There is no sleep between checks, so any pacing comes from whileRunning itself.
        while (anyRunning())
            whileRunning();
    }
    // The results are read afterwards; waiting orders them after the workers' writes.
    for (VYRBatchWorker* pWorker : workers)
        pWorker->wait();
}

QStringList VYRBatchWorker::failedSerials(const QList<VYRBatchWorker*>& workers)
{
    QStringList failed;
    for (const VYRBatchWorker* pWorker : workers) {
        // Workers are checked in list order, so the failed serials keep the order of the list.
        if (!pWorker->result().isOk())
            failed << pWorker->serial();
    }
    return failed;
}

QString VYRBatchWorker::summary(const QList<VYRBatchWorker*>& workers)
{
    return VYRBatchJob::summary(workers.size(), failedSerials(workers));
}

#pragma once

#include "device/DeviceResult.h"
#include "vyr/VYRBatchJob.h"

#include <QThread>

class CliBatchProgress;

// One device of a command-line batch: its job on a thread of its own, reporting to the shared
// progress lines.
class CliBatchWorker : public QThread, public VYRBatchJob::IReporter
{
public:
    CliBatchWorker(VYRBatchJob job, CliBatchProgress& progress, int row);
    ~CliBatchWorker() override;

    // How the job ended; read it once the thread has finished.
    DeviceResult result() const { return m_result; }
    // The last phase the job reached ("Upload Progs" ...); read it once the thread has finished.
    QString lastPhase() const { return m_phase; }

    void begin(int maximum) override;
    void setMessage(const QString& text) override;
    void setProgress(int value) override;
    void phase(const QString& name) override;
    void icon(const QString& picture, bool complete) override;
    void title(const QString& text) override;

protected:
    void run() override;

private:
    VYRBatchJob m_job;
    CliBatchProgress& m_progress;
    int m_row;
    DeviceResult m_result;
    QString m_phase;
};

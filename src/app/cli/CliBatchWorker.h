#pragma once

#include "vyr/VYRBatchWorker.h"

class CliBatchProgress;

// One device of a command-line batch: its job on a thread of its own, reporting to the shared
// progress lines.
class CliBatchWorker : public VYRBatchWorker
{
public:
    CliBatchWorker(VYRBatchJob job, const QString& serial, CliBatchProgress& progress, int row);

    // The last phase the job reached ("Upload Progs" ...); read it once the thread has finished.
    QString lastPhase() const { return m_phase; }

    void begin(int maximum) override;
    void setMessage(const QString& text) override;
    void setProgress(int value) override;
    void phase(const QString& name) override;
    void state(VYRBatchJob::State state, const DeviceResult& result) override;
    void title(const QString& text) override;

private:
    CliBatchProgress& m_progress;
    int m_row;
    QString m_phase;
};

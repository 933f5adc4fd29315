#pragma once

#include "device/DeviceResult.h"
#include "vyr/VYRBatchJob.h"

#include <QList>
#include <QString>
#include <QThread>
#include <functional>

// One device of a batch on a thread of its own: runs its job and keeps how it ended. The GUI
// row and the command-line line derive from it and show the reports; starting, waiting and
// the summary are the same for both.
class VYRBatchWorker : public QThread, public VYRBatchJob::IReporter
{
public:
    VYRBatchWorker(VYRBatchJob job, QString serial);
    // Waits for the job.
    ~VYRBatchWorker() override;

    // The serial number of the USB device record.
    QString serial() const { return m_serial; }
    // How the job ended; read it once the thread has finished.
    DeviceResult result() const { return m_result; }

    // Starts every worker and returns when all have ended. While any runs, `whileRunning` is
    // called again and again (the GUI handles its events there); without it the call blocks.
    static void runAll(const QList<VYRBatchWorker*>& workers, const std::function<void()>& whileRunning);
    // The serial numbers of the failed workers, in order.
    static QStringList failedSerials(const QList<VYRBatchWorker*>& workers);
    // The line below a finished batch (VYRBatchJob::summary).
    static QString summary(const QList<VYRBatchWorker*>& workers);

protected:
    void run() override;

private:
    VYRBatchJob m_job;
    QString m_serial;
    DeviceResult m_result;
};

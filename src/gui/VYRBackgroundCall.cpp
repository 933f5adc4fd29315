#include "gui/VYRBackgroundCall.h"

#include <QEventLoop>
#include <QProgressDialog>
#include <QThread>
#include <memory>

void VYRBackgroundCall::run(QWidget* parent, const QString& label, const std::function<void()>& work)
{
    QEventLoop loop;
    const std::unique_ptr<QThread> pThread(QThread::create(work));
    QObject::connect(pThread.get(), &QThread::finished, &loop, &QEventLoop::quit, Qt::QueuedConnection);

    // A busy indicator without a cancel button: device work is not interrupted half-way.
    QProgressDialog progress(label, QString(), 0, 0, parent);
    progress.setWindowModality(Qt::WindowModal);
    progress.setMinimumDuration(ProgressDelayMs);
    progress.setAutoClose(false);
    progress.setValue(0);

    pThread->start();
    // Input waits in the queue, delivered once the work is over; painting and timers go on.
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    pThread->wait();
}

#pragma once

#include <QCoreApplication>
#include <QString>

class QWidget;

// Marks a running batch for the lifetime of one instance. The batch workers read the
// document's programs and stylings and the application descriptors without a lock, and they
// own the devices they configure: while a batch runs, the other tabs refuse whatever would
// change those (loading lists, editing programs, style changes and UI uploads) or take a
// device (connecting). GUI thread only.
class VYRBatchGuard
{
    Q_DECLARE_TR_FUNCTIONS(VYRBatchGuard)

public:
    VYRBatchGuard();
    ~VYRBatchGuard();
    VYRBatchGuard(const VYRBatchGuard&) = delete;
    VYRBatchGuard& operator=(const VYRBatchGuard&) = delete;

    static bool isRunning();
    // While a batch runs: tells the operator that `action` (e.g. "Loading a list") has to wait
    // and answers true. Otherwise answers false and shows nothing.
    static bool refuse(QWidget* parent, const QString& action);

private:
    static int s_running;
};

/*
 * Counts live VYRBatchGuard instances in one static counter, so overlapping guards keep
 * isRunning() true until the last one is destroyed; refuse() shows its message only while that
 * count is positive.
 */
#include "gui/VYRBatchGuard.h"

#include "gui/VYRMessageBox.h"

int VYRBatchGuard::s_running = 0;

VYRBatchGuard::VYRBatchGuard()
{
    ++s_running;
}

VYRBatchGuard::~VYRBatchGuard()
{
    --s_running;
}

bool VYRBatchGuard::isRunning()
{
    return s_running > 0;
}

bool VYRBatchGuard::refuse(QWidget* parent, const QString& action)
{
    if (!isRunning())
        return false;
    VYRMessageBox::critical(parent, tr("Batch running"),
                            tr("%1 has to wait until the batch has finished: the devices it "
                               "configures read the programs and the device UI settings until then.")
                                .arg(action));
    return true;
}

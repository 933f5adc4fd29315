#pragma once

#include "device/DeviceResult.h"

#include <QCoreApplication>

// What an upload that failed after it had begun erasing left on the device, said so that the
// operator knows the table is incomplete and what to do.
class VYRInterruptedUpload
{
    Q_DECLARE_TR_FUNCTIONS(VYRInterruptedUpload)

public:
    enum Table { ProgramTable, UiTable };

    // "<serial>: upload interrupted after <written> of <total> pages — the <table> is
    // incomplete; upload again", followed by the failure that interrupted it.
    static DeviceResult result(const QString& serial, Table table, int written, int total,
                               const DeviceResult& cause);
};

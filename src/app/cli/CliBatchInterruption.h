#pragma once

#include <QStringList>
#include <memory>
#include <vector>

class CliBatchWorker;
class CliContext;

// What a batch stopped by Ctrl-C left in each device: one line per device on the error
// stream ("ZVBH016010005: program table incomplete — upload again"), exit code 130.
class CliBatchInterruption
{
public:
    static int report(CliContext& context, const QStringList& serials,
                      const std::vector<std::unique_ptr<CliBatchWorker>>& workers);
    // The state of one device's tables after its job ended as `worker` tells.
    static QString state(const CliBatchWorker& worker);
};

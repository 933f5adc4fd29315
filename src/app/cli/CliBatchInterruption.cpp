/*
 * Describes each device's state after an interrupted batch. state reads a worker's result and,
 * only when it failed with the interrupt text, its last phase, and turns that into a hint for the
 * operator. report lists every serial with its state and answers the interrupt exit code.
 */
#include "app/cli/CliBatchInterruption.h"

#include "app/cli/CliBatchWorker.h"
#include "app/cli/CliContext.h"
#include "app/cli/CliInterrupt.h"

QString CliBatchInterruption::state(const CliBatchWorker& worker)
{
    const DeviceResult result = worker.result();
    if (result.isOk())
        return QStringLiteral("configured");
    if (result.message() != CliInterrupt::interruptedText())
        return QStringLiteral("failed: %1").arg(result.message());
    // The phase names the step that was running when the interrupt came, so an interrupted upload
    // counts as an incomplete table to upload again.
    const QString phase = worker.lastPhase();
    if (phase == QLatin1String("Upload Progs"))
        return QStringLiteral("program table incomplete \u2014 upload again");
    if (phase == QLatin1String("Verify Progs"))
        return QStringLiteral("programs uploaded, not verified");
    if (phase == QLatin1String("Upload GUI"))
        return QStringLiteral("UI table incomplete \u2014 upload again");
    // Interrupted in any other phase, the device is reported as not changed.
    return QStringLiteral("not changed");
}

int CliBatchInterruption::report(CliContext& context, const QStringList& serials,
                                 const std::vector<std::unique_ptr<CliBatchWorker>>& workers)
{
    context.err() << "tarvo-cli: " << CliInterrupt::interruptedText() << "; the devices:" << Qt::endl;
    for (size_t row = 0; row < workers.size(); ++row)
        context.err() << "  " << serials.at(int(row)) << ": " << state(*workers[row]) << Qt::endl;
    return CliInterrupt::ExitCode;
}

#pragma once

#include "app/cli/CliCommand.h"
#include "device/USBDeviceList.h"

#include <QStringList>

class CliVYRSession;

// "batch programs FILE | ui --style DIR | all FILE --style DIR [--verify]": configures every
// attached, supported device at once, one thread per device, with one progress line per
// device on the error stream and a summary on the output. Succeeds only when every device
// did.
class CliBatchCommand : public CliCommand
{
public:
    QString name() const override;
    QString synopsis() const override;
    QString summary() const override;
    QList<QCommandLineOption> options() const override;
    int minimumArguments() const override { return 1; }
    int maximumArguments() const override { return 2; }
    int run(CliContext& context) override;

private:
    // The mode of the first argument, or -1 with the usage error written.
    static int parseMode(CliContext& context);
    static bool prepareStyles(CliContext& context, CliVYRSession& session,
                              const USBDeviceList::DeviceList& devices);
};

/*
 * One atomic flag is shared by the signal handler, request() and reset(), and is read by
 * requested() and checkpoint(). The handler also restores the default SIGINT and SIGTERM handling,
 * so a second signal ends the process.
 */
#include "app/cli/CliInterrupt.h"

#include "device/DeviceResult.h"

#include <QString>
#include <atomic>
#include <csignal>

namespace {
std::atomic<bool> s_requested{false};

extern "C" void onInterrupt(int)
{
    s_requested.store(true);
    // The next Ctrl-C (or SIGTERM) is not waited for.
    std::signal(SIGINT, SIG_DFL);
    std::signal(SIGTERM, SIG_DFL);
}
} // namespace

void CliInterrupt::install()
{
    std::signal(SIGINT, onInterrupt);
}

void CliInterrupt::installTerminate()
{
    std::signal(SIGTERM, onInterrupt);
}

bool CliInterrupt::requested()
{
    return s_requested.load();
}

void CliInterrupt::request()
{
    s_requested.store(true);
}

void CliInterrupt::reset()
{
    s_requested.store(false);
}

QString CliInterrupt::interruptedText()
{
    return QStringLiteral("interrupted (Ctrl-C)");
}

void CliInterrupt::checkpoint()
{
    // The thrown DeviceResult carries interruptedText() as its message.
    if (requested())
        throw DeviceResult(interruptedText());
}

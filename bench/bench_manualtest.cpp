// The manual test tab with both instruments connected on the default virtual bench: the time of
// one status refresh (the once-a-second check: device lists, station and device status), and
// the process CPU over 10 s of the running refresh, against the same 10 s with nothing
// connected and with each instrument alone. Goals: one refresh under 20 ms, CPU under 1 % of a core.
#include "BenchStartUp.h"
#include "BenchUtil.h"
#include "bootloader/BootloaderService.h"
#include "emulator/VirtualBench.h"
#include "gui/VYRInstrumentSelector.h"
#include "gui/VYRManualTestTab.h"
#include "usb/USBVirtualBus.h"
#include "vyr/VYRSession.h"

#include <QComboBox>
#include <QPushButton>
#include <QTimer>
#include <sys/resource.h>

namespace {

double processCpuSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_utime.tv_sec + usage.ru_stime.tv_sec +
           (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// CPU percent of one core while the event loop runs for `seconds`.
double cpuPercentOver(int seconds)
{
    const double before = processCpuSeconds();
    QEventLoop loop;
    QTimer::singleShot(seconds * 1000, &loop, &QEventLoop::quit);
    loop.exec();
    return (processCpuSeconds() - before) / seconds * 100.0;
}

bool connect(VYRInstrumentSelector& selector, VYRManualTestTab& tab)
{
    tab.onCheckDevices();
    if (selector.combo()->count() == 0)
        return false;
    selector.connectButton()->pressed();
    return selector.connectButton()->text() == QStringLiteral("Disconnect");
}

} // namespace

int main(int argc, char* argv[])
{
    BenchGuiApplication application(argc, argv, QStringLiteral("bench_manualtest"));
    DeviceIBootloaderService::setConcreteService(std::make_shared<BootloaderService>());
    USBFtdiIDriver::setCurrent(VirtualBench::defaultBench().createBus());
    // Test mode needs no UI description: a session without a registry will do.
    const auto session = std::make_shared<VYRSession>(nullptr, true);
    const int seconds = 10;

    double idlePercent = 0;
    {
        VYRManualTestTab tab(nullptr, session);
        tab.show();
        idlePercent = cpuPercentOver(seconds);
    }
    // Each instrument alone, so a figure over the goal points at its side.
    double dutPercent = 0;
    double stationPercent = 0;
    for (bool station : {false, true}) {
        VYRManualTestTab tab(nullptr, session);
        tab.show();
        if (!connect(station ? tab.stationSelector() : tab.dutSelector(), tab)) {
            std::fprintf(stderr, "the instrument did not connect\n");
            return 1;
        }
        (station ? stationPercent : dutPercent) = cpuPercentOver(seconds);
    }

    VYRManualTestTab tab(nullptr, session);
    tab.show();
    if (!connect(tab.dutSelector(), tab) || !connect(tab.stationSelector(), tab)) {
        std::fprintf(stderr, "the instruments did not connect\n");
        return 1;
    }
    const double refreshMs = medianMs(21, [&tab] { tab.onCheckDevices(); });
    const double connectedPercent = cpuPercentOver(seconds);

    printFigure("one status refresh, both instruments (goal < 20)", refreshMs, "ms");
    printFigure("process CPU over 10 s, nothing connected (baseline)", idlePercent, "% of a core");
    printFigure("process CPU over 10 s, device under test only", dutPercent, "% of a core");
    printFigure("process CPU over 10 s, station only", stationPercent, "% of a core");
    printFigure("process CPU over 10 s, both connected, 1 s refresh (goal < 1)", connectedPercent,
                "% of a core");
    printFigure("CPU beyond the baseline", connectedPercent - idlePercent, "% of a core");
    return 0;
}

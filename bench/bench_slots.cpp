// The Auto Test tab with four slots on the line bench (samples/line-bench), in real time,
// through the real widgets: every station connected with "Connect all", the four units scanned
// into their slots, all four runs at once. Prints the longest stall of the GUI thread's event
// loop while they run (goal < 50 ms) and the wall time of the four against one VYR-D HW2 in
// its slot alone (goal at most 1.1 times). A round lasts about two and a half minutes.
#include "BenchLineBench.h"
#include "BenchStallMeter.h"
#include "BenchStartUp.h"
#include "BenchUtil.h"
#include "bootloader/BootloaderService.h"
#include "emulator/VirtualBench.h"
#include "gui/VYRAutoTestSlot.h"
#include "gui/VYRAutoTestTab.h"
#include "results/ResultsLocation.h"
#include "usb/USBVirtualBus.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTextEdit>

namespace {

const char* const s_units[] = {"ZVDH051020008", "ZVCH016020006", "ZVDH051020017", "ZVDH051020024"};

// The scanner types the serial number into the slot's field, then Enter.
void scan(VYRAutoTestSlot* pSlot, const char* serial)
{
    pSlot->serialEdit()->setText(QLatin1String(serial));
    QMetaObject::invokeMethod(pSlot->serialEdit(), "returnPressed");
}

struct Round
{
    double wallMs = -1;
    double stallMs = -1;
};

// Scans the first `count` units into their slots; the wall time until every slot has its
// verdict and the longest stall meanwhile.
Round runSlots(VYRAutoTestTab& tab, int count)
{
    BenchStallMeter meter;
    QElapsedTimer timer;
    meter.start();
    timer.start();
    for (int i = 0; i < count; ++i)
        scan(tab.testSlots().at(i), s_units[i]);
    const auto allDone = [&tab, count] {
        for (int i = 0; i < count; ++i) {
            if (tab.testSlots().at(i)->isRunning() || !tab.testSlots().at(i)->report().finished)
                return false;
        }
        return true;
    };
    const bool done = benchWaitFor(allDone, 300000);
    Round round{timer.nsecsElapsed() / 1e6, meter.stop()};
    for (int i = 0; i < count; ++i) {
        const VYRTestReport& record = tab.testSlots().at(i)->report();
        std::printf("  %s: %s %s\n", s_units[i], qPrintable(VYRTestOutcome::text(record.outcome)),
                    qPrintable(record.result.message()));
    }
    if (!done)
        std::printf("  the slots did not finish\n");
    return done ? round : Round();
}

} // namespace

int main(int argc, char* argv[])
{
    BenchGuiApplication application(argc, argv, QStringLiteral("bench_slots"));
    DeviceIBootloaderService::setConcreteService(std::make_shared<BootloaderService>());
    // The runs' records go to a store of their own, never the operator's.
    QTemporaryDir store;
    QSettings(UISettingsIdentity::organisation(), UISettingsIdentity::application())
        .setValue(QLatin1String(ResultsLocation::SettingsKey),
                  store.filePath(QStringLiteral("results.sqlite")));
    VirtualBench bench;
    if (!loadLineBench(bench))
        return 1;
    const std::shared_ptr<USBVirtualBus> pBus = bench.createBus();
    USBFtdiIDriver::setCurrent(pBus);
    {
        VYRAutoTestTab tab;
        tab.resize(1280, 800);
        tab.show();
        if (!benchWaitFor([&tab] { return tab.stationList()->count() == 4 && tab.dutList()->count() == 4; },
                          5000)) {
            std::printf("the line bench's stations and units were not listed\n");
            return 1;
        }
        tab.connectAllButton()->click();
        if (tab.testSlots().size() != 4) {
            std::printf("not every station connected\n");
            return 1;
        }
        const Round alone = runSlots(tab, 1);
        const Round four = runSlots(tab, 4);
        printFigure("one slot alone (VYR-D HW2), wall", alone.wallMs, "ms");
        printFigure("one slot alone, longest GUI stall", alone.stallMs, "ms");
        printFigure("four slots at once, wall", four.wallMs, "ms");
        printFigure("four slots at once, longest GUI stall (goal < 50)", four.stallMs, "ms");
        printFigure("four at once / one alone (goal <= 1.1)", four.wallMs / alone.wallMs, "x");
    }
    USBFtdiIDriver::setCurrent(nullptr);
    return 0;
}

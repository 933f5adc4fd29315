// A whole production test of each list at 1x on the default virtual bench: the VYR-D HW2 runs
// list A, the VYR-C-S list B. The baseline is what the run cannot go below: the sum of its fixed
// waits (the script's, the final second, and the device's on entering and leaving its test mode:
// 500 ms and 100 ms around the port cycle's 200 ms settle, and the 200 ms settle of the cycle
// back), the time the measurements take physically (1000 samples at the sample rate, the sum of
// the timed periods, the ripple periods) and the station's own processing after each
// measurement. What is left is the host's own share. Goal: under 0.5 % of the run. Before the
// runs: what one station request costs the host (the emulated station answers in microseconds).
#include "BenchRunLogger.h"
#include "BenchUtil.h"
#include "bootloader/BootloaderService.h"
#include "device/DeviceConnector.h"
#include "device/USBDeviceList.h"
#include "emulator/VirtualBench.h"
#include "teststation/VYRTestRun.h"
#include "teststation/VYRTestStation.h"
#include "teststation/VYRTestStationSystemMeasurements.h"
#include "usb/USBVirtualBus.h"

#include <QCoreApplication>
#include <QMutex>

namespace {

// The device's fixed waits on entering its test mode (500 ms, the port cycle's 200 ms settle,
// 100 ms) and on leaving it (the cycle back's 200 ms settle).
const double s_testModeWaitMs = 500 + 200 + 100 + 200;
// The station processes each measurement for 5 ms before its stream packet leaves.
const double s_stationProcessingMs = 5;

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    DeviceIBootloaderService::setConcreteService(std::make_shared<BootloaderService>());
    const std::shared_ptr<USBVirtualBus> pBus = VirtualBench::defaultBench().createBus();

    std::shared_ptr<Device> pStationDevice;
    QHash<QString, std::shared_ptr<Device>> devices;
    for (const auto& pDevice : USBDeviceList::enumerate(true, pBus))
        devices.insert(pDevice->serialNumber(), pDevice);
    auto pStation = std::make_shared<VYRTestStation>();
    const DeviceResult connected = DeviceConnector::connect(
        *pStation, devices.value(QStringLiteral("ZVBH067010001")), DeviceConnector::StartProtocols);
    if (!connected.isOk()) {
        std::printf("the test station did not connect: %s\n", qPrintable(connected.message()));
        return 1;
    }

    const double requestMs = medianMs(200, [&] {
        VYRTestStationSystemMeasurements system;
        pStation->readSystemMeasurements(system);
    });
    printFigure("one station request (system measurements), median", requestMs * 1000.0, "us");

    for (const auto& [serial, list] : {std::pair<const char*, const char*>{"ZVDH051020008", "A"},
                                       std::pair<const char*, const char*>{"ZVCH016020006", "B"}}) {
        BenchRunLogger logger;
        VYRTestRun run(pStation, devices.value(QLatin1String(serial)), &logger);
        run.start();
        run.wait();
        if (!logger.m_result.isOk())
            std::printf("list %s did not pass: %s\n", list, qPrintable(logger.m_result.message()));
        const double fixedMs = run.fixedWaitMs() + s_testModeWaitMs;
        const double processingMs = run.measurementCount() * s_stationProcessingMs;
        const double baseline = fixedMs + run.measurementMs() + processingMs;
        const QByteArray name = QByteArray("test run list ") + list;
        printFigure((name + ": elapsed").constData(), logger.m_elapsedMs, "ms");
        printFigure((name + ": fixed waits").constData(), fixedMs, "ms");
        printFigure((name + ": modelled measurement time").constData(), run.measurementMs(), "ms");
        printFigure((name + ": station processing").constData(), processingMs, "ms");
        printFigure((name + ": elapsed / baseline").constData(), logger.m_elapsedMs / baseline, "x");
        printFigure((name + ": host's share of the run (goal < 0.5)").constData(),
                    (logger.m_elapsedMs - baseline) / logger.m_elapsedMs * 100.0, "%");
    }
    pStation->disconnect();
    return 0;
}

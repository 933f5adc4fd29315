// The line bench (samples/line-bench) at 1x: four production tests at once, one per station,
// against one healthy VYR-D HW2 tested alone at its station. The four share the host's
// processors and nothing else, so they should take no longer than the one (goal: at most
// 1.1 times). The four-at-once figure is the longest of the four runs (two of them test a
// VYR-D HW2 through the whole list A); the failing unit ends early. `bench_line N` takes the
// median of N rounds (default 1: a round lasts about two minutes).
#include "BenchLineBench.h"
#include "BenchRunLogger.h"
#include "BenchUtil.h"
#include "bootloader/BootloaderService.h"
#include "device/DeviceConnector.h"
#include "device/USBDeviceList.h"
#include "emulator/VirtualBench.h"
#include "teststation/VYRTestStation.h"
#include "usb/USBVirtualBus.h"

#include <QCoreApplication>
#include <memory>

namespace {

const char* const s_pairs[][2] = {{"ZVBH067010001", "ZVDH051020008"},
                                  {"ZVBH067010002", "ZVCH016020006"},
                                  {"ZVBH067010003", "ZVDH051020017"},
                                  {"ZVBH067010004", "ZVDH051020024"}};

class Line
{
public:
    explicit Line(const std::shared_ptr<USBVirtualBus>& pBus)
    {
        for (const auto& pDevice : USBDeviceList::enumerate(true, pBus))
            m_devices.insert(pDevice->serialNumber(), pDevice);
        for (const auto& pair : s_pairs) {
            auto pStation = std::make_shared<VYRTestStation>();
            const DeviceResult connected = DeviceConnector::connect(
                *pStation, m_devices.value(QLatin1String(pair[0])), DeviceConnector::StartProtocols);
            if (!connected.isOk())
                std::printf("%s did not connect: %s\n", pair[0], qPrintable(connected.message()));
            m_stations << pStation;
        }
    }
    ~Line()
    {
        for (const auto& pStation : m_stations)
            pStation->disconnect();
    }

    // Runs the first `count` pairs at once; the wall time until the last one ended, in ms.
    double run(int count)
    {
        std::vector<std::unique_ptr<BenchRunLogger>> loggers;
        std::vector<std::unique_ptr<VYRTestRun>> runs;
        QElapsedTimer timer;
        timer.start();
        for (int i = 0; i < count; ++i) {
            loggers.push_back(std::make_unique<BenchRunLogger>());
            runs.push_back(std::make_unique<VYRTestRun>(
                m_stations.at(i), m_devices.value(QLatin1String(s_pairs[i][1])), loggers.back().get()));
            runs.back()->start();
        }
        for (const auto& pRun : runs)
            pRun->wait();
        const double wallMs = timer.nsecsElapsed() / 1e6;
        for (int i = 0; i < count; ++i) {
            if (loggers.at(i)->m_result.isError())
                std::printf("  %s: %s\n", s_pairs[i][1], qPrintable(loggers.at(i)->m_result.message()));
        }
        return wallMs;
    }

private:
    QHash<QString, std::shared_ptr<Device>> m_devices;
    QList<std::shared_ptr<VYRTestStation>> m_stations;
};

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    const int rounds = argc > 1 ? qMax(1, QByteArray(argv[1]).toInt()) : 1;
    DeviceIBootloaderService::setConcreteService(std::make_shared<BootloaderService>());
    VirtualBench bench;
    if (!loadLineBench(bench))
        return 1;
    Line line(bench.createBus());
    const double aloneMs = medianOf(rounds, [&] { return line.run(1); });
    printFigure("one VYR-D HW2 alone, wall", aloneMs, "ms");
    const double fourMs = medianOf(rounds, [&] { return line.run(4); });
    printFigure("four stations at once, wall", fourMs, "ms");
    printFigure("four at once / one alone (goal <= 1.1)", fourMs / aloneMs, "x");
    return 0;
}

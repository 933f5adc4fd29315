// A whole production test of each list at 1x on the default virtual bench: the VYR-D HW2 runs
// list A, the VYR-C-S list B. The baseline is what the run cannot go below: the sum of its fixed
// waits (the enter-test-mode waits of the device included) and the time the measurements take
// physically (1000 samples at the sample rate, the sum of the timed periods, the ripple
// periods). Goal: no more than 2 % beyond it.
#include "BenchUtil.h"
#include "bootloader/BootloaderService.h"
#include "device/DeviceConnector.h"
#include "device/USBDeviceList.h"
#include "emulator/VirtualBench.h"
#include "teststation/VYRTestRun.h"
#include "teststation/VYRTestStation.h"
#include "usb/USBVirtualBus.h"

#include <QCoreApplication>
#include <QMutex>

namespace {

// The device's own fixed waits when it enters its test mode.
const double s_enterTestModeWaitMs = 600;

// Adds up the physical duration of every measurement the run hands over or checks.
class TimingLogger : public VYRTestRun::ILogger
{
public:
    void testStarted() override {}
    void testFinished(const DeviceResult& result, qint32 elapsedMs) override
    {
        m_result = result;
        m_elapsedMs = elapsedMs;
    }
    void groupStarted(const QString&) override {}
    void stationStep(const QString&, const DeviceResult&) override {}
    void dutStep(const QString&, const DeviceResult&) override {}
    void checkDone(int, const QString&, const DeviceResult&) override {}
    void waveformRecorded(int, const VYRTestStationWaveform&) override {}
    void rippleRecorded(int, const VYRTestStationRipple&) override {}
    void frequencyRecorded(int, const VYRTestStationFrequency&) override {}

    DeviceResult m_result;
    qint32 m_elapsedMs = 0;
};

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

    for (const auto& [serial, list] : {std::pair<const char*, const char*>{"ZVDH051020008", "A"},
                                       std::pair<const char*, const char*>{"ZVCH016020006", "B"}}) {
        TimingLogger logger;
        VYRTestRun run(pStation, devices.value(QLatin1String(serial)), &logger);
        run.start();
        run.wait();
        if (!logger.m_result.isOk())
            std::printf("list %s did not pass: %s\n", list, qPrintable(logger.m_result.message()));
        const double baseline = run.fixedWaitMs() + s_enterTestModeWaitMs + run.measurementMs();
        const QByteArray name = QByteArray("test run list ") + list;
        printFigure((name + ": elapsed").constData(), logger.m_elapsedMs, "ms");
        printFigure((name + ": fixed waits").constData(), run.fixedWaitMs() + s_enterTestModeWaitMs, "ms");
        printFigure((name + ": modelled measurement time").constData(), run.measurementMs(), "ms");
        printFigure((name + ": beyond the baseline").constData(),
                    (logger.m_elapsedMs / baseline - 1.0) * 100.0, "%");
    }
    pStation->disconnect();
    return 0;
}

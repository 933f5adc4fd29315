// Requests per second through the handshake and the packet protocol on the virtual bus, one
// posted request's round trip, and the CPU time a connected packet link takes while idle and
// with one request a second (as the test tabs refresh a station): an idle link blocks in its
// socket's wait for data instead of polling.
#include "BenchUtil.h"
#include "bootloader/BootloaderCommRequest.h"
#include "device/DeviceDriver.h"
#include "device/DeviceHandshakeProtocol.h"
#include "device/DevicePacketProtocol.h"
#include "device/DeviceRequestEvent.h"
#include "device/Idler.h"
#include "device/USBDeviceList.h"
#include "emulator/EmulatedTestStation.h"
#include "emulator/EmulatedVYRDevice.h"
#include "usb/USBFtdiChipType.h"
#include "usb/USBVirtualBus.h"
#include "usb/USBVirtualChip.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <ctime>
#include <vector>

namespace {

const int Requests = 2000;
const int Runs = 5;
const int RoundTrips = 5000;

double processCpuSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}

EmulatedDeviceConfig config(const QString& serial)
{
    EmulatedDeviceConfig c;
    c.infoSerial = serial;
    c.memorySize = 64 * 1024;
    return c;
}

std::shared_ptr<Device> plug(const std::shared_ptr<USBVirtualBus>& bus, quint32 type, const QString& serial,
                             int handlerIndex, std::shared_ptr<USBVirtualIDeviceHandler> handler)
{
    auto chip = std::make_shared<USBVirtualChip>(type, serial, QStringLiteral("Bench"),
                                                 0x0100 + bus->chips().size() * 0x10);
    chip->setHandler(handlerIndex, std::move(handler));
    bus->plug(chip);
    for (const auto& device : USBDeviceList::enumerate(true, bus)) {
        if (device->serialNumber() == serial)
            return device;
    }
    return nullptr;
}

// The page-size query: a framed command with a 2-byte answer on either link.
std::shared_ptr<BootloaderCommRequest> query()
{
    return std::make_shared<BootloaderCommRequest>(0, BootloaderCommRequest::GetBootloaderInfo);
}

void measure(const char* name, DeviceDriver& driver, bool posted)
{
    int failed = 0;
    const double ms = medianMs(Runs, [&] {
        QList<std::shared_ptr<BootloaderCommRequest>> requests;
        for (int i = 0; i < Requests; ++i) {
            requests.append(query());
            if (posted)
                driver.post(requests.last(), nullptr);
            else
                driver.execute(requests.last());
        }
        driver.waitUntilIdle();
        for (const auto& request : requests)
            failed += request->result().isOk() && request->answer16() == 256 ? 0 : 1;
    });
    printFigure(name, Requests / (ms / 1000.0), "requests/s");
    if (failed > 0)
        printFigure("  of which failed", failed, "requests");
}

// Counts the completion events of posted requests, as a tab receives them.
class Completions : public QObject
{
public:
    int count = 0;

protected:
    bool event(QEvent* e) override
    {
        if (e->type() != DeviceRequestEvent::Type)
            return QObject::event(e);
        ++count;
        return true;
    }
};

// Wall time from posting one request until its completion event has reached the posting
// thread's event loop: median and the spread around it (thread wake-ups on a shared machine
// move single round trips by tens of microseconds).
void measureRoundTrip(const char* name, DeviceDriver& driver)
{
    Completions completions;
    std::vector<double> times;
    for (int i = 0; i < RoundTrips; ++i) {
        QElapsedTimer timer;
        timer.start();
        driver.post(query(), &completions);
        while (completions.count <= i)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        times.push_back(timer.nsecsElapsed() / 1e3);
    }
    std::sort(times.begin(), times.end());
    printFigure(name, times[times.size() / 2], "us");
    printFigure("  10th percentile", times[times.size() / 10], "us");
    printFigure("  90th percentile", times[times.size() * 9 / 10], "us");
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    auto bus = std::make_shared<USBVirtualBus>();

    const QString vyrSerial = QStringLiteral("ZVAH009010001");
    auto vyr = plug(bus, USBFtdiChipType::RSeries, vyrSerial, 0,
                    std::make_shared<EmulatedVYRDevice>(config(vyrSerial)));
    {
        DeviceDriver driver(std::make_shared<DeviceHandshakeProtocol>());
        driver.open(vyr, 500000);
        measure("handshake: executed on the caller's thread", driver, false);
        measure("handshake: posted to the I/O thread", driver, true);
        driver.close();
    }

    const QString stationSerial = QStringLiteral("ZVBH067010001");
    auto station = plug(bus, USBFtdiChipType::DualHighSpeed, stationSerial, 1,
                        std::make_shared<EmulatedTestStation>(config(stationSerial)));
    {
        DeviceDriver driver(std::make_shared<DevicePacketProtocol>());
        driver.open(station, 500000);
        measure("packet: executed on the caller's thread", driver, false);
        driver.setIdleSleep(1);
        driver.startProtocols();
        measure("packet: posted to the I/O thread", driver, true);
        measureRoundTrip("packet: one posted request, round trip (median)", driver);
        driver.close();
    }

    {
        // As after connect: idle sleep 1 ms, thread started, one request, then nothing.
        DeviceDriver driver(std::make_shared<DevicePacketProtocol>());
        driver.open(station, 500000);
        driver.setIdleSleep(1);
        driver.startProtocols();
        driver.post(query(), nullptr);
        driver.waitUntilIdle();
        const double before = processCpuSeconds();
        Idler::sleep(10000);
        printFigure("packet link idle 10 s after one request: process CPU", processCpuSeconds() - before,
                    "s");
        driver.close();
    }

    {
        // A station as the test tabs keep it: one status request every second for 10 s.
        DeviceDriver driver(std::make_shared<DevicePacketProtocol>());
        driver.open(station, 500000);
        driver.startProtocols();
        const double before = processCpuSeconds();
        QElapsedTimer wall;
        wall.start();
        for (int second = 0; second < 10; ++second) {
            driver.post(query(), nullptr);
            driver.waitUntilIdle();
            Idler::sleep(int(qMax<qint64>(0, (second + 1) * 1000 - wall.elapsed())));
        }
        const double cpu = processCpuSeconds() - before;
        printFigure("packet link, one request a second for 10 s: process CPU", cpu, "s");
        printFigure("  share of one core", 100.0 * cpu / (wall.elapsed() / 1000.0), "%");
        driver.close();
    }
    return 0;
}

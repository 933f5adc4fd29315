// Uploading the built-in extended list to the emulated VYR-C (Extended table, 256-byte pages):
// from a trace of the upload, the host's transfers per programmed page (the exchange of one
// page is select page, page data and the write command: 5 writes and 5 one-byte status reads)
// and the queue-status polls beside them; and the wall time of the whole upload at 1×, whose
// fixed part is the 1 s wait after entering programming mode; and the same upload under the
// virtual bus's link model against two floors: the line's (every byte on the line, and per
// round trip one latency flush and one USB frame) and the lock-step one (the traced transfers
// replayed through the link model, each reply ready on the frame tick after its flush). The
// bootloader's lock-step exchange (one command, one status) is kept, so the lock-step floor is
// the one the tool can reach; goal: at most 1.05 times that floor.
#include "BenchUtil.h"
#include "bootloader/BootloaderService.h"
#include "device/Idler.h"
#include "device/USBDeviceList.h"
#include "emulator/EmulatedClock.h"
#include "emulator/VirtualBench.h"
#include "programs/VYRDocument.h"
#include "usb/USBFtdiTracingDriver.h"
#include "usb/USBVirtualBus.h"
#include "usb/USBVirtualChip.h"
#include "usb/USBVirtualInterface.h"
#include "usb/USBVirtualLinkModel.h"
#include "vyr/VYRDevice.h"
#include "vyr/VYRIProgress.h"

#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <atomic>
#include <vector>

namespace {

const QString s_serial = QStringLiteral("ZVBH016010005");
const int Runs = 3;

class NoProgress : public VYRIProgress
{
public:
    void begin(int) override {}
    void setMessage(const QString&) override {}
    void setProgress(int) override {}
};

// The tracer does not write queue-status polls (the GUI polls every millisecond); count them
// (both forms: the queue count and the full status).
class CountingTracer : public USBFtdiTracingDriver
{
public:
    using USBFtdiTracingDriver::USBFtdiTracingDriver;

    int getQueueStatus(USBFtdiHandle handle, quint32& rxBytes) override
    {
        ++queueStatusPolls;
        return USBFtdiTracingDriver::getQueueStatus(handle, rxBytes);
    }
    int getStatus(USBFtdiHandle handle, quint32& rxBytes, quint32& txBytes, quint32& events) override
    {
        ++queueStatusPolls;
        return USBFtdiTracingDriver::getStatus(handle, rxBytes, txBytes, events);
    }

    std::atomic<int> queueStatusPolls{0};
};

// One traced transfer of the device: a host write or a non-empty read, with its byte count.
struct Transfer
{
    bool fromHost = false;
    int bytes = 0;
};

struct Trace
{
    int writes = 0;
    int reads = 0;
    int statusReads = 0;
    int pages = 0;
    int sectors = 0;
    // The whole session, for the link model's floor.
    int roundTrips = 0;
    qint64 hostBytes = 0;
    qint64 deviceBytes = 0;
    std::vector<Transfer> transfers;
};

// Counts the transfers of the device from the first page selection (opcode 0x13) on.
Trace readTrace(const QString& path)
{
    Trace trace;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return trace;
    bool programming = false;
    while (!file.atEnd()) {
        const QList<QByteArray> fields = file.readLine().trimmed().split(' ');
        if (fields.size() < 3 || fields.at(1) != s_serial.toLatin1())
            continue;
        const QByteArray direction = fields.at(2);
        const QList<QByteArray> bytes = fields.mid(3);
        if (direction == ">") {
            trace.hostBytes += bytes.size();
            trace.transfers.push_back({true, int(bytes.size())});
        }
        if (direction == "<" && !bytes.isEmpty()) {
            ++trace.roundTrips;
            trace.deviceBytes += bytes.size();
            trace.transfers.push_back({false, int(bytes.size())});
        }
        if (direction == ">" && bytes.size() == 1) {
            programming = programming || bytes.first() == "13";
            trace.pages += bytes.first() == "25" ? 1 : 0;
            trace.sectors += bytes.first() == "27" ? 1 : 0;
        }
        if (!programming)
            continue;
        if (direction == ">")
            ++trace.writes;
        else if (direction == "<") {
            ++trace.reads;
            trace.statusReads += bytes.size() == 1 ? 1 : 0;
        }
    }
    return trace;
}

struct LinkFigures
{
    quint32 baudRate = 0;
    int latencyMs = USBVirtualLinkModel::DefaultLatencyMs;
};

// The line settings the host gave the chip last, as the link model used them.
LinkFigures linkFigures(const USBVirtualChip& chip)
{
    LinkFigures figures;
    for (const USBFtdiConfigCall& call : chip.interface(0)->configCalls()) {
        if (call.kind() == USBFtdiConfigCall::SetBaudRate)
            figures.baudRate = call.arg(0);
        if (call.kind() == USBFtdiConfigCall::SetLatencyTimer)
            figures.latencyMs = int(call.arg(0));
        if (call.kind() == USBFtdiConfigCall::SetBitMode && call.arg(1) == USBFtdiIDriver::BitModeSyncFifo)
            figures.baudRate = 0;
    }
    return figures;
}

// The time the link alone takes for the traced transfers, in ms: each write and reply passes
// the link model as the virtual bus passes it, with the device answering and the host reacting
// 1 us after the bytes reached them (no real device or host answers in no time, and any time
// at all moves the latency flush to the next frame tick).
double linkOnlyMs(const std::vector<Transfer>& transfers, const LinkFigures& figures)
{
    const qint64 reactNs = 1000;
    USBVirtualLinkModel link;
    link.setBaudRate(figures.baudRate);
    link.setLatencyMs(figures.latencyMs);
    qint64 now = 0;
    for (const Transfer& transfer : transfers) {
        now = transfer.fromHost ? link.hostBytesArrive(now, transfer.bytes)
                                : link.replyReady(now + reactNs, transfer.bytes);
        now += reactNs;
    }
    return double(now) / 1e6;
}

std::shared_ptr<Device> findDevice()
{
    for (const auto& device : USBDeviceList::enumerate(true)) {
        if (device->serialNumber() == s_serial)
            return device;
    }
    return nullptr;
}

// One upload on a fresh bench; false when it failed.
bool upload(const VYRDocument& document)
{
    auto pDevice = std::make_shared<VYRDevice>();
    pDevice->connect(findDevice(), DeviceConnector::StartProtocols);
    pDevice->connectionStep();
    NoProgress progress;
    const DeviceResult result = pDevice->uploadPrograms(document, progress);
    pDevice->disconnect();
    if (!result.isOk())
        std::fprintf(stderr, "upload failed: %s\n", qPrintable(result.message()));
    return result.isOk();
}

} // namespace

int main(int argc, char* argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    DeviceIBootloaderService::setConcreteService(std::make_shared<BootloaderService>());
    Trace totals;
    VYRDocument document;
    QString errors;
    if (!document.loadListFile(QStringLiteral(":extendedlist.txt"), errors))
        return 1;

    {
        // The transfers do not depend on the clock: trace a sped-up upload.
        Idler::setTestSpeedUp(1000);
        EmulatedClock::setTestSpeedUp(1000);
        QTemporaryDir dir;
        const QString tracePath = dir.filePath(QStringLiteral("upload.trace"));
        auto pOutput = std::make_unique<QFile>(tracePath);
        if (!pOutput->open(QIODevice::WriteOnly | QIODevice::Text))
            return 1;
        auto pTracer =
            std::make_shared<CountingTracer>(VirtualBench::defaultBench().createBus(), std::move(pOutput));
        USBFtdiIDriver::setCurrent(pTracer);
        const int pollsBefore = pTracer->queueStatusPolls;
        if (!upload(document))
            return 1;
        const int polls = pTracer->queueStatusPolls - pollsBefore;
        pTracer->finish();
        USBFtdiIDriver::setCurrent(nullptr);
        const Trace trace = readTrace(tracePath);
        totals = trace;
        if (trace.pages == 0)
            return 1;
        const double pages = trace.pages;
        printFigure("extended list: pages programmed", pages, "pages");
        printFigure("host writes per page (page exchange needs 5)", trace.writes / pages, "writes");
        printFigure("host reads per page (page exchange needs 5)", trace.reads / pages, "reads");
        printFigure("  of them one-byte status reads", trace.statusReads / pages, "reads");
        printFigure("extra transfers per page (later sector erases, leaving)",
                    (trace.writes + trace.reads) / pages - 10.0, "transfers");
        printFigure("  sectors erased", trace.sectors, "sectors");
        printFigure("queue-status polls per page (one per request, untraced)", polls / pages, "polls");
    }

    Idler::setTestSpeedUp(1);
    EmulatedClock::setTestSpeedUp(1);
    bool ok = true;
    const double ms = medianMs(Runs, [&] {
        USBFtdiIDriver::setCurrent(VirtualBench::defaultBench().createBus());
        ok = upload(document) && ok;
        USBFtdiIDriver::setCurrent(nullptr);
    });
    printFigure("upload of the extended list at 1x, wall time (median)", ms, "ms");
    printFigure("  beyond the fixed 1 s wait", ms - 1000.0, "ms");

    // The same upload with the link model on. Its floor: the upload without it (fixed waits
    // and host work) plus what the link model makes the traced transfers cost by themselves.
    LinkFigures link;
    const double linkMs = medianMs(Runs, [&] {
        VirtualBench bench = VirtualBench::defaultBench();
        bench.setLinkModel(true);
        const auto pBus = bench.createBus();
        USBFtdiIDriver::setCurrent(pBus);
        ok = upload(document) && ok;
        USBFtdiIDriver::setCurrent(nullptr);
        link = linkFigures(*pBus->chip(s_serial));
    });
    const double transfersMs = linkOnlyMs(totals.transfers, link);
    const double floorMs = ms + transfersMs;
    USBVirtualLinkModel line;
    line.setBaudRate(link.baudRate);
    const double lineFloorMs = ms + line.lineNs(int(totals.hostBytes + totals.deviceBytes)) / 1e6 +
                               totals.roundTrips * (link.latencyMs + USBVirtualLinkModel::FrameNs / 1e6);
    printFigure("link model: baud rate (0: FIFO chip, no serial line)", link.baudRate, "baud");
    printFigure("link model: latency timer", link.latencyMs, "ms");
    printFigure("link model: round trips of the upload", totals.roundTrips, "round trips");
    printFigure("link model: bytes both ways", double(totals.hostBytes + totals.deviceBytes), "bytes");
    printFigure("link model: the transfers alone, per round trip", transfersMs / totals.roundTrips, "ms");
    printFigure("upload under the link model, wall time (median)", linkMs, "ms");
    printFigure("  line floor: bytes, one flush and one frame per round trip", lineFloorMs, "ms");
    printFigure("  lock-step floor: the transfers replayed, replies on frame ticks", floorMs, "ms");
    printFigure("  ratio to the line floor (out of reach while lock-step)", linkMs / lineFloorMs, "x");
    printFigure("  ratio to the lock-step floor (goal at most 1.05)", linkMs / floorMs, "x");
    return ok ? 0 : 1;
}

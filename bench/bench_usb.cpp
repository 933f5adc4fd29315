// Host cost of the virtual bus: what the USB layer adds to each device exchange, for a
// 1-byte write + 1-byte read round trip and for a 256-byte block, through the raw driver
// interface and through the sockets the protocols use.
#include "BenchUtil.h"
#include "device/USBFtdiBufferedSocket.h"
#include "device/USBFtdiSocket.h"
#include "usb/USBFtdiChipType.h"
#include "usb/USBVirtualBus.h"
#include "usb/USBVirtualChip.h"
#include "usb/USBVirtualEchoHandler.h"
#include "usb/USBVirtualIDeviceHandler.h"
#include "usb/USBVirtualPort.h"

#include <QCoreApplication>
#include <memory>

namespace {

// Each figure is the median of 9 timed runs, and each run repeats the exchange 2000 times so
// per-exchange costs of a few microseconds stay measurable.
constexpr int Runs = 9;
constexpr int Exchanges = 2000;
constexpr int BlockSize = 256;

// Answers each request byte 0x00 with one block, as the stream channel does.
class BlockDevice : public USBVirtualIDeviceHandler
{
public:
    void attach(const USBVirtualPort& port) override { m_port = port; }
    // Only zero bytes count as requests: a write of three bytes holding two 0x00 bytes gets two
    // 256-byte blocks back, and all other bytes are ignored.
    void received(const QByteArray& bytes) override
    {
        for (int i = 0; i < bytes.count('\0'); ++i)
            m_port.send(m_block);
    }
    void configured(const USBFtdiConfigCall&) override {}

private:
    USBVirtualPort m_port;
    QByteArray m_block = QByteArray(BlockSize, 'b');
};

// Owns the bus for the whole benchmark, so both plugged chips and their handlers live as long as
// every exchange below.
struct Bench
{
    std::shared_ptr<USBVirtualBus> pBus = std::make_shared<USBVirtualBus>();

    Bench()
    {
        auto pUart =
            std::make_shared<USBVirtualChip>(USBFtdiChipType::RSeries, "ZVAH009010001", "Lumen device", 0x10);
        pUart->setHandler(0, std::make_shared<USBVirtualEchoHandler>());
        auto pDual = std::make_shared<USBVirtualChip>(USBFtdiChipType::DualHighSpeed, "ZVBH067010001",
                                                      "Station", 0x20);
        pDual->setHandler(0, std::make_shared<BlockDevice>());
        pBus->plug(pUart);
        pBus->plug(pDual);
        quint32 rows = 0;
        // The device info list is built once here, before the opens by index below; the row count
        // it reports is not needed.
        pBus->createDeviceInfoList(rows);
    }
};

// medianMs gives milliseconds for a run of 2000 exchanges; times 1000 and divided by 2000 gives
// microseconds per exchange, so 40 ms becomes 20 us.
double perExchangeUs(const std::function<void()>& exchange)
{
    return medianMs(Runs,
                    [&] {
                        for (int i = 0; i < Exchanges; ++i)
                            exchange();
                    }) *
           1000.0 / Exchanges;
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    Bench bench;

    USBFtdiHandle handle = 0;
    bench.pBus->open(0, handle);
    char buffer[BlockSize];
    const QByteArray block(BlockSize, 'x');
    quint32 done = 0;
    // The write and read go to the echo chip, so the read returns the byte just written; done only
    // receives the transferred counts, which are not checked.
    const double rawByte = perExchangeUs([&] {
        bench.pBus->write(handle, "a", 1, done);
        bench.pBus->read(handle, buffer, 1, done);
    });
    const double rawBlock = perExchangeUs([&] {
        bench.pBus->write(handle, block.constData(), BlockSize, done);
        bench.pBus->read(handle, buffer, BlockSize, done);
    });
    bench.pBus->close(handle);

    USBFtdiSocket socket(bench.pBus, 0);
    socket.open(500000);
    socket.setTimeouts();
    const double socketByte = perExchangeUs([&] {
        socket.writeByte('a');
        socket.read(1);
    });
    const double socketBlock = perExchangeUs([&] {
        socket.write(block);
        socket.read(buffer, BlockSize);
    });
    socket.close();

    USBFtdiBufferedSocket stream(bench.pBus, 1);
    stream.open(0);
    stream.setTimeouts();
    stream.setBlockSize(BlockSize);
    // Each timed call is one block read; the printed label counts it as the request and the read
    // together.
    const double streamBlock = perExchangeUs([&] { stream.read(buffer, BlockSize); });
    stream.close();

    printFigure("virtual bus, driver: 1-byte write + 1-byte read", rawByte, "us");
    printFigure("virtual bus, driver: 256-byte write + 256-byte read", rawBlock, "us");
    printFigure("virtual bus, socket: writeByte + read(1)", socketByte, "us");
    printFigure("virtual bus, socket: write(256) + read(256)", socketBlock, "us");
    printFigure("virtual bus, buffered socket: one 256-byte block (request + read)", streamBlock, "us");
    // A ratio of 2 means the socket doubles what the driver alone spends on a 1-byte round trip.
    printFigure("socket overhead on the 1-byte round trip (socket / driver)", socketByte / rawByte, "x");
    return 0;
}

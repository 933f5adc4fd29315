#pragma once

#include <QByteArray>
#include <QtGlobal>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

struct libusb_context;
struct libusb_device_handle;
struct libusb_transfer;

// The receive side of one open FTDI interface. A few asynchronous bulk-IN transfers stay
// submitted on the interface's IN endpoint and an event thread serves them, so bytes flow
// into a host-side buffer while nobody reads, as the vendor driver does: the receive count is
// the buffer size and read(N) waits until N bytes arrived or the time-out passed.
//
// Every USB packet from the chip starts with two status bytes (modem status, line status);
// they are stripped here and turned into event flags. When the buffer holds more than
// MaxBufferedBytes, finished transfers wait until a read drains it, so the chip's own flow
// control holds the device back instead of the host memory growing.
//
// Thread-safe: a protocol thread reads while the GUI thread polls the receive count.
class USBFtdiAsyncReader
{
public:
    static constexpr int TransferCount = 4;
    // usbfs takes at most this much per bulk transfer.
    static constexpr quint32 MaxTransferSize = 16384;
    static constexpr quint32 DefaultTransferSize = 4096;
    static constexpr int MaxBufferedBytes = 1 << 20;
    // Event flags of the status call.
    static constexpr quint32 EventReceivedChar = 1;
    static constexpr quint32 EventModemStatus = 2;
    static constexpr quint32 EventLineStatus = 4;

    USBFtdiAsyncReader(libusb_context* pContext, libusb_device_handle* pHandle, quint8 endpoint,
                       int maxPacketSize);
    USBFtdiAsyncReader(const USBFtdiAsyncReader&) = delete;
    USBFtdiAsyncReader& operator=(const USBFtdiAsyncReader&) = delete;
    ~USBFtdiAsyncReader();

    // Starts the event thread and submits the transfers; a driver status.
    int start(quint32 transferSize = DefaultTransferSize);
    // Cancels the transfers and ends the event thread; later reads fail with InvalidHandle.
    void stop();
    // Resubmits the transfers with a new size (rounded to whole packets, capped); the bytes
    // already received stay.
    int setTransferSize(quint32 transferSize);

    // Waits until `count` bytes are buffered or `timeoutMs` passed, then takes what is there.
    // IoError once the device failed (e.g. was unplugged) and fewer bytes are buffered.
    int read(char* buffer, quint32 count, quint32 timeoutMs, quint32& bytesRead);
    int receiveCount(quint32& count) const;
    // See USBFtdiIDriver::waitForData and interruptWait.
    int waitForData(quint32 timeoutMs);
    void interruptWait();
    // The event flags gathered since the last call, then cleared.
    quint32 takeEvents();
    // Drops every buffered byte (purge).
    void clear();

private:
    static void onTransferDone(libusb_transfer* pTransfer);
    void transferDone(libusb_transfer* pTransfer);
    void takePackets(const unsigned char* data, int length);
    void submit(const std::vector<libusb_transfer*>& transfers);
    void resumeParked();
    // False when a transfer did not come back in time (it stays owned by libusb).
    bool cancelAll();
    void eventLoop();
    quint32 roundedSize(quint32 transferSize) const;
    int bufferedBytes() const { return m_buffer.size() - m_readOffset; }

    libusb_context* const m_pContext;
    libusb_device_handle* const m_pHandle;
    const quint8 m_endpoint;
    const int m_maxPacketSize;

    std::thread m_eventThread;
    std::atomic<bool> m_stopEvents{false};

    // Standard primitives, so that ThreadSanitizer sees every hand-over (Qt's wait condition
    // relocks inside its uninstrumented library).
    mutable std::mutex m_mutex;
    std::condition_variable m_changed;
    std::vector<libusb_transfer*> m_transfers;
    std::vector<std::vector<unsigned char>> m_buffers;
    std::vector<libusb_transfer*> m_parked;
    int m_active = 0;
    bool m_accepting = false;
    bool m_stopped = true;
    int m_error = 0;
    bool m_waitInterrupted = false;
    QByteArray m_buffer;
    int m_readOffset = 0;
    bool m_haveModemStatus = false;
    quint8 m_modemStatus = 0;
    quint32 m_events = 0;
};

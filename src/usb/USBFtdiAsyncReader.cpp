/*
 * Keeps TransferCount bulk-IN transfers in flight and gathers their payload into m_buffer. m_mutex
 * guards all shared state, and m_changed is signalled on every change. start allocates the
 * transfers, starts the event thread and submits them. libusb then calls onTransferDone on that
 * thread; it strips the status bytes in takePackets and either resubmits or parks the transfer.
 * read, waitForData and receiveCount consume the buffer on caller threads, and draining it
 * resubmits parked transfers. stop and setTransferSize first call cancelAll, which waits for
 * m_active to reach zero.
 */
#include "usb/USBFtdiAsyncReader.h"

#include "usb/USBFtdiStatus.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <libusb.h>

namespace {

constexpr int StatusBytes = 2;
constexpr quint8 ModemLinesMask = 0xF0; // CTS, DSR, RI, DCD
constexpr quint8 LineErrorMask = 0x1E;  // overrun, parity, framing, break
// Cancelled transfers come back within milliseconds; a device that never answers the cancel
// leaves its transfers in flight, and their memory is then kept instead of freed.
constexpr int CancelWaitMs = 2000;
constexpr int EventPollUs = 100000;
constexpr int CompactThreshold = 1 << 16;

} // namespace

USBFtdiAsyncReader::USBFtdiAsyncReader(libusb_context* pContext, libusb_device_handle* pHandle,
                                       quint8 endpoint, int maxPacketSize)
    : m_pContext(pContext)
    , m_pHandle(pHandle)
    , m_endpoint(endpoint)
    , m_maxPacketSize(std::max(maxPacketSize, StatusBytes + 1))
{
}

USBFtdiAsyncReader::~USBFtdiAsyncReader()
{
    stop();
}

quint32 USBFtdiAsyncReader::roundedSize(quint32 transferSize) const
{
    const quint32 packet = quint32(m_maxPacketSize);
    const quint32 capped = std::min(transferSize == 0 ? DefaultTransferSize : transferSize, MaxTransferSize);
    // With 512-byte packets: 5000 becomes 9*512 = 4608; 100 becomes max(512, 0) = 512; 0 means
    // 4096; 100000 is capped to 16384.
    return std::max(packet, capped / packet * packet);
}

int USBFtdiAsyncReader::start(quint32 transferSize)
{
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        // Calling start on a running reader returns Ok and changes nothing.
        if (!m_stopped)
            return USBFtdiStatus::Ok;
        const quint32 size = roundedSize(transferSize);
        for (int i = 0; i < TransferCount; ++i) {
            libusb_transfer* pTransfer = libusb_alloc_transfer(0);
            if (!pTransfer)
                return USBFtdiStatus::InsufficientResources;
            m_buffers.emplace_back(size);
            libusb_fill_bulk_transfer(pTransfer, m_pHandle, m_endpoint, m_buffers.back().data(), int(size),
                                      &USBFtdiAsyncReader::onTransferDone, this, 0);
            m_transfers.push_back(pTransfer);
        }
        m_stopped = false;
        m_accepting = true;
        m_error = USBFtdiStatus::Ok;
    }
    // The event thread starts before any submission, so completions are handled from the first
    // transfer on.
    m_stopEvents = false;
    m_eventThread = std::thread([this] { eventLoop(); });
    submit(m_transfers);
    std::unique_lock<std::mutex> lock(m_mutex);
    // This is IoError when a submission failed.
    return m_error;
}

void USBFtdiAsyncReader::eventLoop()
{
    // Each poll returns after at most 100 ms, so a set m_stopEvents is noticed. stop also wakes
    // the loop early with libusb_interrupt_event_handler.
    while (!m_stopEvents.load()) {
        timeval timeout{0, EventPollUs};
        libusb_handle_events_timeout_completed(m_pContext, &timeout, nullptr);
    }
}

void USBFtdiAsyncReader::stop()
{
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        if (m_stopped)
            return;
    }
    // Cancellation runs while the event thread still handles events, because cancelled transfers
    // only complete through that handling. Joining first would leave m_active unchanged until the
    // wait timed out.
    const bool allBack = cancelAll();
    m_stopEvents = true;
    libusb_interrupt_event_handler(m_pContext);
    if (m_eventThread.joinable())
        m_eventThread.join();
    std::unique_lock<std::mutex> lock(m_mutex);
    m_stopped = true;
    // Transfers and buffers are freed only when every transfer came back.
    if (allBack) {
        for (libusb_transfer* pTransfer : m_transfers)
            libusb_free_transfer(pTransfer);
        m_buffers.clear();
    }
    // Otherwise libusb still owns the transfers that did not come back: they are left
    // unfreed, and their buffers live on with this reader, which the handle destroys only
    // after closing the device (no reap can then write into them).
    m_transfers.clear();
    // Wakes read and waitForData so they return InvalidHandle.
    m_changed.notify_all();
}

bool USBFtdiAsyncReader::cancelAll()
{
    std::vector<libusb_transfer*> transfers;
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        // Once m_accepting is cleared, late completions are not resubmitted. Parked transfers are
        // not in flight, so they only leave the queue; they stay in m_transfers.
        m_accepting = false;
        m_parked.clear();
        // The list is copied so cancellation runs without holding the mutex, which transferDone
        // needs.
        transfers = m_transfers;
    }
    for (libusb_transfer* pTransfer : transfers)
        libusb_cancel_transfer(pTransfer);
    std::unique_lock<std::mutex> lock(m_mutex);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(CancelWaitMs);
    // Waits up to CancelWaitMs for m_active to reach zero; a spurious wakeup simply loops.
    while (m_active > 0) {
        if (m_changed.wait_until(lock, deadline) == std::cv_status::timeout)
            break;
    }
    return m_active == 0;
}

int USBFtdiAsyncReader::setTransferSize(quint32 transferSize)
{
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        if (m_stopped)
            return USBFtdiStatus::InvalidHandle;
    }
    if (!cancelAll())
        return USBFtdiStatus::IoError;
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        const quint32 size = roundedSize(transferSize);
        for (size_t i = 0; i < m_transfers.size(); ++i) {
            // assign may reallocate, so each transfer's buffer pointer and length are refreshed.
            // This happens only after cancelAll reported every transfer back.
            m_buffers[i].assign(size, 0);
            m_transfers[i]->buffer = m_buffers[i].data();
            m_transfers[i]->length = int(size);
        }
        // Resubmission happens only if no error was recorded earlier.
        m_accepting = m_error == USBFtdiStatus::Ok;
    }
    submit(m_transfers);
    std::unique_lock<std::mutex> lock(m_mutex);
    return m_error;
}

void USBFtdiAsyncReader::submit(const std::vector<libusb_transfer*>& transfers)
{
    for (libusb_transfer* pTransfer : transfers) {
        {
            std::unique_lock<std::mutex> lock(m_mutex);
            if (!m_accepting)
                return;
            // m_active is counted before the submission, so a completion that runs on the event
            // thread before libusb_submit_transfer returns cannot decrement first.
            ++m_active;
        }
        // On failure, m_accepting turns false, so the rest of this list is not submitted.
        if (libusb_submit_transfer(pTransfer) != 0) {
            std::unique_lock<std::mutex> lock(m_mutex);
            --m_active;
            m_error = USBFtdiStatus::IoError;
            m_accepting = false;
            m_changed.notify_all();
        }
    }
}

void USBFtdiAsyncReader::onTransferDone(libusb_transfer* pTransfer)
{
    static_cast<USBFtdiAsyncReader*>(pTransfer->user_data)->transferDone(pTransfer);
}

void USBFtdiAsyncReader::transferDone(libusb_transfer* pTransfer)
{
    std::vector<libusb_transfer*> again;
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        --m_active;
        if (pTransfer->status == LIBUSB_TRANSFER_COMPLETED) {
            // actual_length is clamped to the buffer length before parsing.
            takePackets(pTransfer->buffer, std::min(pTransfer->actual_length, pTransfer->length));
            if (m_accepting) {
                // At 1 MiB or more, the finished transfer is parked instead of resubmitted. With
                // fewer transfers in flight, the chip's flow control holds the device back.
                if (bufferedBytes() >= MaxBufferedBytes)
                    m_parked.push_back(pTransfer);
                else
                    again.push_back(pTransfer);
            }
        } else if (pTransfer->status != LIBUSB_TRANSFER_CANCELLED) {
            // Unplugged, stalled or failed: the handle is dead from here on.
            m_error = USBFtdiStatus::IoError;
            m_accepting = false;
        }
        m_changed.notify_all();
    }
    // Resubmission happens outside the lock because submit takes the non-recursive mutex itself.
    submit(again);
}

void USBFtdiAsyncReader::takePackets(const unsigned char* data, int length)
{
    // Each max-packet chunk starts with two status bytes. With 64-byte packets and 130 bytes
    // received, the chunks at 0 and 64 yield 62 data bytes each, the chunk at 128 holds only
    // status, and the total is 124 data bytes.
    for (int offset = 0; offset < length; offset += m_maxPacketSize) {
        const int packet = std::min(m_maxPacketSize, length - offset);
        if (packet < StatusBytes)
            break;
        const quint8 modem = data[offset];
        const quint8 line = data[offset + 1];
        // The first packet only sets the baseline; later packets raise the event only when the
        // upper four bits change.
        if (m_haveModemStatus && (modem & ModemLinesMask) != (m_modemStatus & ModemLinesMask))
            m_events |= EventModemStatus;
        m_modemStatus = modem;
        m_haveModemStatus = true;
        if (line & LineErrorMask)
            m_events |= EventLineStatus;
        if (packet > StatusBytes) {
            m_buffer.append(reinterpret_cast<const char*>(data + offset + StatusBytes), packet - StatusBytes);
            m_events |= EventReceivedChar;
        }
    }
}

int USBFtdiAsyncReader::read(char* buffer, quint32 count, quint32 timeoutMs, quint32& bytesRead)
{
    bytesRead = 0;
    bool resume = false;
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
        // Both sides are widened to qint64, so an int buffer size is compared with any quint32
        // count without unsigned conversion.
        while (qint64(bufferedBytes()) < qint64(count) && m_error == USBFtdiStatus::Ok && !m_stopped) {
            if (m_changed.wait_until(lock, deadline) == std::cv_status::timeout)
                break;
        }
        // A stopped reader returns InvalidHandle even when bytes are buffered.
        if (m_stopped)
            return USBFtdiStatus::InvalidHandle;
        // The error is returned only when too few bytes arrived; enough bytes are still delivered.
        // A time-out returns Ok with fewer bytes.
        if (qint64(bufferedBytes()) < qint64(count) && m_error != USBFtdiStatus::Ok)
            return m_error;
        bytesRead = quint32(std::min<qint64>(count, bufferedBytes()));
        std::memcpy(buffer, m_buffer.constData() + m_readOffset, bytesRead);
        m_readOffset += int(bytesRead);
        // Reads only advance m_readOffset. The buffer is emptied once fully consumed and compacted
        // after more than 64 KiB were consumed, so it is not shifted on every read.
        if (m_readOffset == m_buffer.size()) {
            m_buffer.clear();
            m_readOffset = 0;
        } else if (m_readOffset > CompactThreshold) {
            m_buffer.remove(0, m_readOffset);
            m_readOffset = 0;
        }
        // Parked transfers resume only below half of MaxBufferedBytes. The gap between the park
        // and resume thresholds keeps them from toggling on each read.
        resume = !m_parked.empty() && bufferedBytes() < MaxBufferedBytes / 2;
    }
    if (resume)
        resumeParked();
    return USBFtdiStatus::Ok;
}

int USBFtdiAsyncReader::waitForData(quint32 timeoutMs)
{
    std::unique_lock<std::mutex> lock(m_mutex);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (bufferedBytes() == 0 && m_error == USBFtdiStatus::Ok && !m_stopped && !m_waitInterrupted) {
        if (m_changed.wait_until(lock, deadline) == std::cv_status::timeout)
            break;
    }
    // The flag is cleared on every return. An interrupt ends one wait only, and an interrupt set
    // while no wait runs makes the next wait return at once.
    m_waitInterrupted = false;
    if (m_stopped)
        return USBFtdiStatus::InvalidHandle;
    // After a time-out or interrupt with no data, m_error is still Ok, so Ok is returned.
    return bufferedBytes() == 0 ? m_error : int(USBFtdiStatus::Ok);
}

void USBFtdiAsyncReader::interruptWait()
{
    std::unique_lock<std::mutex> lock(m_mutex);
    m_waitInterrupted = true;
    m_changed.notify_all();
}

void USBFtdiAsyncReader::resumeParked()
{
    std::vector<libusb_transfer*> parked;
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        parked.swap(m_parked);
    }
    submit(parked);
}

int USBFtdiAsyncReader::receiveCount(quint32& count) const
{
    std::unique_lock<std::mutex> lock(m_mutex);
    count = 0;
    if (m_stopped)
        return USBFtdiStatus::InvalidHandle;
    // A recorded error is reported even when bytes are still buffered.
    if (m_error != USBFtdiStatus::Ok)
        return m_error;
    count = quint32(bufferedBytes());
    return USBFtdiStatus::Ok;
}

quint32 USBFtdiAsyncReader::takeEvents()
{
    std::unique_lock<std::mutex> lock(m_mutex);
    const quint32 events = m_events;
    m_events = 0;
    return events;
}

void USBFtdiAsyncReader::clear()
{
    bool resume = false;
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        m_buffer.clear();
        m_readOffset = 0;
        // The buffer is now empty, so any parked transfers are resubmitted.
        resume = !m_parked.empty();
    }
    if (resume)
        resumeParked();
}

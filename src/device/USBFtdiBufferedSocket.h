#pragma once

#include "device/USBFtdiAbstractSocket.h"

// Channel A of the dual-channel chip, which streams sampled data in blocks: each byte 0x00
// written to the device asks for exactly one block of `blockSize` bytes, and reads are served
// from the block in progress, requesting the next block when it is used up. The user sets
// the block size before the first read.
class USBFtdiBufferedSocket : public USBFtdiAbstractSocket
{
public:
    static constexpr int StandardTimeoutMs = 200;
    static constexpr quint8 BlockRequest = 0x00;

    USBFtdiBufferedSocket(std::shared_ptr<USBFtdiIDriver> pDriver, int listIndex);

    std::shared_ptr<DeviceISocket> clone() const override;
    // Needs chip type 6; the baud rate is not used (FIFO channel).
    DeviceResult open(int baudRate) override;
    int read(char* buffer, int count) override;
    // Requests a block first when none is in progress, then answers the receive-queue count.
    int bytesAvailable() override;
    void setBlockSize(int size) override;
    int blockSize() const { return m_blockSize; }

    // Not offered by this socket: they throw or answer an error.
    QByteArray read(int count) override;
    void readAvailable(QByteArray& buffer, int limit) override;
    DeviceResult applyEepromProfileA() override;
    DeviceResult applyEepromProfileB() override;
    int flush() override;
    DeviceResult setPinOutput(bool enable, bool high) override;

protected:
    int standardTimeoutMs() const override { return StandardTimeoutMs; }

private:
    void requestBlockIfNeeded();

    int m_blockSize = 0;
    int m_bytesLeftInBlock = 0;
};

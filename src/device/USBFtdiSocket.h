#pragma once

#include "device/USBFtdiAbstractSocket.h"

// The plain byte pipe: every single-channel chip and channel B (the UART) of the
// dual-channel chip. Opening configures the chip by its type and by the board code of the
// serial number in its EEPROM:
// - type 8 (FIFO): bit-mode reset and synchronous FIFO (not on board variant C), latency,
//   transfer sizes 65536/65536, RTS/CTS;
// - type 6, UART channel: bit-mode reset, baud, flow control by board (A none, B RTS/CTS,
//   D unchanged), 8E1, latency 2, transfer sizes 8192/256;
// - type 6, FIFO channel: bit-mode reset, latency and inbound size of UsbParameters, RTS/CTS;
// - types 5 and 9: board D of type 5 first drives CBUS3 high; baud, flow control (A none,
//   B and D RTS/CTS), 8 data bits, 1 stop bit, even parity but none on board D, latency 2,
//   transfer sizes 8192/256.
// Then both buffers are purged.
class USBFtdiSocket : public USBFtdiAbstractSocket
{
public:
    static constexpr quint32 UartChannelFlag = 0x1;
    static constexpr int MaxPlainRead = 4096;
    static constexpr int MaxReadAvailable = 10000;
    static constexpr int StandardTimeoutMs = 1000;

    USBFtdiSocket(std::shared_ptr<USBFtdiIDriver> pDriver, int listIndex, quint32 flags = 0);

    bool isUartChannel() const { return m_flags & UartChannelFlag; }
    void setUartChannel(bool uart);

    std::shared_ptr<DeviceISocket> clone() const override;
    DeviceResult open(int baudRate) override;
    // `count` must be below 4096.
    QByteArray read(int count) override;
    int read(char* buffer, int count) override;
    // Appends at most min(queued bytes, limit - buffer size, 10000) bytes.
    void readAvailable(QByteArray& buffer, int limit) override;
    int bytesAvailable() override;
    void setBlockSize(int size) override;
    // X-series chip only: test-mode pins, port cycle and reopen.
    DeviceResult applyEepromProfileA() override;
    // X-series chip only: normal pins, no cycle.
    DeviceResult applyEepromProfileB() override;
    int flush() override;
    DeviceResult setPinOutput(bool enable, bool high) override;

protected:
    int standardTimeoutMs() const override { return StandardTimeoutMs; }

private:
    void configure(quint32 chipType, const DeviceSerialNumber& serial);
    void configureFifoChip(const DeviceSerialNumber& serial);
    void configureDualUart(const DeviceSerialNumber& serial);
    void configureDualFifo();
    void configureUartChip(quint32 chipType, const DeviceSerialNumber& serial);
    void configureUart(quint16 flowMode, bool setFlow, quint8 parity);
    void resetBitMode();
    void writeXSeriesPins(const USBFtdiXSeriesBlock::PinFunctions& functions,
                          const USBFtdiXSeriesBlock::PinOptions& options);
    void reopenAfterCycle();
    void drainReceiveQueue();

    quint32 m_flags;
    int m_baudRate = 0;
};

#pragma once

#include <QtGlobal>

// USB tuning of the FIFO channels (the high-speed chip and channel A of the dual-channel
// chip), shared process-wide.
class UsbParameters
{
public:
    static const UsbParameters& instance();

    quint8 latencyMs() const { return m_latencyMs; }
    quint32 inTransferSize() const { return m_inTransferSize; }

private:
    UsbParameters() = default;

    quint8 m_latencyMs = 2;
    quint32 m_inTransferSize = 65536;
};

#pragma once

#include "device/DeviceISocket.h"

#include <QByteArray>
#include <cstring>

// A socket whose device side is the fuzz input: reads take the next bytes, and a read the
// input cannot fill fails as a real socket's time-out does. Writes go nowhere. Nothing is
// reported as waiting, so each exchange reads only what it asks for.
class FuzzSocket : public DeviceISocket
{
public:
    FuzzSocket(const quint8* data, size_t size)
        : m_data(reinterpret_cast<const char*>(data))
        , m_size(size)
    {
    }

    bool atEnd() const { return m_position >= m_size; }
    // The next input byte, or 0 at the end; used by targets to choose what to exercise.
    quint8 takeByte() { return atEnd() ? 0 : static_cast<quint8>(m_data[m_position++]); }

    std::shared_ptr<DeviceISocket> clone() const override { return std::make_shared<FuzzSocket>(*this); }
    DeviceResult open(int) override { return DeviceResult(); }
    DeviceResult close() override { return DeviceResult(); }
    int resetAndClose() override { return 0; }
    void setThreadPriority(int) override {}
    int threadPriority() const override { return 7; }
    int listIndex() const override { return 0; }
    bool isOpen() const override { return true; }
    DeviceQueueStatus queueStatus() override
    {
        DeviceQueueStatus status;
        status.severity = DeviceResult::Success;
        return status;
    }
    int purge() override { return 0; }

    void writeByte(quint8) override {}
    void write(const QByteArray&) override {}
    QByteArray read(int count) override
    {
        QByteArray data(qMax(count, 0), Qt::Uninitialized);
        read(data.data(), data.size());
        return data;
    }
    int read(char* buffer, int count) override
    {
        if (count < 0 || size_t(count) > m_size - m_position)
            throw DeviceResult(QStringLiteral("Communication timed out"));
        if (count > 0)
            std::memcpy(buffer, m_data + m_position, size_t(count));
        m_position += size_t(count);
        return count;
    }
    void readAvailable(QByteArray& buffer, int limit) override
    {
        const int count = int(qMin<size_t>(m_size - m_position, size_t(qMax(limit - buffer.size(), 0))));
        buffer.append(m_data + m_position, count);
        m_position += size_t(count);
    }
    int bytesAvailable() override { return int(qMin<size_t>(m_size - m_position, 1u << 20)); }

    int setTimeouts() override { return 0; }
    int setTimeouts(int, int) override { return 0; }
    void setBlockSize(int) override {}
    DeviceResult applyEepromProfileA() override { return DeviceResult(); }
    DeviceResult applyEepromProfileB() override { return DeviceResult(); }
    int flush() override { return 0; }
    DeviceResult setPinOutput(bool, bool) override { return DeviceResult(); }

private:
    const char* m_data;
    size_t m_size;
    size_t m_position = 0;
};

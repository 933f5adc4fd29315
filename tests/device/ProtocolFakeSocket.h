#pragma once

#include "device/DeviceISocket.h"

#include <QList>
#include <QMutex>
#include <QWaitCondition>
#include <functional>
#include <memory>

// A scripted byte pipe standing in for a USB socket. The "device" side is the test: it feeds
// bytes for the host to read, scripts one reply per host write, or installs a responder.
// Clones share the pipe, as clones of a real socket share the driver handle.
class ProtocolFakeSocket : public DeviceISocket
{
public:
    using Responder = std::function<QByteArray(const QByteArray& written)>;

    ProtocolFakeSocket();

    // Device side.
    void feed(const QByteArray& bytes);
    // Each host write takes the next scripted reply (after the responder, if any).
    void scriptReplies(const QList<QByteArray>& replies);
    void setResponder(Responder responder);
    void setReadTimeoutMs(int ms);
    QList<QByteArray> writes() const;
    QByteArray written() const;
    int pendingInput() const;
    int closeCount() const;
    int timeoutCalls() const;
    void setOpen(bool open);

    // DeviceISocket
    std::shared_ptr<DeviceISocket> clone() const override;
    DeviceResult open(int baudRate) override;
    DeviceResult close() override;
    int resetAndClose() override;
    void setThreadPriority(int priority) override;
    int threadPriority() const override;
    int listIndex() const override;
    bool isOpen() const override;
    DeviceQueueStatus queueStatus() override;
    int purge() override;
    void writeByte(quint8 byte) override;
    void write(const QByteArray& data) override;
    QByteArray read(int count) override;
    int read(char* buffer, int count) override;
    void readAvailable(QByteArray& buffer, int limit) override;
    int bytesAvailable() override;
    int setTimeouts() override;
    int setTimeouts(int readTimeoutMs, int writeTimeoutMs) override;
    void setBlockSize(int size) override;
    DeviceResult applyEepromProfileA() override;
    DeviceResult applyEepromProfileB() override;
    int flush() override;
    DeviceResult setPinOutput(bool enable, bool high) override;

private:
    struct Pipe
    {
        mutable QMutex mutex;
        QWaitCondition arrived;
        QByteArray input;
        QList<QByteArray> writes;
        QList<QByteArray> replies;
        Responder responder;
        int readTimeoutMs = 500;
        bool open = true;
        int closeCount = 0;
        int timeoutCalls = 0;
        int threadPriority = 7;
    };

    explicit ProtocolFakeSocket(std::shared_ptr<Pipe> pipe);
    void checkOpen() const;

    std::shared_ptr<Pipe> m_pPipe;
};

#pragma once

#include "device/DeviceICommRequest.h"
#include "device/DeviceISocket.h"
#include "device/DeviceResult.h"

#include <QMutex>
#include <QObject>
#include <QVector>
#include <memory>

class Device;
class DeviceIProtocol;

// Owns one open Device and one protocol per socket index, and runs requests through them:
// synchronously on the caller's thread (execute) or queued on the protocol's I/O thread (post).
// Entry 0 is the protocol given at construction and serves the primary socket; an instrument
// with a stream channel adds entries for its secondary sockets.
class DeviceDriver : public QObject
{
public:
    explicit DeviceDriver(std::shared_ptr<DeviceIProtocol> primaryProtocol);
    // Closes a device still open, so its interfaces are free for the next user.
    ~DeviceDriver() override;

    DeviceResult open(const std::shared_ptr<Device>& device, int baudRate);
    void close();
    bool isOpen() const;
    std::shared_ptr<Device> device() const;

    DeviceResult execute(const std::shared_ptr<DeviceICommRequest>& request, int socketIndex = 0);
    DeviceResult post(const std::shared_ptr<DeviceICommRequest>& request, QObject* receiver,
                      int socketIndex = 0);

    void setIdleSleep(int ms);
    void startProtocols();
    void waitUntilIdle();

    // Reconfigures the primary chip for the device's test mode (port cycled and reopened) and
    // hands protocol 0 the reopened socket.
    DeviceResult applyEepromProfileA();
    DeviceResult applyEepromProfileB();

    // The primary socket's queue counts; severity 1 when no device is open.
    DeviceQueueStatus queueStatus() const;

    // Adds the protocol for the next socket index; opening hands it that secondary socket.
    void addProtocol(std::shared_ptr<DeviceIProtocol> protocol);
    int protocolCount() const;
    std::shared_ptr<DeviceIProtocol> protocol(int socketIndex) const;

private:
    DeviceResult checkTarget(int socketIndex, std::shared_ptr<DeviceIProtocol>& protocol) const;
    QVector<std::shared_ptr<DeviceIProtocol>> protocols() const;
    static void closeSockets(const QList<std::shared_ptr<DeviceISocket>>& sockets);

    mutable QMutex m_mutex;
    std::shared_ptr<Device> m_pDevice;
    QVector<std::shared_ptr<DeviceIProtocol>> m_protocols;
};

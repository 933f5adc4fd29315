#pragma once

#include "device/DeviceICommRequest.h"

#include <QMutex>
#include <atomic>

// Base of every command request: the id, the stored answer and the outcome. Each construction,
// copies included, takes the next id of one process-wide counter (the first request is 101),
// since requests are built on several threads and answers are matched by id.
class DeviceDefaultCommRequest : public DeviceICommRequest
{
public:
    DeviceDefaultCommRequest& operator=(const DeviceDefaultCommRequest&) = delete;

    bool isAction(int action) const override;
    void setReceivedData(const QByteArray& data) override;
    QByteArray receivedData() const override;
    bool hasCustomResponse() const override;
    DeviceResult processResponse(const QByteArray& payload) override;
    DeviceResult readResponse(DeviceISocket& socket) override;
    int id() const override;
    void setResult(const DeviceResult& result) override;
    bool isFinished() const override;
    DeviceResult result() const override;

protected:
    DeviceDefaultCommRequest();
    // A copy is a new request for the same command: new id, no answer, not finished.
    DeviceDefaultCommRequest(const DeviceDefaultCommRequest& other);

private:
    static int nextId();

    // Guards the answer too: the executing thread writes it, the requester reads it.
    mutable QMutex m_mutex;
    const int m_id;
    QByteArray m_receivedData;
    DeviceResult m_result;
    bool m_finished = false;

    static std::atomic<int> s_lastId;
};

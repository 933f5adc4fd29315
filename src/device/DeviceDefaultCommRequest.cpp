/*
 * Holds the state every command request shares: its id, the answer and the outcome. Each of these
 * is read and written under one mutex. The overridable hooks default to no action, no custom
 * response and success.
 */
#include "device/DeviceDefaultCommRequest.h"

#include <QMutexLocker>

// Starts at 100 and is incremented before use, so the first id handed out is 101; the atomic
// increment keeps ids unique across threads.
std::atomic<int> DeviceDefaultCommRequest::s_lastId{100};

DeviceDefaultCommRequest::DeviceDefaultCommRequest()
    : m_id(nextId())
{
}

// The base is default-constructed and nothing is copied, so the copy starts with a new id and no
// answer, and is not finished.
DeviceDefaultCommRequest::DeviceDefaultCommRequest(const DeviceDefaultCommRequest&)
    : DeviceICommRequest()
    , m_id(nextId())
{
}

int DeviceDefaultCommRequest::nextId()
{
    return ++s_lastId;
}

bool DeviceDefaultCommRequest::isAction(int) const
{
    return false;
}

void DeviceDefaultCommRequest::setReceivedData(const QByteArray& data)
{
    QMutexLocker lock(&m_mutex);
    m_receivedData = data;
}

QByteArray DeviceDefaultCommRequest::receivedData() const
{
    QMutexLocker lock(&m_mutex);
    return m_receivedData;
}

bool DeviceDefaultCommRequest::hasCustomResponse() const
{
    return false;
}

DeviceResult DeviceDefaultCommRequest::processResponse(const QByteArray&)
{
    return DeviceResult();
}

DeviceResult DeviceDefaultCommRequest::readResponse(DeviceISocket&)
{
    return DeviceResult();
}

int DeviceDefaultCommRequest::id() const
{
    return m_id;
}

void DeviceDefaultCommRequest::setResult(const DeviceResult& result)
{
    QMutexLocker lock(&m_mutex);
    m_result = result;
    // Set together with the result under one lock, so a thread that sees isFinished true always
    // reads the stored result.
    m_finished = true;
}

bool DeviceDefaultCommRequest::isFinished() const
{
    QMutexLocker lock(&m_mutex);
    return m_finished;
}

DeviceResult DeviceDefaultCommRequest::result() const
{
    QMutexLocker lock(&m_mutex);
    return m_result;
}

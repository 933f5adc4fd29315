/*
 * Fans blocks of points out to clients held by weak_ptr under a mutex. Each delivery first
 * snapshots the live clients into shared_ptrs, then calls them without the lock. Expired entries
 * are removed only by detach.
 */
#include "PlotDataStream.h"

#include <algorithm>

PlotDataStream::~PlotDataStream()
{
    // Each client still alive learns the stream is gone.
    for (const auto& pClient : liveClients())
        pClient->detachStream();
}

void PlotDataStream::attach(const std::shared_ptr<IStreamClient>& pClient)
{
    // A null client is ignored, and a client already attached is not added twice.
    if (!pClient)
        return;
    QMutexLocker lock(&m_mutex);
    for (const auto& weak : m_clients) {
        if (weak.lock() == pClient)
            return;
    }
    m_clients.push_back(pClient);
}

void PlotDataStream::detach(const std::shared_ptr<IStreamClient>& pClient)
{
    {
        QMutexLocker lock(&m_mutex);
        // Expired entries are pruned in the same pass.
        m_clients.erase(std::remove_if(m_clients.begin(), m_clients.end(),
                                       [&](const std::weak_ptr<IStreamClient>& weak) {
                                           auto pLive = weak.lock();
                                           return !pLive || pLive == pClient;
                                       }),
                        m_clients.end());
    }
    // detachStream is called outside the lock, even when the client was never attached.
    if (pClient)
        pClient->detachStream();
}

int PlotDataStream::clientCount() const
{
    QMutexLocker lock(&m_mutex);
    // Counts only clients that still exist.
    return int(std::count_if(m_clients.begin(), m_clients.end(),
                             [](const std::weak_ptr<IStreamClient>& weak) { return !weak.expired(); }));
}

void PlotDataStream::append(const QVector<QPointF>& block)
{
    deliver(block, false);
}

void PlotDataStream::replace(const QVector<QPointF>& block)
{
    deliver(block, true);
}

void PlotDataStream::deliver(const QVector<QPointF>& block, bool replace)
{
    // Clients are called outside the lock so that one may detach itself from its handler.
    for (const auto& pClient : liveClients()) {
        // The block is in place before the client is marked changed.
        pClient->takeBlock(block, replace);
        pClient->markChanged();
    }
}

std::vector<std::shared_ptr<PlotDataStream::IStreamClient>> PlotDataStream::liveClients()
{
    QMutexLocker lock(&m_mutex);
    std::vector<std::shared_ptr<IStreamClient>> result;
    // The shared_ptrs keep every client alive until delivery ends.
    for (const auto& weak : m_clients) {
        if (auto pClient = weak.lock())
            result.push_back(pClient);
    }
    return result;
}

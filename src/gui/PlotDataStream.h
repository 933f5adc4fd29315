#pragma once

#include <QMutex>
#include <QPointF>
#include <QVector>
#include <memory>
#include <vector>

// A source of plot points that any thread may feed. Its clients (the series of a plot) take each
// block as it comes and are marked changed; the plot picks the data up when it next redraws on the
// GUI thread.
class PlotDataStream
{
public:
    class IStreamClient
    {
    public:
        virtual ~IStreamClient() = default;
        // Takes one block; `replace` drops what the client held before.
        virtual void takeBlock(const QVector<QPointF>& block, bool replace) = 0;
        virtual void markChanged() = 0;
        // The stream no longer feeds this client.
        virtual void detachStream() = 0;
        // Hands the data out once when it changed since the last hand-out; false when it did not.
        virtual bool handOutData(QVector<QPointF>* pData) = 0;
        virtual QVector<QPointF> reportData() const = 0;
    };

    PlotDataStream() = default;
    ~PlotDataStream();
    PlotDataStream(const PlotDataStream&) = delete;
    PlotDataStream& operator=(const PlotDataStream&) = delete;

    void attach(const std::shared_ptr<IStreamClient>& pClient);
    void detach(const std::shared_ptr<IStreamClient>& pClient);
    int clientCount() const;

    // Adds points behind what the clients hold.
    void append(const QVector<QPointF>& block);
    // Replaces what the clients hold.
    void replace(const QVector<QPointF>& block);

private:
    void deliver(const QVector<QPointF>& block, bool replace);
    std::vector<std::shared_ptr<IStreamClient>> liveClients();

    mutable QMutex m_mutex;
    std::vector<std::weak_ptr<IStreamClient>> m_clients;
};

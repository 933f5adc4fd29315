/*
 * Guards the posting of events to a QObject that may be destroyed on another thread. Every copy of
 * a target shares one Guard, which watches the receiver's destroyed() signal and clears its
 * pointer under a mutex. post, isAlive and refersTo take the same mutex, so a post either finishes
 * before the pointer is cleared or finds it null and deletes the event.
 */
#include "device/DeviceEventTarget.h"

#include <QCoreApplication>
#include <QEvent>
#include <QMutex>
#include <QMutexLocker>
#include <QObject>

// Holds the receiver until its destroyed() signal, which runs on the deleting thread before
// the receiver's memory goes; posting holds the same mutex, so the two never overlap.
class DeviceEventTarget::Guard
{
public:
    explicit Guard(QObject* receiver)
        : m_pReceiver(receiver)
    {
    }

    ~Guard() { QObject::disconnect(m_connection); }

    static std::shared_ptr<Guard> watch(QObject* receiver)
    {
        auto pGuard = std::make_shared<Guard>(receiver);
        // The lambda holds only a weak pointer, so the connection does not keep the guard alive;
        // once the last target drops the guard, a late destroyed() finds nothing to lock.
        const std::weak_ptr<Guard> weak = pGuard;
        pGuard->m_connection = QObject::connect(receiver, &QObject::destroyed, [weak] {
            if (const std::shared_ptr<Guard> pLive = weak.lock())
                pLive->forget();
        });
        return pGuard;
    }

    bool post(QEvent* event)
    {
        QMutexLocker lock(&m_mutex);
        if (!m_pReceiver) {
            delete event;
            return false;
        }
        QCoreApplication::postEvent(m_pReceiver, event);
        return true;
    }

    bool isAlive()
    {
        QMutexLocker lock(&m_mutex);
        return m_pReceiver != nullptr;
    }

    bool refersTo(const QObject* receiver)
    {
        QMutexLocker lock(&m_mutex);
        return m_pReceiver == receiver;
    }

private:
    void forget()
    {
        QMutexLocker lock(&m_mutex);
        m_pReceiver = nullptr;
    }

    QMutex m_mutex;
    QObject* m_pReceiver;
    QMetaObject::Connection m_connection;
};

DeviceEventTarget::DeviceEventTarget(QObject* receiver)
    : m_pGuard(receiver ? Guard::watch(receiver) : nullptr)
{
}

bool DeviceEventTarget::post(QEvent* event) const
{
    if (!m_pGuard) {
        delete event;
        return false;
    }
    return m_pGuard->post(event);
}

bool DeviceEventTarget::isAlive() const
{
    return m_pGuard && m_pGuard->isAlive();
}

bool DeviceEventTarget::refersTo(const QObject* receiver) const
{
    // An empty target stands for no receiver, so it refers only to null.
    return m_pGuard ? m_pGuard->refersTo(receiver) : receiver == nullptr;
}

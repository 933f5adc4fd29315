#pragma once

#include <QMetaObject>
#include <memory>

class QEvent;
class QObject;

// A QObject that another thread posts events to. Posting and the receiver's destruction
// exclude each other: an event is posted while the receiver is still whole (Qt removes it with
// the receiver if it was not delivered yet) or it is dropped, so no thread ever posts to freed
// memory. Copies share one guard; an empty target drops every event.
//
// Build a target on the thread that owns the receiver, while the receiver is alive.
class DeviceEventTarget
{
public:
    DeviceEventTarget() = default;
    explicit DeviceEventTarget(QObject* receiver);

    // Posts the event (taking ownership) while the receiver exists; otherwise deletes it.
    // Answers whether it was posted.
    bool post(QEvent* event) const;
    bool isAlive() const;
    // Identity only: the pointer is never followed.
    bool refersTo(const QObject* receiver) const;
    explicit operator bool() const { return isAlive(); }

private:
    class Guard;
    std::shared_ptr<Guard> m_pGuard;
};

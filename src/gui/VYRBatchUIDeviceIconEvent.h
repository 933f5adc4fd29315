#pragma once

#include <QEvent>
#include <QString>

// The picture of a batch worker's state; `complete` when the worker has ended with it.
class VYRBatchUIDeviceIconEvent : public QEvent
{
public:
    static constexpr QEvent::Type EventType = QEvent::Type(1004);

    VYRBatchUIDeviceIconEvent(const QString& picture, bool complete)
        : QEvent(EventType)
        , m_picture(picture)
        , m_complete(complete)
    {
    }
    QString picture() const { return m_picture; }
    bool isComplete() const { return m_complete; }

private:
    QString m_picture;
    bool m_complete;
};

#pragma once

#include <QEvent>
#include <QString>

// The name of a batch worker's device, once connected; plain text from the device.
class VYRBatchUIDeviceTitleEvent : public QEvent
{
public:
    static constexpr QEvent::Type EventType = QEvent::Type(1005);

    explicit VYRBatchUIDeviceTitleEvent(const QString& title)
        : QEvent(EventType)
        , m_title(title)
    {
    }
    QString title() const { return m_title; }

private:
    QString m_title;
};

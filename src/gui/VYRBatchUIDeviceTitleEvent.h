#pragma once

#include <QEvent>
#include <QString>

// The name of a batch worker's device, once connected, and the longer details shown as its
// tooltip; plain text from the device.
class VYRBatchUIDeviceTitleEvent : public QEvent
{
public:
    static constexpr QEvent::Type EventType = QEvent::Type(1005);

    VYRBatchUIDeviceTitleEvent(const QString& title, const QString& details)
        : QEvent(EventType)
        , m_title(title)
        , m_details(details)
    {
    }
    QString title() const { return m_title; }
    QString details() const { return m_details; }

private:
    QString m_title;
    QString m_details;
};

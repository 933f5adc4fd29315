#pragma once

#include <QEvent>
#include <QString>

// The current step of a batch worker, or the failure that ended it; plain text.
class VYRBatchUIDeviceMessageEvent : public QEvent
{
public:
    static constexpr QEvent::Type EventType = QEvent::Type(1001);

    explicit VYRBatchUIDeviceMessageEvent(const QString& text)
        : QEvent(EventType)
        , m_text(text)
    {
    }
    QString text() const { return m_text; }

private:
    QString m_text;
};

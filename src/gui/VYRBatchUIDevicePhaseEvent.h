#pragma once

#include <QEvent>
#include <QString>

// A batch worker entered a phase; the text is the tool's own markup.
class VYRBatchUIDevicePhaseEvent : public QEvent
{
public:
    static constexpr QEvent::Type EventType = QEvent::Type(1000);

    explicit VYRBatchUIDevicePhaseEvent(const QString& text)
        : QEvent(EventType)
        , m_text(text)
    {
    }
    QString text() const { return m_text; }

private:
    QString m_text;
};

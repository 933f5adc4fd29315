#pragma once

#include <QEvent>

// A batch worker's device operation starts with the range 0 to maximum.
class VYRBatchUIDeviceStartEvent : public QEvent
{
public:
    static constexpr QEvent::Type EventType = QEvent::Type(1002);

    explicit VYRBatchUIDeviceStartEvent(int maximum)
        : QEvent(EventType)
        , m_maximum(maximum)
    {
    }
    int maximum() const { return m_maximum; }

private:
    int m_maximum;
};

/*
 * Carries a batch worker's progress value from its worker thread to the row, where it becomes the
 * progress bar's value.
 */
#pragma once

#include <QEvent>

// A batch worker's device operation reached value.
class VYRBatchUIDeviceProgressEvent : public QEvent
{
public:
    static constexpr QEvent::Type EventType = QEvent::Type(1003);

    explicit VYRBatchUIDeviceProgressEvent(int value)
        : QEvent(EventType)
        , m_value(value)
    {
    }
    int value() const { return m_value; }

private:
    int m_value;
};

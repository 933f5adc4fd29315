#pragma once

#include "device/USBDeviceList.h"

#include <QObject>
#include <QTimer>
#include <memory>

class DeviceAbstractInstrument;

// Keeps a filtered list of the attached devices current: checks the bus on a timer and reports
// when the list changes. While it holds a connected instrument, a check only tests that
// instrument's link instead of enumerating the bus, and reports when the link is lost.
class DeviceWatcher : public QObject
{
    Q_OBJECT
public:
    static const int DefaultIntervalMs = 1000;

    explicit DeviceWatcher(std::shared_ptr<USBDeviceList::IFilter> filter, int intervalMs = DefaultIntervalMs,
                           QObject* parent = nullptr);
    ~DeviceWatcher() override;

    // The first check follows one interval after start.
    void start();
    void stop();
    bool isActive() const { return m_timer.isActive(); }
    // While paused (a transfer runs with its own event loop), checks do nothing.
    void setPaused(bool paused) { m_paused = paused; }
    bool isPaused() const { return m_paused; }

    // The instrument whose link the checks test while it is connected; null lets go of it.
    void hold(std::shared_ptr<DeviceAbstractInstrument> instrument);
    std::shared_ptr<DeviceAbstractInstrument> held() const { return m_pHeld; }

    USBDeviceList::DeviceList devices() const { return m_list.devices(); }

public slots:
    // One check now; the timer then waits a full interval again.
    void check();

signals:
    // devices() holds the new list.
    void devicesChanged();
    // The held instrument's link broke; the watcher has let go of it.
    void instrumentLost();

private:
    USBDeviceList m_list;
    QTimer m_timer;
    int m_intervalMs;
    bool m_paused = false;
    std::shared_ptr<DeviceAbstractInstrument> m_pHeld;
};

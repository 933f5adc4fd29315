#include "device/DeviceWatcher.h"

#include "device/DeviceAbstractInstrument.h"

DeviceWatcher::DeviceWatcher(std::shared_ptr<USBDeviceList::IFilter> filter, int intervalMs, QObject* parent)
    : QObject(parent)
    , m_intervalMs(intervalMs)
{
    Q_ASSERT(filter);
    m_list.setFilter(std::move(filter));
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, &DeviceWatcher::check);
}

DeviceWatcher::~DeviceWatcher() = default;

void DeviceWatcher::start()
{
    m_timer.start(m_intervalMs);
}

void DeviceWatcher::stop()
{
    m_timer.stop();
}

void DeviceWatcher::hold(std::shared_ptr<DeviceAbstractInstrument> instrument)
{
    m_pHeld = std::move(instrument);
}

void DeviceWatcher::check()
{
    // Single shot, restarted after the work: a slow enumeration never queues checks up.
    const bool running = m_timer.isActive() || sender() == &m_timer;
    m_timer.stop();
    if (!m_paused) {
        bool enumerate = true;
        if (m_pHeld) {
            // The bus is not enumerated while connected; a broken link closes the instrument.
            m_pHeld->testLink();
            if (m_pHeld->isConnected()) {
                enumerate = false;
            } else {
                m_pHeld.reset();
                emit instrumentLost();
            }
        }
        if (enumerate && m_list.update())
            emit devicesChanged();
    }
    if (running)
        m_timer.start(m_intervalMs);
}

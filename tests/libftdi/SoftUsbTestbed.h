#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

class SoftFtdiChip;

// The USB bus of the tests: software FTDI chips put into a umockdev testbed, where libusb
// finds them in sysfs and opens /dev/bus/usb nodes whose ioctls (claim and release, kernel
// driver queries, port reset, URB submit, reap and discard) are answered here from the chips.
//
// Needs the umockdev preload library in the process (the test binary restarts itself under
// it when it is installed); isAvailable() tells. One testbed at a time per process.
class SoftUsbTestbed
{
public:
    // Idle IN transfers complete with a status-only packet after the chip's latency timer,
    // but not more often than this, so idle handles cost the test machine little.
    static constexpr int MinIdlePacketMs = 20;

    static bool isAvailable(QString* reason = nullptr);

    SoftUsbTestbed();
    SoftUsbTestbed(const SoftUsbTestbed&) = delete;
    SoftUsbTestbed& operator=(const SoftUsbTestbed&) = delete;
    ~SoftUsbTestbed();

    // Attaches the chip at root-hub port `port` of bus 1 with the next free address.
    void plug(const std::shared_ptr<SoftFtdiChip>& pChip, int port);
    // The chip leaves the bus: open handles fail from now on.
    void unplug(const std::shared_ptr<SoftFtdiChip>& pChip);
    // Leaves and comes back on the same port with a new address, reporting the strings its
    // EEPROM holds now, as after a power cycle.
    void replug(const std::shared_ptr<SoftFtdiChip>& pChip);
    // The device's current address on the bus (0 when not plugged).
    int address(const std::shared_ptr<SoftFtdiChip>& pChip) const;
    // Port resets the chip saw.
    int portResets(const std::shared_ptr<SoftFtdiChip>& pChip) const;

    struct Device;
    struct Client;

private:
    static int onIoctl(void* pBase, void* pClient, void* pUserData);
    static void complete(void* pClient, long result, int error);
    static void onVanished(void* pBase, void* pClient, void* pUserData);

    bool handleIoctl(const std::shared_ptr<Device>& pDevice, void* pClient);
    void submitUrb(const std::shared_ptr<Device>& pDevice, void* pClient, void* pArg);
    void reapUrb(const std::shared_ptr<Device>& pDevice, void* pClient, void* pArg, bool blocking);
    void discardUrb(const std::shared_ptr<Device>& pDevice, void* pClient, void* pArg);
    void portReset(const std::shared_ptr<Device>& pDevice, void* pClient);
    void dataArrived(const std::shared_ptr<Device>& pDevice, int channel);
    // Fills the device's waiting IN transfers (caller holds m_mutex).
    void fillPending(Device& device, bool idleDue);
    void removeFromTestbed(Device& device);
    void addToTestbed(Device& device);
    void tickLoop();
    std::shared_ptr<Device> deviceOf(const std::shared_ptr<SoftFtdiChip>& pChip) const;

    void* m_pTestbed = nullptr;
    // Standard primitives: ThreadSanitizer sees their hand-overs, which Qt's uninstrumented
    // mutex hides when it is contended.
    mutable std::mutex m_mutex;
    QList<std::shared_ptr<Device>> m_devices;
    int m_nextAddress = 2;
    std::thread m_ticker;
    std::vector<std::thread> m_replugs;
    std::atomic<bool> m_stopping{false};
    std::condition_variable m_reapable;
};

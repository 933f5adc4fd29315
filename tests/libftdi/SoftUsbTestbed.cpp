/*
 * Publishes SoftFtdiChip objects as USB devices in a umockdev testbed, with sysfs attributes, the
 * binary descriptors and a device node. It answers the usbdevfs ioctls that a client process
 * issues on those nodes. Control and bulk-OUT URBs complete inside the submit call. Bulk-IN URBs
 * wait in their client's pendingIn list until the chip has data, which the chip's data listener or
 * the 1 ms ticker thread detects. They then move to the reapable list, which reap calls empty one
 * URB at a time. A single m_mutex guards the devices and their clients, and the m_reapable
 * condition variable wakes blocked reaps. Unplugging marks a Device as gone and fails its pending
 * URBs; a port reset that finds new EEPROM strings replugs the chip on a separate thread.
 */
#include "SoftUsbTestbed.h"

#ifdef TARVO_HAVE_UMOCKDEV

#include "SoftFtdiChip.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>

// GLib's headers use the name Qt defines as a keyword macro.
#pragma push_macro("signals")
#undef signals
#include <umockdev.h>
#pragma pop_macro("signals")

#include <cerrno>
#include <chrono>
#include <cstring>
#include <linux/usbdevice_fs.h>
#include <sys/ioctl.h>

namespace {

// A second empty non-blocking reap in a row waits this long before it answers EAGAIN.
constexpr int ReapWaitMs = 1;
// The upper bound on how long USBDEVFS_REAPURB waits for a completed URB.
constexpr int BlockingReapWaitMs = 1000;
// Used for both the "dev" attribute and the MAJOR property; the device address serves as the minor
// number.
constexpr int UsbMajor = 189;
// A control URB's buffer starts with the setup packet, and its bytes 6 and 7 give wLength.
constexpr int SetupSize = 8;

qint64 nowMs()
{
    // A function-local static, so the clock starts once, on the first call, and all threads share
    // it.
    static QElapsedTimer s_clock = [] {
        QElapsedTimer clock;
        clock.start();
        return clock;
    }();
    return s_clock.elapsed();
}

UMockdevIoctlClient* clientOf(void* pClient)
{
    return static_cast<UMockdevIoctlClient*>(pClient);
}

// resolve() hands out a reference of its own; this gives it back.
struct ResolvedData
{
    UMockdevIoctlData* p = nullptr;
    explicit ResolvedData(UMockdevIoctlData* pResolved)
        : p(pResolved)
    {
    }
    ResolvedData(const ResolvedData&) = delete;
    ResolvedData& operator=(const ResolvedData&) = delete;
    ~ResolvedData()
    {
        if (p)
            g_object_unref(p);
    }
    // Hands the reference on to a longer-lived owner.
    UMockdevIoctlData* take()
    {
        UMockdevIoctlData* pTaken = p;
        p = nullptr;
        return pTaken;
    }
};

usbdevfs_urb* urbOf(UMockdevIoctlData* pData)
{
    return reinterpret_cast<usbdevfs_urb*>(pData->data);
}

// Maps the URB's buffer pointer into the client's memory for buffer_length bytes. The caller owns
// the returned reference.
UMockdevIoctlData* urbBuffer(UMockdevIoctlData* pUrb)
{
    return umockdev_ioctl_data_resolve(pUrb, offsetof(usbdevfs_urb, buffer),
                                       size_t(urbOf(pUrb)->buffer_length), nullptr);
}

} // namespace

void SoftUsbTestbed::complete(void* pClient, long result, int error)
{
    umockdev_ioctl_client_complete(clientOf(pClient), result, error);
}

// Per-handle state, keyed by umockdev's client pointer. Each URB in pendingIn and in reapable
// holds one reference, and claimed lists the channels to release when the client vanishes.
struct SoftUsbTestbed::Client
{
    struct Pending
    {
        UMockdevIoctlData* pUrb = nullptr;
        // Resolved once at submit: resolving the same pointer again would follow the local
        // copy's address instead of the client's.
        UMockdevIoctlData* pBuffer = nullptr;
        int channel = 0;
        qint64 submittedMs = 0;
    };
    QList<Pending> pendingIn;
    QList<UMockdevIoctlData*> reapable;
    int emptyReaps = 0;
    QList<int> claimed;
};

// A replug makes a new Device with the next address. Clients of the old one keep it, now marked
// gone, and it stays in m_devices until destruction.
struct SoftUsbTestbed::Device
{
    std::shared_ptr<SoftFtdiChip> pChip;
    int port = 0;
    int address = 0;
    int portResets = 0;
    bool gone = false;
    QString sysPath;
    QString node;
    UMockdevIoctlBase* pHandler = nullptr;
    QHash<void*, Client> clients;
    SoftUsbTestbed* pBed = nullptr;
};

namespace {

// Owned by the handler through g_object_set_data_full. The weak pointer lets a handler outlive its
// Device and answer ENODEV.
struct HandlerData
{
    SoftUsbTestbed* pBed;
    std::weak_ptr<SoftUsbTestbed::Device> pDevice;
};

} // namespace

bool SoftUsbTestbed::isAvailable(QString* reason)
{
    // Available only when the process runs under umockdev's preload library.
    const QByteArray preload = qgetenv("LD_PRELOAD");
    if (preload.contains("libumockdev-preload"))
        return true;
    if (reason)
        *reason =
            QStringLiteral("umockdev's preload library is not loaded (install umockdev; the test restarts "
                           "itself under it)");
    return false;
}

SoftUsbTestbed::SoftUsbTestbed()
{
    m_pTestbed = umockdev_testbed_new();
    // The ticker starts at once and provides the idle packets for bulk-IN URBs.
    m_ticker = std::thread([this] { tickLoop(); });
}

SoftUsbTestbed::~SoftUsbTestbed()
{
    // The ticker stops first, so that nothing walks m_devices any longer. Replug threads are
    // joined next, because they append new devices through plug. The join happens outside the
    // lock, since replug takes it.
    m_stopping = true;
    if (m_ticker.joinable())
        m_ticker.join();
    std::vector<std::thread> replugs;
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        replugs.swap(m_replugs);
    }
    for (std::thread& replug : replugs)
        replug.join();
    auto* pTestbed = static_cast<UMockdevTestbed*>(m_pTestbed);
    QList<std::shared_ptr<Device>> devices;
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        devices = m_devices;
        m_devices.clear();
    }
    for (const auto& pDevice : devices) {
        // Clearing the listener stops the chip's pump threads from reaching back into this bed.
        pDevice->pChip->setDataListener(nullptr);
        std::unique_lock<std::mutex> lock(m_mutex);
        if (!pDevice->gone)
            removeFromTestbed(*pDevice);
        // The node was attached under its path from "/dev/" on, so the testbed root is cut off
        // here.
        umockdev_testbed_detach_ioctl(
            pTestbed, pDevice->node.mid(pDevice->node.indexOf(QLatin1String("/dev/"))).toUtf8().constData(),
            nullptr);
        g_object_unref(pDevice->pHandler);
        // Drops the one reference each parked or completed URB holds, and the one each buffer
        // holds.
        for (Client& client : pDevice->clients) {
            for (const Client::Pending& pending : client.pendingIn) {
                g_object_unref(pending.pUrb);
                if (pending.pBuffer)
                    g_object_unref(pending.pBuffer);
            }
            for (UMockdevIoctlData* pUrb : client.reapable)
                g_object_unref(pUrb);
        }
        pDevice->clients.clear();
    }
    g_object_unref(pTestbed);
}

void SoftUsbTestbed::plug(const std::shared_ptr<SoftFtdiChip>& pChip, int port)
{
    auto pDevice = std::make_shared<Device>();
    pDevice->pChip = pChip;
    pDevice->port = port;
    pDevice->pBed = this;
    // The Device is appended before addToTestbed, which searches m_devices for its shared pointer.
    std::unique_lock<std::mutex> lock(m_mutex);
    m_devices.append(pDevice);
    addToTestbed(*pDevice);
    lock.unlock();
    std::weak_ptr<Device> pWeak = pDevice;
    // The listener holds only a weak pointer, so a Device dropped from the bed stays dead. A
    // replug installs a new listener that replaces this one.
    pChip->setDataListener([this, pWeak](int channel) {
        if (const auto pAlive = pWeak.lock())
            dataArrived(pAlive, channel);
    });
}

// Called with m_mutex held. For address 5 it makes devnum "005", the node /dev/bus/usb/001/005 and
// dev "189:5". Hex IDs are padded to four lowercase digits, so 0xab becomes "00ab".
void SoftUsbTestbed::addToTestbed(Device& device)
{
    auto* pTestbed = static_cast<UMockdevTestbed*>(m_pTestbed);
    const SoftFtdiChip& chip = *device.pChip;
    device.address = m_nextAddress++;
    device.gone = false;
    const QByteArray address = QByteArray::number(device.address);
    const QByteArray devNum = QStringLiteral("%1").arg(device.address, 3, 10, QLatin1Char('0')).toLatin1();
    const QByteArray node = "/dev/bus/usb/001/" + devNum;
    const QByteArray attributes[][2] = {
        {"busnum", "1\n"},
        {"devnum", address + "\n"},
        {"speed", chip.isHighSpeed() ? "480\n" : "12\n"},
        {"bConfigurationValue", "1\n"},
        {"idVendor", "0403\n"},
        {"idProduct", QByteArray::number(chip.productId(), 16).rightJustified(4, '0') + "\n"},
        {"bcdDevice", QByteArray::number(chip.releaseNumber(), 16).rightJustified(4, '0') + "\n"},
        {"manufacturer", chip.manufacturer().toLatin1() + "\n"},
        {"product", chip.product().toLatin1() + "\n"},
        {"serial", chip.serial().toLatin1() + "\n"},
        {"dev", QByteArray::number(UsbMajor) + ":" + address + "\n"},
    };
    const QByteArray properties[][2] = {
        {"DEVNAME", node},
        {"DEVTYPE", "usb_device"},
        {"BUSNUM", "001"},
        {"DEVNUM", devNum},
        {"MAJOR", QByteArray::number(UsbMajor)},
        {"MINOR", address},
    };
    // umockdev takes name/value pairs as one flat array ended by nullptr. The pointers refer into
    // the QByteArrays above, which live until the call returns.
    QVector<gchar*> attributeList;
    for (const auto& pair : attributes)
        attributeList << const_cast<gchar*>(pair[0].constData()) << const_cast<gchar*>(pair[1].constData());
    attributeList << nullptr;
    QVector<gchar*> propertyList;
    for (const auto& pair : properties)
        propertyList << const_cast<gchar*>(pair[0].constData()) << const_cast<gchar*>(pair[1].constData());
    propertyList << nullptr;
    const QByteArray name = "1-" + QByteArray::number(device.port);
    gchar* pSysPath = umockdev_testbed_add_devicev(pTestbed, "usb", name.constData(), nullptr,
                                                   attributeList.data(), propertyList.data());
    device.sysPath = QString::fromUtf8(pSysPath);
    g_free(pSysPath);
    QByteArray descriptors = chip.descriptors();
    umockdev_testbed_set_attribute_binary(pTestbed, device.sysPath.toUtf8().constData(), "descriptors",
                                          reinterpret_cast<guint8*>(descriptors.data()), descriptors.size());
    // libusb opens the node itself; the testbed only makes the ioctl socket for it.
    gchar* pRoot = umockdev_testbed_get_root_dir(pTestbed);
    const QString root = QString::fromUtf8(pRoot);
    g_free(pRoot);
    // An empty file at the node path, under the testbed root.
    device.node = root + QString::fromLatin1(node);
    QDir().mkpath(root + QStringLiteral("/dev/bus/usb/001"));
    QFile nodeFile(device.node);
    nodeFile.open(QIODevice::WriteOnly);
    nodeFile.close();

    device.pHandler = umockdev_ioctl_base_new();
    auto* pData = new HandlerData{this, std::weak_ptr<Device>()};
    // This finds the Device's shared pointer only because plug appended it beforehand. Without it,
    // the weak pointer stays empty and every ioctl answers ENODEV.
    for (const auto& pCandidate : m_devices) {
        if (pCandidate.get() == &device)
            pData->pDevice = pCandidate;
    }
    g_object_set_data_full(G_OBJECT(device.pHandler), "tarvo-device", pData,
                           [](gpointer p) { delete static_cast<HandlerData*>(p); });
    g_signal_connect(device.pHandler, "handle-ioctl", G_CALLBACK(&SoftUsbTestbed::onIoctl), pData);
    g_signal_connect(device.pHandler, "client-vanished", G_CALLBACK(&SoftUsbTestbed::onVanished), pData);
    umockdev_testbed_attach_ioctl(pTestbed, node.constData(), device.pHandler, nullptr);
}

void SoftUsbTestbed::removeFromTestbed(Device& device)
{
    // Does nothing for a Device that has no handler.
    if (!device.pHandler)
        return;
    auto* pTestbed = static_cast<UMockdevTestbed*>(m_pTestbed);
    device.gone = true;
    umockdev_testbed_remove_device(pTestbed, device.sysPath.toUtf8().constData());
    QFile::remove(device.node);
    // Open clients keep talking to the handler: every call now fails as on a vanished device.
    fillPending(device, false);
    m_reapable.notify_all();
}

std::shared_ptr<SoftUsbTestbed::Device>
SoftUsbTestbed::deviceOf(const std::shared_ptr<SoftFtdiChip>& pChip) const
{
    // Gone Devices are skipped, so after a replug this finds the new one.
    for (const auto& pDevice : m_devices) {
        if (pDevice->pChip == pChip && !pDevice->gone)
            return pDevice;
    }
    return nullptr;
}

// Does nothing when the chip is not plugged.
void SoftUsbTestbed::unplug(const std::shared_ptr<SoftFtdiChip>& pChip)
{
    std::unique_lock<std::mutex> lock(m_mutex);
    if (const auto pDevice = deviceOf(pChip))
        removeFromTestbed(*pDevice);
}

void SoftUsbTestbed::replug(const std::shared_ptr<SoftFtdiChip>& pChip)
{
    int port = 0;
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        const auto pDevice = deviceOf(pChip);
        if (!pDevice)
            return;
        port = pDevice->port;
        removeFromTestbed(*pDevice);
    }
    // Reloads the strings from the EEPROM first, so that the new sysfs attributes show the current
    // EEPROM strings. The port is kept, while the address moves on to the next one.
    pChip->reloadIdentity();
    plug(pChip, port);
}

int SoftUsbTestbed::address(const std::shared_ptr<SoftFtdiChip>& pChip) const
{
    std::unique_lock<std::mutex> lock(m_mutex);
    const auto pDevice = deviceOf(pChip);
    return pDevice ? pDevice->address : 0;
}

int SoftUsbTestbed::portResets(const std::shared_ptr<SoftFtdiChip>& pChip) const
{
    std::unique_lock<std::mutex> lock(m_mutex);
    int resets = 0;
    // Gone Devices are counted too, so the total survives replugs.
    for (const auto& pDevice : m_devices) {
        if (pDevice->pChip == pChip)
            resets += pDevice->portResets;
    }
    return resets;
}

int SoftUsbTestbed::onIoctl(void* pBase, void* pClient, void* pUserData)
{
    // Handled here alone: the base class's own handler must not answer the call as well.
    g_signal_stop_emission_by_name(pBase, "handle-ioctl");
    auto* pData = static_cast<HandlerData*>(pUserData);
    // The Device is already destroyed, so the call fails as on a removed device.
    const std::shared_ptr<Device> pDevice = pData->pDevice.lock();
    if (!pDevice) {
        umockdev_ioctl_client_complete(clientOf(pClient), -1, ENODEV);
        return TRUE;
    }
    return pData->pBed->handleIoctl(pDevice, pClient) ? TRUE : FALSE;
}

void SoftUsbTestbed::onVanished(void*, void* pClient, void* pUserData)
{
    auto* pData = static_cast<HandlerData*>(pUserData);
    const std::shared_ptr<Device> pDevice = pData->pDevice.lock();
    if (!pDevice)
        return;
    QList<int> claimed;
    {
        std::unique_lock<std::mutex> lock(pData->pBed->m_mutex);
        // Removes the client's entry and drops its URB references under the lock. The claimed
        // channels are released on the chip only after the lock is left.
        Client client = pDevice->clients.take(pClient);
        claimed = client.claimed;
        for (const Client::Pending& pending : client.pendingIn) {
            g_object_unref(pending.pUrb);
            if (pending.pBuffer)
                g_object_unref(pending.pBuffer);
        }
        for (UMockdevIoctlData* pUrb : client.reapable)
            g_object_unref(pUrb);
    }
    for (int channel : claimed)
        pDevice->pChip->release(channel);
}

bool SoftUsbTestbed::handleIoctl(const std::shared_ptr<Device>& pDevice, void* pClient)
{
    UMockdevIoctlClient* pIoctl = clientOf(pClient);
    const gulong request = umockdev_ioctl_client_get_request(pIoctl);
    UMockdevIoctlData* pArg = umockdev_ioctl_client_get_arg(pIoctl);
    // The argument size is encoded in the request number. Zero-size requests such as
    // USBDEVFS_RESET and USBDEVFS_DISCARDURB resolve nothing, and DISCARDURB gets the raw argument
    // instead.
    const gsize size = _IOC_SIZE(request);
    const ResolvedData resolved(size > 0 ? umockdev_ioctl_data_resolve(pArg, 0, size, nullptr) : nullptr);
    UMockdevIoctlData* pData = resolved.p;
    if (size > 0 && !pData) {
        complete(pClient, -1, EFAULT);
        return true;
    }
    SoftFtdiChip& chip = *pDevice->pChip;
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        // On a gone device only reaps and releases still work, so a client can collect its failed
        // URBs and let go of its interfaces.
        if (pDevice->gone && request != USBDEVFS_REAPURBNDELAY && request != USBDEVFS_REAPURB &&
            request != USBDEVFS_RELEASEINTERFACE) {
            complete(pClient, -1, ENODEV);
            return true;
        }
    }
    switch (request) {
    case USBDEVFS_GET_CAPABILITIES:
        *reinterpret_cast<quint32*>(pData->data) =
            USBDEVFS_CAP_BULK_CONTINUATION | USBDEVFS_CAP_NO_PACKET_SIZE_LIM;
        complete(pClient, 0, 0);
        return true;
    case USBDEVFS_GETDRIVER: {
        auto* pDriver = reinterpret_cast<usbdevfs_getdriver*>(pData->data);
        // ENODATA reports that no kernel driver is bound to the interface.
        if (!chip.kernelDriverBound(int(pDriver->interface))) {
            complete(pClient, -1, ENODATA);
            return true;
        }
        std::strncpy(pDriver->driver, "ftdi_sio", sizeof(pDriver->driver) - 1);
        complete(pClient, 0, 0);
        return true;
    }
    case USBDEVFS_IOCTL: {
        auto* pCommand = reinterpret_cast<usbdevfs_ioctl*>(pData->data);
        // Only the connect and disconnect sub-commands change the binding; any other sub-command
        // succeeds without effect.
        if (pCommand->ioctl_code == int(USBDEVFS_DISCONNECT))
            chip.setKernelDriverBound(pCommand->ifno, false);
        else if (pCommand->ioctl_code == int(USBDEVFS_CONNECT))
            chip.setKernelDriverBound(pCommand->ifno, true);
        complete(pClient, 0, 0);
        return true;
    }
    case USBDEVFS_DISCONNECT_CLAIM:
    case USBDEVFS_CLAIMINTERFACE: {
        const int channel = request == USBDEVFS_CLAIMINTERFACE
                                ? int(*reinterpret_cast<unsigned int*>(pData->data))
                                : int(reinterpret_cast<usbdevfs_disconnect_claim*>(pData->data)->interface);
        if (request == USBDEVFS_DISCONNECT_CLAIM)
            chip.setKernelDriverBound(channel, false);
        // Claiming fails with EBUSY while the kernel driver is bound or when the chip refuses the
        // claim. A successful claim is recorded on the client, so onVanished can release it.
        if (chip.kernelDriverBound(channel) || !chip.claim(channel)) {
            complete(pClient, -1, EBUSY);
            return true;
        }
        std::unique_lock<std::mutex> lock(m_mutex);
        pDevice->clients[pClient].claimed.append(channel);
        complete(pClient, 0, 0);
        return true;
    }
    case USBDEVFS_RELEASEINTERFACE: {
        const int channel = int(*reinterpret_cast<unsigned int*>(pData->data));
        {
            std::unique_lock<std::mutex> lock(m_mutex);
            // Releasing is allowed even on a gone device, and it also clears the client's record
            // of the claim.
            pDevice->clients[pClient].claimed.removeAll(channel);
        }
        chip.release(channel);
        complete(pClient, 0, 0);
        return true;
    }
    case USBDEVFS_SUBMITURB:
        submitUrb(pDevice, pClient, pData);
        return true;
    case USBDEVFS_REAPURBNDELAY:
    case USBDEVFS_REAPURB:
        reapUrb(pDevice, pClient, pData, request == USBDEVFS_REAPURB);
        return true;
    case USBDEVFS_DISCARDURB:
        discardUrb(pDevice, pClient, pArg);
        return true;
    case USBDEVFS_RESET:
        portReset(pDevice, pClient);
        return true;
    // These requests are accepted without any effect.
    case USBDEVFS_SETCONFIGURATION:
    case USBDEVFS_SETINTERFACE:
    case USBDEVFS_CLEAR_HALT:
    case USBDEVFS_RESETEP:
        complete(pClient, 0, 0);
        return true;
    default:
        complete(pClient, -1, ENOTTY);
        return true;
    }
}

void SoftUsbTestbed::submitUrb(const std::shared_ptr<Device>& pDevice, void* pClient, void* pArg)
{
    auto* pUrbData = static_cast<UMockdevIoctlData*>(pArg);
    usbdevfs_urb* pUrb = urbOf(pUrbData);
    ResolvedData buffer(pUrb->buffer_length > 0 ? urbBuffer(pUrbData) : nullptr);
    UMockdevIoctlData* pBuffer = buffer.p;
    // A negative length, or a buffer that cannot be resolved, rejects the submission before any
    // state changes.
    if (pUrb->buffer_length < 0 || (pUrb->buffer_length > 0 && !pBuffer)) {
        complete(pClient, -1, EINVAL);
        return;
    }
    SoftFtdiChip& chip = *pDevice->pChip;
    pUrb->status = 0;
    pUrb->actual_length = 0;
    if (pUrb->type == USBDEVFS_URB_TYPE_CONTROL) {
        if (pUrb->buffer_length < SetupSize) {
            complete(pClient, -1, EINVAL);
            return;
        }
        quint8 setup[SetupSize];
        std::memcpy(setup, pBuffer->data, SetupSize);
        // wLength is little-endian. room caps it to the buffer after the setup packet: wLength 64
        // with a 40-byte buffer gives room 32.
        const int length = setup[6] | (setup[7] << 8);
        const int room = std::min(length, pUrb->buffer_length - SetupSize);
        const QByteArray outData(reinterpret_cast<const char*>(pBuffer->data) + SetupSize, room);
        const SoftFtdiChip::ControlReply reply = chip.control(setup, outData);
        // A stalled request still completes: it is reaped with status -EPIPE.
        if (!reply.ok) {
            pUrb->status = -EPIPE;
        } else if (setup[0] & 0x80) {
            const int count = std::min(int(reply.data.size()), room);
            std::memcpy(pBuffer->data + SetupSize, reply.data.constData(), size_t(count));
            pUrb->actual_length = count;
        } else {
            pUrb->actual_length = room;
        }
    } else if (pUrb->type == USBDEVFS_URB_TYPE_BULK) {
        const int channel = chip.channelOfEndpoint(pUrb->endpoint);
        if (channel < 0) {
            complete(pClient, -1, ENOENT);
            return;
        }
        // A bulk-IN URB is parked with its own reference and takes over the buffer reference.
        // fillPending runs at once, so data that is already waiting completes it during the
        // submit, and the submit itself always succeeds.
        if (pUrb->endpoint & 0x80) {
            std::unique_lock<std::mutex> lock(m_mutex);
            g_object_ref(pUrbData);
            pDevice->clients[pClient].pendingIn.append(
                Client::Pending{pUrbData, buffer.take(), channel, nowMs()});
            fillPending(*pDevice, false);
            complete(pClient, 0, 0);
            return;
        }
        // Bulk OUT hands the whole buffer to the chip and always reports it as fully transferred.
        chip.bulkOut(channel, QByteArray(reinterpret_cast<const char*>(pBuffer ? pBuffer->data : nullptr),
                                         pUrb->buffer_length));
        pUrb->actual_length = pUrb->buffer_length;
    } else {
        complete(pClient, -1, EINVAL);
        return;
    }
    // Completed URBs get one extra reference, which the reap that hands them out drops.
    std::unique_lock<std::mutex> lock(m_mutex);
    g_object_ref(pUrbData);
    pDevice->clients[pClient].reapable.append(pUrbData);
    m_reapable.notify_all();
    complete(pClient, 0, 0);
}

void SoftUsbTestbed::reapUrb(const std::shared_ptr<Device>& pDevice, void* pClient, void* pArg, bool blocking)
{
    auto* pArgData = static_cast<UMockdevIoctlData*>(pArg);
    std::unique_lock<std::mutex> lock(m_mutex);
    // The node polls as always writable, so libusb's event loop keeps reaping: a second empty
    // reap in a row waits a moment for a transfer to finish instead of spinning. The wait
    // happens right here: the preload library runs one ioctl of the process at a time anyway,
    // and answers sent from other threads would not reach the client.
    if (pDevice->clients[pClient].reapable.isEmpty() &&
        (blocking || pDevice->clients[pClient].emptyReaps > 0)) {
        const auto deadline = std::chrono::steady_clock::now() +
                              std::chrono::milliseconds(blocking ? BlockingReapWaitMs : ReapWaitMs);
        while (pDevice->clients[pClient].reapable.isEmpty() && !pDevice->gone) {
            if (m_reapable.wait_until(lock, deadline) == std::cv_status::timeout)
                break;
        }
    }
    // operator[] creates an empty entry for a client not yet seen.
    Client& client = pDevice->clients[pClient];
    if (!client.reapable.isEmpty()) {
        UMockdevIoctlData* pUrb = client.reapable.takeFirst();
        // Writes the URB's client-side address into the argument, which is what the client expects
        // from a reap.
        umockdev_ioctl_data_set_ptr(pArgData, 0, pUrb);
        g_object_unref(pUrb);
        client.emptyReaps = 0;
        complete(pClient, 0, 0);
        return;
    }
    // A blocking reap that timed out also ends here, with EAGAIN, unless the device is gone and
    // nothing is left pending.
    if (pDevice->gone && client.pendingIn.isEmpty()) {
        complete(pClient, -1, ENODEV);
        return;
    }
    ++client.emptyReaps;
    complete(pClient, -1, EAGAIN);
}

void SoftUsbTestbed::discardUrb(const std::shared_ptr<Device>& pDevice, void* pClient, void* pArg)
{
    auto* pArgData = static_cast<UMockdevIoctlData*>(pArg);
    // The argument is the URB's address itself.
    const gulong address = *reinterpret_cast<gulong*>(pArgData->data);
    std::unique_lock<std::mutex> lock(m_mutex);
    Client& client = pDevice->clients[pClient];
    // Only parked bulk-IN URBs can be discarded. The pending entry's reference on the URB moves to
    // reapable, and only the buffer reference is dropped.
    for (int i = 0; i < client.pendingIn.size(); ++i) {
        UMockdevIoctlData* pUrb = client.pendingIn.at(i).pUrb;
        if (pUrb->client_addr != address)
            continue;
        if (client.pendingIn.at(i).pBuffer)
            g_object_unref(client.pendingIn.at(i).pBuffer);
        client.pendingIn.removeAt(i);
        urbOf(pUrb)->status = -ENOENT;
        urbOf(pUrb)->actual_length = 0;
        client.reapable.append(pUrb);
        m_reapable.notify_all();
        complete(pClient, 0, 0);
        return;
    }
    // The URB has already completed or is unknown.
    complete(pClient, -1, EINVAL);
}

void SoftUsbTestbed::portReset(const std::shared_ptr<Device>& pDevice, void* pClient)
{
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        // The count also includes resets that end in a replug.
        ++pDevice->portResets;
    }
    pDevice->pChip->portReset();
    // New strings in the EEPROM make the device come back as a new device, which ends every
    // handle on the old one; otherwise the reset keeps the device and its address.
    if (!pDevice->pChip->reloadIdentity()) {
        complete(pClient, 0, 0);
        return;
    }
    // The ioctl is completed first; the replug then runs on its own thread, which the destructor
    // joins.
    complete(pClient, -1, ENODEV);
    const std::shared_ptr<SoftFtdiChip> pChip = pDevice->pChip;
    std::unique_lock<std::mutex> lock(m_mutex);
    m_replugs.emplace_back([this, pChip] { replug(pChip); });
}

// Runs on a chip pump thread and refills every pending URB of the device, whatever the channel.
void SoftUsbTestbed::dataArrived(const std::shared_ptr<Device>& pDevice, int)
{
    std::unique_lock<std::mutex> lock(m_mutex);
    fillPending(*pDevice, false);
}

// The caller holds m_mutex. Only the ticker passes idleDue. A URB gets a status-only packet once
// it has waited at least max(latency, MinIdlePacketMs). For example, with a latency of 16 ms and a
// URB submitted at 100 ms, the tick at 116 ms or later requests the packet if MinIdlePacketMs is
// not above 16.
void SoftUsbTestbed::fillPending(Device& device, bool idleDue)
{
    SoftFtdiChip& chip = *device.pChip;
    const qint64 now = nowMs();
    for (auto it = device.clients.begin(); it != device.clients.end(); ++it) {
        Client& client = it.value();
        for (int i = 0; i < client.pendingIn.size();) {
            // A copy is kept, because removeAt below invalidates the list entry.
            const Client::Pending pending = client.pendingIn.at(i);
            usbdevfs_urb* pUrb = urbOf(pending.pUrb);
            QByteArray packets;
            if (device.gone) {
                pUrb->status = -ENODEV;
                pUrb->actual_length = 0;
            } else {
                const int idleMs = std::max<int>(chip.latency(pending.channel), MinIdlePacketMs);
                const bool idle = idleDue && now - pending.submittedMs >= idleMs;
                packets = chip.bulkIn(pending.channel, pUrb->buffer_length, idle);
                // With nothing to send, the URB stays parked and the index moves on. After a
                // removal it stays put instead.
                if (packets.isEmpty()) {
                    ++i;
                    continue;
                }
                UMockdevIoctlData* pBuffer = pending.pBuffer;
                const int count = std::min(int(packets.size()), pUrb->buffer_length);
                if (pBuffer)
                    std::memcpy(pBuffer->data, packets.constData(), size_t(count));
                pUrb->status = 0;
                // Without a resolved buffer, nothing is copied and the length reported is 0.
                pUrb->actual_length = pBuffer ? count : 0;
            }
            client.pendingIn.removeAt(i);
            if (pending.pBuffer)
                g_object_unref(pending.pBuffer);
            client.reapable.append(pending.pUrb);
            m_reapable.notify_all();
        }
    }
}

void SoftUsbTestbed::tickLoop()
{
    while (!m_stopping) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        std::unique_lock<std::mutex> lock(m_mutex);
        // Gone Devices are visited too, which fails their pending URBs.
        for (const auto& pDevice : m_devices) {
            fillPending(*pDevice, true);
        }
    }
}

#else

// Without umockdev, the bed reports why it is unavailable, and the remaining calls do nothing.
bool SoftUsbTestbed::isAvailable(QString* reason)
{
    if (reason)
        *reason = QStringLiteral("built without umockdev (install libumockdev-dev and configure again)");
    return false;
}

SoftUsbTestbed::SoftUsbTestbed() = default;
SoftUsbTestbed::~SoftUsbTestbed() = default;
void SoftUsbTestbed::plug(const std::shared_ptr<SoftFtdiChip>&, int)
{
}
void SoftUsbTestbed::unplug(const std::shared_ptr<SoftFtdiChip>&)
{
}
void SoftUsbTestbed::replug(const std::shared_ptr<SoftFtdiChip>&)
{
}
int SoftUsbTestbed::address(const std::shared_ptr<SoftFtdiChip>&) const
{
    return 0;
}
int SoftUsbTestbed::portResets(const std::shared_ptr<SoftFtdiChip>&) const
{
    return 0;
}

#endif

/*
 * Reads a device's information page through three bootloader requests in order: GetBootloaderInfo
 * for the page size, PrepareInfoRead, then ReadPage with that size. Each step stops at its first
 * failure. The page is checked, parsed into a copy and only then stored in m_info, which the
 * getters read. On success the parsed firmware version is passed to the device as its bootloader
 * version.
 */
#include "bootloader/BootloaderService.h"

#include "bootloader/BootloaderCommRequest.h"
#include "bootloader/BootloaderInfo.h"
#include "bootloader/BootloaderInfoPage.h"
#include "device/Device.h"
#include "device/DeviceDriver.h"

namespace {
const int CommandSet = 0;

DeviceResult corrupt()
{
    return DeviceResult(QStringLiteral("Data from device is corrupt"));
}
} // namespace

std::shared_ptr<DeviceIBootloaderService> BootloaderService::create() const
{
    return std::make_shared<BootloaderService>();
}

DeviceResult BootloaderService::run(DeviceDriver& driver,
                                    const std::shared_ptr<BootloaderCommRequest>& request)
{
    return driver.execute(request, 0);
}

DeviceResult BootloaderService::readDeviceInfo(DeviceDriver& driver)
{
    const std::shared_ptr<Device> device = driver.device();
    if (!device)
        return DeviceResult(QStringLiteral("No device is open"));
    device->purgeAllSockets();

    auto infoRequest =
        std::make_shared<BootloaderCommRequest>(CommandSet, BootloaderCommRequest::GetBootloaderInfo);
    DeviceResult result = run(driver, infoRequest);
    if (!result.isOk())
        return result;
    // A page size the device cannot mean is caught here rather than read as a page.
    const BootloaderInfo info(infoRequest->receivedData());
    if (!info.isValid() || info.pageSize() == 0)
        return corrupt();

    result = run(driver,
                 std::make_shared<BootloaderCommRequest>(CommandSet, BootloaderCommRequest::PrepareInfoRead));
    if (!result.isOk())
        return result;

    // The page size from the first answer sets how many bytes ReadPage expects and where the two
    // 0xFF trailer bytes must sit.
    auto pageRequest =
        std::make_shared<BootloaderCommRequest>(CommandSet, BootloaderCommRequest::ReadPage, info.pageSize());
    result = run(driver, pageRequest);
    if (!result.isOk())
        return result;
    if (!pageRequest->isPageValid())
        return corrupt();

    // Parsing works on a copy. A corrupt record list returns before m_info changes, while a page
    // of unknown form replaces m_info with the empty record.
    BootloaderDeviceInfo parsed = m_info;
    result = BootloaderInfoPage::parse(pageRequest->receivedData(), parsed);
    if (!result.isOk())
        return result;
    m_info = parsed;
    // Reached after any successful parse, including one that produced the empty record.
    device->setBootloaderVersion(m_info.firmwareVersion.majorVersion, m_info.firmwareVersion.minorVersion);
    return DeviceResult();
}

bool BootloaderService::isCapable() const
{
    return m_info.capable;
}

QString BootloaderService::serialText() const
{
    return m_info.serialText;
}

DeviceSerialNumber BootloaderService::serialNumber() const
{
    return DeviceSerialNumber(m_info.serialText);
}

QPair<int, int> BootloaderService::productKey() const
{
    return m_info.productKey;
}

QString BootloaderService::bootloaderText() const
{
    return m_info.text;
}

FirmwareVersion BootloaderService::firmwareVersion() const
{
    return m_info.firmwareVersion;
}

QDate BootloaderService::manufactureDate() const
{
    return m_info.manufactureDate();
}

#include "vyr/VYRDevice.h"

#include "bootloader/BootloaderCommRequest.h"
#include "device/Device.h"
#include "device/DeviceHandshakeProtocol.h"
#include "device/Idler.h"
#include "programs/VYRDocument.h"
#include "programs/VYRIProgramFormatter.h"
#include "styling/VYRModelTable.h"
#include "vyr/VYRApplicationDescriptor.h"
#include "vyr/VYRApplicationRegistry.h"
#include "vyr/VYRCommRequest.h"
#include "vyr/VYRDeviceData.h"
#include "vyr/VYRIProgress.h"
#include "vyr/VYRTestInfo.h"
#include "vyr/VYRTestInstruction.h"

namespace {
// Page addressing and page data travel as bootloader requests of command set 1.
const int PageCommandSet = 1;
const int CommandSocket = 0;
const int MaximumPageCount = 0x10000;

DeviceDescriptor descriptorOf(const QPair<int, int>& key)
{
    return DeviceDescriptor(key.first, key.second);
}
} // namespace

VYRDevice::VYRDevice(std::shared_ptr<const VYRApplicationRegistry> registry)
    : DeviceAbstractInstrument(std::make_shared<DeviceHandshakeProtocol>())
    , m_pRegistry(std::move(registry))
{
}

DeviceResult VYRDevice::notConnected()
{
    return DeviceResult(tr("Device is not connected"));
}

void VYRDevice::connectionStep()
{
    const DeviceDescriptor descriptor = descriptorOf(productKey());
    const FirmwareVersion version = firmwareVersion();
    m_pApplicationDescriptor = m_pRegistry && m_pRegistry->hasApplicationDescriptor(descriptor, version)
                                   ? m_pRegistry->getApplicationDescriptor(descriptor, version)
                                   : nullptr;
    m_pProgramFormatter = VYRApplicationRegistry::getProgramFormatter(descriptor, version);
}

void VYRDevice::instrumentHook()
{
}

DeviceIInstrument::SupportedDevices VYRDevice::supportedDevices() const
{
    SupportedDevices supported;
    for (const VYRModel& model : VYRModelTable::all()) {
        for (const VYRModel::Generation& generation : model.generations)
            supported[model.productKey()].insert(generation.firmwareMajor);
    }
    return supported;
}

QString VYRDevice::usbDescription() const
{
    return QStringLiteral("Lumen device");
}

void VYRDevice::requireConnected() const
{
    if (!isConnected())
        throw notConnected();
}

DeviceResult VYRDevice::tryRun(const std::shared_ptr<DeviceICommRequest>& request)
{
    return driver().execute(request, CommandSocket);
}

void VYRDevice::run(const std::shared_ptr<DeviceICommRequest>& request)
{
    const DeviceResult result = tryRun(request);
    if (!result.isOk())
        throw result;
}

void VYRDevice::command(int code, const QByteArray& payload)
{
    run(std::make_shared<VYRCommRequest>(code, payload));
}

void VYRDevice::selectPage(quint16 page)
{
    auto request = std::make_shared<BootloaderCommRequest>(PageCommandSet, BootloaderCommRequest::SelectPage);
    const char bytes[2] = {static_cast<char>(page >> 8), static_cast<char>(page & 0xFF)};
    request->setPayload(QByteArray(bytes, 2));
    run(request);
}

void VYRDevice::loadPageData(const QByteArray& data)
{
    auto request =
        std::make_shared<BootloaderCommRequest>(PageCommandSet, BootloaderCommRequest::WritePageData);
    request->setPayload(data);
    run(request);
}

void VYRDevice::enterProgrammingMode()
{
    requireConnected();
    command(VYRCommRequest::EnterProgrammingMode);
}

void VYRDevice::leaveProgrammingMode()
{
    requireConnected();
    command(VYRCommRequest::LeaveProgrammingMode);
}

quint16 VYRDevice::getPageSize()
{
    requireConnected();
    auto request =
        std::make_shared<BootloaderCommRequest>(PageCommandSet, BootloaderCommRequest::GetBootloaderInfo);
    run(request);
    const int size = request->answer16();
    if (size <= 0)
        throw DeviceResult(tr("Data from device is corrupt"));
    return static_cast<quint16>(size);
}

void VYRDevice::clearSession()
{
    requireConnected();
    command(VYRCommRequest::ClearSession);
}

QByteArray VYRDevice::readPage(quint16 page)
{
    requireConnected();
    selectPage(page);
    auto request = std::make_shared<VYRCommRequest>(VYRCommRequest::ReadPage);
    run(request);
    return request->receivedData();
}

void VYRDevice::deleteTable()
{
    requireConnected();
    command(VYRCommRequest::EraseProgramTable);
}

void VYRDevice::deleteSector(quint8 sector)
{
    requireConnected();
    command(VYRCommRequest::SelectSector, QByteArray(1, static_cast<char>(sector)));
    command(VYRCommRequest::EraseSector);
}

void VYRDevice::programPage(quint16 page, const QByteArray& data)
{
    requireConnected();
    selectPage(page);
    loadPageData(data);
    command(VYRCommRequest::WriteProgramPage);
}

DeviceResult VYRDevice::uploadPrograms(const VYRDocument& document, VYRIProgress& progress)
{
    if (!isConnected())
        return notConnected();
    if (!m_pProgramFormatter)
        return DeviceResult(tr("Program uploads not supported for connected device."));
    return m_pProgramFormatter->upload(*this, document, progress);
}

DeviceResult VYRDevice::downloadPrograms(VYRDocument& document, VYRIProgress& progress)
{
    if (!isConnected())
        return notConnected();
    if (!m_pProgramFormatter)
        return DeviceResult(tr("Program downloads not supported for connected device."));
    return m_pProgramFormatter->download(*this, document, progress);
}

// Fixed waits while the device works on its own; the device is not polled.
void VYRDevice::waitWithProgress(VYRIProgress* progress, int steps, int divisor, int offset)
{
    for (int i = 0; i < steps; ++i) {
        if (progress)
            progress->setProgress(i / divisor + offset);
        Idler::sleep(10);
    }
}

DeviceResult VYRDevice::uploadUserInterface(const VYRDocument& document, VYRIProgress* progress)
{
    if (!isConnected())
        return notConnected();
    if (!m_pApplicationDescriptor)
        return DeviceResult(tr("No user interface description for the connected device."));
    if (!m_pApplicationDescriptor->isValid())
        return DeviceResult(m_pApplicationDescriptor->getErrorString());

    const DeviceDescriptor descriptor = descriptorOf(productKey());
    QByteArray table;
    m_pApplicationDescriptor->format(document.getStyling(descriptor, firmwareVersion()), table);
    const VYRDeviceData data(table);

    const int pageSize = getPageSize();
    const int pages = data.pageCount(pageSize);
    // Page indices travel as 16 bits: more pages would wrap round and overwrite the first ones.
    if (pages > MaximumPageCount)
        return DeviceResult(tr("The user interface table does not fit into the device's pages "
                               "(%1 pages of %2 bytes, at most %3 pages).")
                                .arg(pages)
                                .arg(pageSize)
                                .arg(MaximumPageCount));
    if (progress) {
        progress->begin(pages + 110);
        progress->setMessage(tr("Entering programming mode"));
    }
    command(VYRCommRequest::EnterProgrammingMode);
    waitWithProgress(progress, 100, 10, 0);

    if (progress)
        progress->setMessage(tr("Deleting table"));
    command(VYRCommRequest::EraseUiTable);
    // The erase wait fills the progress from 10 to 110 in 10 ms steps, however long it lasts.
    const VYRModel* pModel = VYRModelTable::find(descriptor);
    const int eraseSteps = (pModel ? pModel->uiEraseWaitMs : VYRModel().uiEraseWaitMs) / 10;
    waitWithProgress(progress, eraseSteps, qMax(1, eraseSteps / 100), 10);

    for (int p = 0; p < pages; ++p) {
        if (progress) {
            progress->setMessage(tr("Programming page %1").arg(p));
            progress->setProgress(p + 110);
        }
        selectPage(static_cast<quint16>(p));
        loadPageData(data.page(pageSize, p));
        command(VYRCommRequest::WriteUiPage);
    }
    command(VYRCommRequest::LeaveProgrammingMode);
    return DeviceResult();
}

bool VYRDevice::supportsTestMode() const
{
    const VYRModel* pModel = VYRModelTable::find(descriptorOf(productKey()));
    return pModel && pModel->hasTestMode(firmwareVersion());
}

DeviceResult VYRDevice::enterTestMode()
{
    requireConnected();
    if (!supportsTestMode())
        return DeviceResult(tr("Test mode is not supported."));
    DeviceResult result = tryRun(std::make_shared<VYRCommRequest>(VYRCommRequest::EnterTestMode));
    if (!result.isOk())
        return result;
    Idler::sleep(500);
    result = driver().applyEepromProfileA();
    if (!result.isOk())
        return result;
    Idler::sleep(100);
    return executeTestInstruction(VYRTestInstruction::DimBacklight, VYRTestInstruction());
}

DeviceResult VYRDevice::leaveTestMode()
{
    if (!isConnected())
        return notConnected();
    const DeviceResult result = tryRun(std::make_shared<VYRCommRequest>(VYRCommRequest::LeaveTestMode));
    if (!result.isOk())
        return result;
    return driver().applyEepromProfileB();
}

DeviceResult VYRDevice::executeTestInstruction(int kind, const VYRTestInstruction& instruction)
{
    requireConnected();
    return tryRun(
        std::make_shared<VYRCommRequest>(VYRCommRequest::TestInstruction, instruction.payload(kind)));
}

DeviceResult VYRDevice::getTestInfo(VYRTestInfo& info)
{
    requireConnected();
    auto request = std::make_shared<VYRCommRequest>(VYRCommRequest::GetTestInfo);
    const DeviceResult result = tryRun(request);
    if (!result.isOk())
        return result;
    const QByteArray data = request->receivedData();
    if (data.size() != VYRTestInfo::RecordSize)
        return DeviceResult(tr("Data from device is corrupt"));
    info = VYRTestInfo(data);
    return result;
}

void VYRDevice::resetAndDisconnect()
{
    driver().waitUntilIdle();
    if (const std::shared_ptr<Device> open = device())
        open->resetAndCloseAllSockets();
    disconnect();
}

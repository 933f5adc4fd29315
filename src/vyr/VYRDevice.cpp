/*
 * Drives one device through its command socket. Each step is a request, and run() turns a failed
 * result into a thrown DeviceResult, which the public operations either return or let through.
 * connectionStep picks the application descriptor and program formatter for the model and
 * firmware. Program transfers go through the formatter, which is given this device and its page
 * operations, while the UI table is written here page by page. m_erasing and m_pagesWritten are
 * reset when an upload starts and decide whether a failure is rethrown or reported as an
 * interrupted upload. m_pReadRecord collects the pages read during a verified download.
 */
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
#include "vyr/VYRInterruptedUpload.h"
#include "vyr/VYRProgramVerifier.h"
#include "vyr/VYRTestInfo.h"
#include "vyr/VYRTestInstruction.h"

namespace {
// Page addressing and page data travel as bootloader requests of command set 1.
const int PageCommandSet = 1;
// Every request of this class goes to driver socket 0.
const int CommandSocket = 0;
// 65536 is the number of page indices a quint16 can address, 0 to 65535.
const int MaximumPageCount = 0x10000;
// A UI erase that outlasts the fixed wait is asked after every PollIntervalMs, this long at most.
const int UiErasePollMs = 60000;
// The busy poll runs UiErasePollMs / PollIntervalMs = 600 times at most before giving up.
const int PollIntervalMs = 100;

DeviceDescriptor descriptorOf(const QPair<int, int>& key)
{
    // Turns the productKey() pair into the descriptor that the registry and the model table look
    // up.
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
    // Without a registry, or without an entry for this descriptor and version, the descriptor is
    // null and uploadUserInterface refuses. The formatter is looked up statically, so programs can
    // still transfer.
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
    // Maps each model's product key to the set of firmware majors of its generations. A key that
    // appears in several models merges their sets.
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
    // Throws rather than returns, so a multi-request sequence stops at its first step.
    if (!isConnected())
        throw notConnected();
}

DeviceResult VYRDevice::tryRun(const std::shared_ptr<DeviceICommRequest>& request)
{
    // Failures come back as values here; run() is the variant that throws them.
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
    // Sent big-endian: page 0x0102 travels as the bytes 0x01, 0x02.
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
    // Zero or a negative answer is rejected. A good size is kept in m_pageSize for
    // programUploadFailed's page count.
    if (size <= 0)
        throw DeviceResult(tr("Data from device is corrupt"));
    m_pageSize = size;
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
    // Pages are recorded only while recordedDownload has set a record. The record gets the same
    // bytes that are returned.
    if (m_pReadRecord)
        m_pReadRecord->append(request->receivedData());
    return request->receivedData();
}

void VYRDevice::deleteTable()
{
    requireConnected();
    // From here on, uploadPrograms no longer rethrows a failure and reports it as an interrupted
    // upload instead.
    m_erasing = true;
    command(VYRCommRequest::EraseProgramTable);
}

void VYRDevice::deleteSector(quint8 sector)
{
    requireConnected();
    m_erasing = true;
    // SelectSector carries the sector number as one byte. EraseSector is sent only if the
    // selection succeeded.
    command(VYRCommRequest::SelectSector, QByteArray(1, static_cast<char>(sector)));
    command(VYRCommRequest::EraseSector);
}

void VYRDevice::programPage(quint16 page, const QByteArray& data)
{
    requireConnected();
    selectPage(page);
    loadPageData(data);
    command(VYRCommRequest::WriteProgramPage);
    // Counted only after WriteProgramPage succeeded, so the count is the number of pages the
    // device acknowledged.
    ++m_pagesWritten;
}

DeviceResult VYRDevice::uploadPrograms(const VYRDocument& document, VYRIProgress& progress)
{
    if (!isConnected())
        return notConnected();
    if (!m_pProgramFormatter)
        return DeviceResult(tr("Program uploads not supported for connected device."));
    // Reset before the formatter runs so the state of an earlier upload does not decide this one.
    m_erasing = false;
    m_pagesWritten = 0;
    try {
        return m_pProgramFormatter->upload(*this, document, progress);
    } catch (const DeviceResult& cause) {
        // A failure before any erase request goes to the caller unchanged, as a thrown
        // DeviceResult.
        if (!m_erasing)
            throw;
        return programUploadFailed(document, cause);
    }
}

DeviceResult VYRDevice::programUploadFailed(const VYRDocument& document, const DeviceResult& cause)
{
    const QByteArray image = m_pProgramFormatter->buildImage(document);
    // The image is rebuilt to count its pages; qMax uses 1 when no page size has been read yet.
    // Example: a 1000-byte image with 256-byte pages gives 4 pages, so the read-back is tried when
    // 3 or 4 pages were acknowledged.
    const int total = VYRDeviceData(image).pageCount(qMax(m_pageSize, 1));
    const QString serial = serialNumber().fullText();
    // Every page but possibly the last was acknowledged: what the device holds decides.
    if (m_pagesWritten >= total - 1 && isConnected() &&
        VYRProgramVerifier::verifyImage(*this, image).isOk()) {
        // Only the last acknowledgement is missing but the read-back matches, so programming mode
        // is left here and that request's result is returned.
        if (m_pagesWritten < total)
            return tryRun(std::make_shared<VYRCommRequest>(VYRCommRequest::LeaveProgrammingMode));
        // Every page was acknowledged and the read-back matches, so the failure came after the
        // table was complete and counts as success.
        return DeviceResult();
    }
    // Otherwise the failure is reported with the acknowledged and total page counts and the
    // original cause.
    return VYRInterruptedUpload::result(serial, VYRInterruptedUpload::ProgramTable, m_pagesWritten, total,
                                        cause);
}

DeviceResult VYRDevice::downloadPrograms(VYRDocument& document, VYRIProgress& progress, bool verify)
{
    if (!isConnected())
        return notConnected();
    if (!m_pProgramFormatter)
        return DeviceResult(tr("Program downloads not supported for connected device."));
    // Without verify, there is a single download straight into the caller's document.
    if (!verify)
        return m_pProgramFormatter->download(*this, document, progress);
    // The link has no payload check: a byte changed on the way reads as a valid table.
    VYRDocument firstRead;
    VYRDocument secondRead;
    QVector<QByteArray> firstPages;
    QVector<QByteArray> secondPages;
    // The first read's result is the one returned. The second read matters only for its pages, and
    // a throw from either read propagates.
    const DeviceResult result = recordedDownload(firstRead, progress, firstPages);
    recordedDownload(secondRead, progress, secondPages);
    // The reads are compared before the document is touched, so a mismatch leaves the caller's
    // document unchanged.
    const DeviceResult compared = VYRProgramVerifier::compareReads(firstPages, secondPages);
    if (!compared.isOk())
        return compared;
    // Only programs whose names the document lacks are added; existing programs with the same name
    // are kept as they are.
    for (const QString& name : firstRead.getProgramNames()) {
        if (!document.containsProgram(name))
            document.addProgram(firstRead.getProgram(name));
    }
    return result;
}

DeviceResult VYRDevice::recordedDownload(VYRDocument& document, VYRIProgress& progress,
                                         QVector<QByteArray>& pages)
{
    // Points at the caller's vector and is cleared on both exit paths, so later readPage calls
    // never append to a vector that is gone.
    m_pReadRecord = &pages;
    try {
        const DeviceResult result = m_pProgramFormatter->download(*this, document, progress);
        m_pReadRecord = nullptr;
        return result;
    } catch (...) {
        m_pReadRecord = nullptr;
        throw;
    }
}

// Fixed waits while the device works on its own.
void VYRDevice::waitWithProgress(VYRIProgress* progress, int steps, int divisor, int offset)
{
    // The progress value is i / divisor + offset, with about 10 ms per step. Example: 100 steps,
    // divisor 10, offset 0 show 0 to 9 over about one second.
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
    // The table is formatted from the document's styling for this device's descriptor and firmware
    // version.
    m_pApplicationDescriptor->format(document.getStyling(descriptor, firmwareVersion()), table);
    const VYRDeviceData data(table);

    // getPageSize throws on failure or a corrupt size, so that failure escapes this method instead
    // of being returned.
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
        // The range is 10 units for entering programming mode, 100 for the erase wait and one per
        // page, which gives pages + 110.
        progress->begin(pages + 110);
        progress->setMessage(tr("Entering programming mode"));
    }
    // A failure here is thrown. Only failures inside writeUiTable become an interrupted-upload
    // result.
    command(VYRCommRequest::EnterProgrammingMode);
    waitWithProgress(progress, 100, 10, 0);

    try {
        writeUiTable(data, pageSize, pages, progress);
    } catch (const DeviceResult& cause) {
        return VYRInterruptedUpload::result(serialNumber().fullText(), VYRInterruptedUpload::UiTable,
                                            m_pagesWritten, pages, cause);
    }
    // A failure to leave programming mode is thrown, not reported as an interrupted upload.
    command(VYRCommRequest::LeaveProgrammingMode);
    return DeviceResult();
}

void VYRDevice::writeUiTable(const VYRDeviceData& data, int pageSize, int pages, VYRIProgress* progress)
{
    // Reset so that the count reported on failure refers to this table only.
    m_pagesWritten = 0;
    if (progress)
        progress->setMessage(tr("Deleting table"));
    command(VYRCommRequest::EraseUiTable);
    // The erase wait fills the progress from 10 to 110 in 10 ms steps, however long it lasts.
    const VYRModel* pModel = VYRModelTable::find(descriptorOf(productKey()));
    // An unknown model uses a default VYRModel's wait. Example: 3000 ms gives 300 steps with
    // divisor 3, so progress runs from 10 to 109. With 50 steps the divisor is 1, so progress runs
    // from 10 to 59.
    const int eraseSteps = (pModel ? pModel->uiEraseWaitMs : VYRModel().uiEraseWaitMs) / 10;
    waitWithProgress(progress, eraseSteps, qMax(1, eraseSteps / 100), 10);
    // The fixed wait may be shorter than the erase; the device is then asked until it stops
    // reporting busy.
    waitUntilNotBusy();

    for (int p = 0; p < pages; ++p) {
        if (progress) {
            progress->setMessage(tr("Programming page %1").arg(p));
            progress->setProgress(p + 110);
        }
        // pages was checked not to exceed MaximumPageCount, so p fits in 16 bits.
        selectPage(static_cast<quint16>(p));
        loadPageData(data.page(pageSize, p));
        command(VYRCommRequest::WriteUiPage);
        // Counted after WriteUiPage is acknowledged, so an interrupted upload reports the pages
        // the device took.
        ++m_pagesWritten;
    }
}

void VYRDevice::waitUntilNotBusy()
{
    // Built once and compared with each reply. Any other result, success or a different failure,
    // ends the wait without throwing.
    const DeviceResult busy = VYRCommRequest::statusResult(2);
    for (int waited = 0;; waited += PollIntervalMs) {
        // Harmless here: no page is selected yet.
        const DeviceResult result = tryRun(std::make_shared<VYRCommRequest>(VYRCommRequest::ClearSession));
        if (result != busy)
            return;
        // After 600 busy replies, waited reaches 60000 and the last busy result is thrown.
        if (waited >= UiErasePollMs)
            throw result;
        Idler::sleep(PollIntervalMs);
    }
}

bool VYRDevice::supportsTestMode() const
{
    const VYRModel* pModel = VYRModelTable::find(descriptorOf(productKey()));
    // An unknown model, or a firmware version without test mode, gives false.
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
    // Fixed pauses separate entering test mode, applying EEPROM profile A and dimming the
    // backlight. The dimming result becomes the result of entering.
    Idler::sleep(500);
    result = driver().applyEepromProfileA();
    if (!result.isOk())
        return result;
    Idler::sleep(100);
    return executeTestInstruction(VYRTestInstruction::DimBacklight, VYRTestInstruction());
}

DeviceResult VYRDevice::leaveTestMode()
{
    // Unlike enterTestMode, this returns "not connected" instead of throwing it.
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
    // The reply must be exactly RecordSize bytes; anything else is reported as corrupt data and
    // info is left unchanged.
    if (data.size() != VYRTestInfo::RecordSize)
        return DeviceResult(tr("Data from device is corrupt"));
    info = VYRTestInfo(data);
    return result;
}

void VYRDevice::resetAndDisconnect()
{
    // Waits until the driver is idle before resetting. If no device is open, only disconnect runs.
    driver().waitUntilIdle();
    if (const std::shared_ptr<Device> open = device())
        open->resetAndCloseAllSockets();
    disconnect();
}

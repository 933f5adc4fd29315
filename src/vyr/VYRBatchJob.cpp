/*
 * Configures one attached instrument in a batch: it connects the instrument, uploads programs
 * and/or the user interface as the mode says, and reports each state to the reporter. Each step
 * passes its DeviceResult to check, which throws on failure. run catches that single exception
 * type, so the first failed step ends the job, frees the device and reports Failed. The static
 * helpers list the accepted devices, rebuild descriptors from the document before a batch, check a
 * pair's style and summarise the batch.
 */
#include "vyr/VYRBatchJob.h"

#include "device/Device.h"
#include "device/DeviceConnector.h"
#include "device/DeviceHolder.h"
#include "device/Idler.h"
#include "programs/VYRDocument.h"
#include "styling/VYRModelTable.h"
#include "styling/VYRStyling.h"
#include "styling/VYRSupportedPairs.h"
#include "vyr/VYRApplicationRegistry.h"
#include "vyr/VYRDevice.h"
#include "vyr/VYRProgramVerifier.h"
#include "vyr/VYRSession.h"

#include <QDir>
#include <QFileInfo>

VYRBatchJob::VYRBatchJob(std::shared_ptr<VYRDevice> instrument, std::shared_ptr<Device> device,
                         const VYRDocument* document, Mode mode)
    : m_pInstrument(std::move(instrument))
    , m_pDevice(std::move(device))
    , m_pHolder(std::make_shared<DeviceHolder>(tr("Batch tab")))
    , m_pDocument(document)
    , m_mode(mode)
{
    Q_ASSERT(m_pInstrument && m_pDevice && m_pDocument);
}

USBDeviceList::DeviceList VYRBatchJob::acceptedDevices(const VYRSession& session)
{
    // A fresh list, filtered by the session and updated now, so each call sees the devices
    // attached at that moment.
    USBDeviceList list;
    list.setFilter(session.deviceFilter());
    list.update();
    return list.devices();
}

void VYRBatchJob::prepareDescriptors(const VYRDocument& document, VYRApplicationRegistry& registry)
{
    for (const VYRSupportedPair& pair : VYRSupportedPairs::all()) {
        const FirmwareVersion version(pair.firmwareMajor, 0);
        // Rebuilds every supported pair's descriptor in place from the document's current styling,
        // so jobs holding those descriptors upload what the document now holds.
        registry.updateApplicationDescriptor(pair.descriptor, version,
                                             document.getStyling(pair.descriptor, version));
    }
}

QString VYRBatchJob::summary(int deviceCount, const QStringList& failedSerials)
{
    if (deviceCount == 0)
        return tr("No supported device is attached.");
    // Example: with 5 devices, of which A and B failed, this gives "3 of 5 devices configured; 2
    // failed: A, B".
    const int configured = deviceCount - failedSerials.size();
    if (failedSerials.isEmpty())
        return tr("%1 of %2 devices configured.").arg(configured).arg(deviceCount);
    return tr("%1 of %2 devices configured; %3 failed: %4")
        .arg(configured)
        .arg(deviceCount)
        .arg(failedSerials.size())
        .arg(failedSerials.join(QStringLiteral(", ")));
}

DeviceResult VYRBatchJob::run(IReporter& reporter)
{
    try {
        configure(reporter);
        return DeviceResult();
    } catch (const DeviceResult& failure) {
        // Only DeviceResult is caught; any other exception leaves run.
        m_pDevice.reset();
        // Let the device go, so that it can be used again without waiting for the next batch.
        m_pHolder->release();
        reporter.setMessage(failure.message());
        reporter.state(State::Failed, failure);
        return failure;
    }
}

void VYRBatchJob::configure(IReporter& reporter)
{
    reporter.setMessage(QStringLiteral("Connecting ..."));
    Idler::sleep(ConnectPauseMs);
    reporter.state(State::Connecting, DeviceResult());
    // The device's protocols stay stopped while the batch holds it.
    check(m_pHolder->connect(
        m_pDevice, DeviceHolder::instrumentConnector(m_pInstrument, DeviceConnector::KeepProtocolsStopped)));

    const FirmwareVersion firmware = m_pInstrument->firmwareVersion();
    reporter.title(
        QStringLiteral("%1 %2 %3")
            .arg(m_pInstrument->bootloaderText(), firmware.text(), m_pInstrument->serialNumber().fullText()));
    // In All mode, programs are uploaded before the user interface.
    if (m_mode == Programs || m_mode == All)
        uploadPrograms(reporter);
    if (m_mode == UserInterface || m_mode == All)
        uploadUserInterface(reporter);
    reporter.phase(QLatin1String(CompletedPhase));
    reporter.state(State::Completed, DeviceResult());
    // The device is released here on success and in run on failure, so it is freed in both cases.
    m_pHolder->release();
}

void VYRBatchJob::uploadPrograms(IReporter& reporter)
{
    Idler::sleep(StepPauseMs);
    reporter.state(State::Programs, DeviceResult());
    reporter.phase(QStringLiteral("Upload Progs"));
    check(m_pInstrument->uploadPrograms(*m_pDocument, reporter));
    // Verification runs only when m_verify is set, after a successful upload.
    if (m_verify) {
        reporter.phase(QStringLiteral("Verify Progs"));
        check(VYRProgramVerifier::verify(*m_pInstrument, *m_pDocument));
    }
}

void VYRBatchJob::uploadUserInterface(IReporter& reporter)
{
    Idler::sleep(StepPauseMs);
    reporter.state(State::UserInterface, DeviceResult());
    reporter.phase(QStringLiteral("Upload GUI"));
    // When m_checkStyle is set, a style that did not load stops the job before any UI upload, with
    // styleProblem's advice as the message.
    if (m_checkStyle) {
        const QPair<int, int> key = m_pInstrument->productKey();
        const QString problem = styleProblem(*m_pDocument, DeviceDescriptor(key.first, key.second),
                                             m_pInstrument->firmwareVersion().majorVersion);
        if (!problem.isEmpty())
            throw DeviceResult(problem);
    }
    check(m_pInstrument->uploadUserInterface(*m_pDocument, &reporter));
}

QString VYRBatchJob::styleProblem(const VYRDocument& document, const DeviceDescriptor& descriptor,
                                  int firmwareMajor)
{
    const FirmwareVersion version(firmwareMajor, 0);
    const VYRStyling& styling = document.getStyling(descriptor, version);
    // A loaded styling means no problem. Otherwise the cause is picked in order: no folder chosen,
    // no style file in the folder, or a file that did not load.
    if (styling.isLoaded())
        return QString();
    const VYRModel* pModel = VYRModelTable::find(descriptor);
    // An unknown descriptor is named "?" in the messages.
    const QString model = pModel ? pModel->name : QStringLiteral("?");
    const QString folder = styling.getValue(VYRStyling::StyleFolder).toString();
    // A folder name of only spaces counts as not chosen.
    if (folder.trimmed().isEmpty())
        return tr("No style folder is chosen for %1 firmware %2: choose one on the \"%1\" tab with "
                  "\"Major firmware version\" %2, then start again.")
            .arg(model)
            .arg(firmwareMajor);
    const QString file = styling.getFilePath(VYRStyling::getStyleFileName(descriptor, version));
    if (!QFileInfo::exists(file))
        return tr("The style folder \"%1\" of %2 firmware %3 holds no style file \"%4\": choose another "
                  "folder or save the style there on the \"%2\" tab.")
            .arg(QDir::toNativeSeparators(folder), model)
            .arg(firmwareMajor)
            .arg(VYRStyling::getStyleFileName(descriptor, version));
    return tr("The style file \"%1\" of %2 firmware %3 is unreadable or invalid (%4): save the style "
              "again on the \"%2\" tab or choose another folder.")
        .arg(QDir::toNativeSeparators(file), model)
        .arg(firmwareMajor)
        .arg(styling.getStatusText());
}

void VYRBatchJob::check(const DeviceResult& result)
{
    // Throwing lets run's single catch end the job at the first failing step.
    if (!result.isOk())
        throw result;
}

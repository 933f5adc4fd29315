/*
 * Moves programs between the document and the device the panel holds. runTransfer is the common
 * path: it holds the device, marks the panel as transferring, runs the given step under a progress
 * dialog inside DeviceHolder::guarded and logs the outcome. The buttons go off while a transfer
 * runs, and restoreTransferButtons turns them back on only if the panel still has a device. A
 * download reads into a scratch document, makes its names writable, then adds only the programs
 * whose names the list lacks.
 */
#include "gui/VYRTransferBox.h"

#include "device/DeviceHolder.h"
#include "device/DeviceResult.h"
#include "gui/VYRBatchGuard.h"
#include "gui/VYRDevicePanel.h"
#include "gui/VYRIconButton.h"
#include "gui/VYRMessageBox.h"
#include "gui/VYRProgressDialog.h"
#include "programs/VYRDocument.h"
#include "programs/VYRProgramListFormat.h"
#include "vyr/VYRDevice.h"

#include <QCheckBox>
#include <QVBoxLayout>

VYRTransferBox::VYRTransferBox(QWidget* parent, VYRDocument* document, VYRDevicePanel* devices)
    : QGroupBox(tr("Upload/Download"), parent)
    , m_pDocument(document)
    , m_pDevices(devices)
{
    Q_ASSERT(m_pDocument && m_pDevices);
    m_pUploadButton =
        VYRIconButton::create(this, QStringLiteral(":/commit.png"), tr("to device"), tr("Upload programs."),
                              this, &VYRTransferBox::onConfigureClicked);
    m_pDownloadButton =
        VYRIconButton::create(this, QStringLiteral(":/import.png"), tr("from device"),
                              tr("Download programs."), this, &VYRTransferBox::onDownloadClicked);
    m_pVerifyDownload = new QCheckBox(tr("Read twice"), this);
    m_pVerifyDownload->setToolTip(tr("Download: read the program table twice and compare the reads."));
    // Off until the panel reports a connection.
    setTransferEnabled(false);
    // Stacked: side by side they would widen the column beside the table.
    auto* pButtons = new QVBoxLayout(this);
    pButtons->addWidget(m_pUploadButton);
    pButtons->addWidget(m_pDownloadButton);
    pButtons->addWidget(m_pVerifyDownload);
    connect(m_pDevices, &VYRDevicePanel::deviceConnected, this, [this] { setTransferEnabled(true); });
    connect(m_pDevices, &VYRDevicePanel::deviceDisconnected, this, [this] { setTransferEnabled(false); });
}

void VYRTransferBox::setTransferEnabled(bool enabled)
{
    m_pUploadButton->setEnabled(enabled);
    m_pDownloadButton->setEnabled(enabled);
}

void VYRTransferBox::restoreTransferButtons()
{
    // A device lost during the transfer leaves both buttons disabled.
    setTransferEnabled(m_pDevices->device() != nullptr);
}

DeviceResult VYRTransferBox::runTransfer(const Transfer& transfer)
{
    // Held here as well: the device must outlive the transfer whatever happens meanwhile.
    const std::shared_ptr<VYRDevice> pDevice = m_pDevices->device();
    if (!pDevice)
        return VYRDevice::notConnected();
    // Set before the dialog opens and cleared only after the inner scope has destroyed it, so the
    // panel sees the whole transfer as busy.
    m_pDevices->setTransferring(true);
    DeviceResult result;
    {
        VYRProgressDialog progress(this);
        // The step's own result comes back, or a failure thrown inside it becomes the result.
        result = DeviceHolder::guarded([&] { return transfer(*pDevice, progress); });
    }
    m_pDevices->setTransferring(false);
    // Into the support log, which takes over the program's messages.
    qInfo("transfer with %s: %s", qPrintable(pDevice->serialNumber().fullText()),
          qPrintable(result.isOk() ? QStringLiteral("done") : result.message()));
    return result;
}

void VYRTransferBox::onConfigureClicked()
{
    // Disabled at once, so a second click cannot start another upload while the question is open.
    setTransferEnabled(false);
    if (m_pDocument->getProgramCount() == 0) {
        showEmptyList(this);
        restoreTransferButtons();
        return;
    }
    const std::shared_ptr<VYRDevice> pDevice = m_pDevices->device();
    // The question is asked only when a device exists. Without one, runTransfer returns the
    // not-connected result and the failure message shows.
    if (pDevice && !VYRMessageBox::question(this, tr("Upload programs"),
                                            tr("Write the %1 programs of the list into %2?\nThe programs "
                                               "now on the device are replaced.")
                                                .arg(m_pDocument->getProgramCount())
                                                .arg(pDevice->serialNumber().fullText()))) {
        restoreTransferButtons();
        return;
    }
    QString serial;
    // The serial is taken from the device the transfer actually used, for the status text.
    const DeviceResult result = runTransfer([this, &serial](VYRDevice& device, VYRIProgress& progress) {
        serial = device.serialNumber().fullText();
        return device.uploadPrograms(*m_pDocument, progress);
    });
    if (result.isOk()) {
        emit statusMessage(tr("%1 programs written to %2").arg(m_pDocument->getProgramCount()).arg(serial));
    } else {
        emit statusMessage(QString());
        VYRMessageBox::critical(this, tr("Upload programs"),
                                tr("Upload of programs failed:\n") + result.message());
    }
    restoreTransferButtons();
}

void VYRTransferBox::showEmptyList(QWidget* parent)
{
    VYRMessageBox::critical(parent, tr("No programs"),
                            tr("No programs were selected.\nPlease, use at least one program.") +
                                QStringLiteral("\n\n") +
                                tr("The program list is empty: load one with \"Extended list\", \"Standard "
                                   "list\" or \"Import list\", or create a program with \"Add\"."));
}

void VYRTransferBox::onDownloadClicked()
{
    // The downloaded programs go into the document.
    if (VYRBatchGuard::refuse(this, tr("Downloading programs")))
        return;
    setTransferEnabled(false);
    // The device is read into a separate document, so the list itself changes only through
    // takeDownloaded.
    VYRDocument scratch;
    QString serial;
    // Read when the button is clicked; changing the box during the download does not affect it.
    const bool verify = m_pVerifyDownload->isChecked();
    const DeviceResult result =
        runTransfer([&scratch, &serial, verify](VYRDevice& device, VYRIProgress& progress) {
            serial = device.serialNumber().fullText();
            return device.downloadPrograms(scratch, progress, verify);
        });
    // Only a table an interrupted upload left incomplete fails with programs read: the
    // programs read whole are taken as well.
    const QList<QPair<QString, QString>> renamed = takeDownloaded(scratch);
    if (!result.isOk()) {
        emit statusMessage(QString());
        QString text = tr("Downloading of programs failed:\n") + result.message();
        // The count comes from the scratch document, so it includes programs that were read but
        // not added because the list already held their names.
        if (scratch.getProgramCount() > 0)
            text += tr("\n%1 programs that could be read were added.").arg(scratch.getProgramCount());
        VYRMessageBox::critical(this, tr("Download programs"), text);
    } else {
        emit statusMessage(tr("%1 programs read from %2").arg(scratch.getProgramCount()).arg(serial));
    }
    // Emitted even after a failure, because programs read before it may have been added; the tab
    // then refreshes the table and marks the list unsaved.
    emit programsChanged();
    restoreTransferButtons();
    // The renames are reported after the outcome message and after the buttons are restored.
    reportRenamed(renamed);
}

QList<QPair<QString, QString>> VYRTransferBox::takeDownloaded(VYRDocument& scratch)
{
    // Names are made writable in the scratch document first, so the comparison below uses the
    // changed names.
    const QList<QPair<QString, QString>> renamed = scratch.makeNamesWritable();
    // Programs already in the table are kept.
    for (const QString& name : scratch.getProgramNames()) {
        // On a name clash the list's own program wins: a downloaded "A" is dropped when the list
        // already has "A".
        if (!m_pDocument->containsProgram(name))
            m_pDocument->addProgram(scratch.getProgram(name));
    }
    return renamed;
}

void VYRTransferBox::reportRenamed(const QList<QPair<QString, QString>>& renamed)
{
    if (renamed.isEmpty())
        return;
    QString lines;
    for (const auto& change : renamed)
        lines += QStringLiteral("\n\"%1\" -> \"%2\"")
                     .arg(VYRProgramListFormat::printableName(change.first),
                          VYRProgramListFormat::printableName(change.second));
    VYRMessageBox::information(
        this, tr("Download programs"),
        tr("These program names cannot be saved in a list file as they are and were changed:") + lines);
}

#include "gui/VYRTableTab.h"

#include "device/DeviceResult.h"
#include "device/DeviceSerialNumber.h"
#include "gui/VYRAbstractProgramDialog.h"
#include "gui/VYRCombinationProgramDialog.h"
#include "gui/VYRLanguageDialog.h"
#include "gui/VYRMessageBox.h"
#include "gui/VYRProgramCreateDialog.h"
#include "gui/VYRProgressDialog.h"
#include "gui/VYRSimpleProgramDialog.h"
#include "programs/VYRCombinationProgram.h"
#include "programs/VYRDocument.h"
#include "programs/VYRProgramListFormat.h"
#include "programs/VYRSimpleProgram.h"
#include "toolkit/UIFileDialog.h"
#include "vyr/VYRDevice.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QTableWidget>
#include <QTextDocument>
#include <QTextEdit>
#include <QVBoxLayout>

namespace {
const QSize s_iconSize(32, 32);
const QString s_listDialogName = QStringLiteral("progs");
const QString s_serialPrefix = QStringLiteral("ZV");

enum Column { NameColumn = 0, OptionsColumn = 1 };

QString twoDigits(qint64 value)
{
    return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0'));
}

QString informationRow(const QString& title, const QString& value)
{
    return QStringLiteral("<tr><td><b>&nbsp;&nbsp;%1</b></td><td>&nbsp;&nbsp;%2</td></tr>")
        .arg(title, value.toHtmlEscaped());
}
} // namespace

VYRTableTab::VYRTableTab(QWidget* parent, VYRDocument* document, IActionObserver* observer)
    : QWidget(parent)
    , m_pDocument(document)
    , m_pObserver(observer)
{
    Q_ASSERT(m_pDocument);
    // Programs open their own edit dialogs, which live in this library.
    VYRAbstractProgramDialog::installEditDialogFactories();
    buildLayout();
    refreshTable();
    showProgramInfo(0);

    connect(&m_checkTimer, &QTimer::timeout, this, &VYRTableTab::onCheckDevices);
    m_checkTimer.setSingleShot(true);
    m_checkTimer.start(CheckIntervalMs);
}

VYRTableTab::~VYRTableTab()
{
    m_checkTimer.stop();
    m_devices.clear();
    if (m_pDevice && m_pDevice->isConnected())
        m_pDevice->disconnect();
    m_pDevice.reset();
}

// --- layout -------------------------------------------------------------------------------

void VYRTableTab::buildLayout()
{
    auto* pLayout = new QVBoxLayout(this);
    pLayout->setContentsMargins(TabMargin, TabMargin, TabMargin, TabMargin);
    pLayout->addLayout(buildListButtons());
    pLayout->addLayout(buildDeviceRow());
    pLayout->addLayout(buildProgramArea(), 1);
}

QPushButton* VYRTableTab::createButton(const QString& icon, const QString& text, const QString& toolTip,
                                       void (VYRTableTab::*slot)())
{
    auto* pButton = new QPushButton(QIcon(icon), text, this);
    pButton->setIconSize(s_iconSize);
    pButton->setToolTip(toolTip);
    // The buttons act when pressed, not when released.
    connect(pButton, &QPushButton::pressed, this, slot);
    return pButton;
}

QLayout* VYRTableTab::buildListButtons()
{
    m_listButtons = {
        createButton(QStringLiteral(":/settings.png"), tr("Options"), QString(),
                     &VYRTableTab::onChangeSettingsClicked),
        createButton(QStringLiteral(":/broom.png"), tr("Clear list"), tr("Clear table."),
                     &VYRTableTab::onClearClicked),
        createButton(QStringLiteral(":/openbuiltin.png"), tr("Extended list"),
                     tr("Load extended list of treatments."), &VYRTableTab::onOpenExtendedClicked),
        createButton(QStringLiteral(":/openbuiltin.png"), tr("Standard list"),
                     tr("Load standard list of treatments."), &VYRTableTab::onOpenBasicClicked),
        createButton(QStringLiteral(":/open.png"), tr("Import list"),
                     tr("Load frequency table from an external file."), &VYRTableTab::onOpenExternalClicked),
        createButton(QStringLiteral(":/save.png"), tr("Save to file"),
                     tr("Save frequency table to an external file."), &VYRTableTab::onSaveExternalClicked),
    };
    // Two rows of three: in one row the six buttons alone would make the window wider than
    // its 850 pixels (in German by far).
    auto* pRows = new QGridLayout;
    for (int i = 0; i < m_listButtons.size(); ++i)
        pRows->addWidget(m_listButtons.at(i), i / ListButtonsPerRow, i % ListButtonsPerRow);
    pRows->setColumnStretch(ListButtonsPerRow, 1);
    return pRows;
}

QLayout* VYRTableTab::buildDeviceRow()
{
    m_pStatusLabel = new QLabel(tr("No devices available"), this);
    m_pConnectButton = new QPushButton(tr("Connect"), this);
    m_pConnectButton->setEnabled(false);
    connect(m_pConnectButton, &QPushButton::pressed, this, &VYRTableTab::onConnectClicked);
    m_pInformationLabel = new QLabel(this);
    m_pInformationLabel->setTextFormat(Qt::RichText);

    auto* pRow = new QHBoxLayout;
    pRow->addWidget(m_pStatusLabel);
    pRow->addWidget(m_pConnectButton);
    pRow->addStretch();
    auto* pColumn = new QVBoxLayout;
    pColumn->addLayout(pRow);
    pColumn->addSpacing(5);
    pColumn->addWidget(m_pInformationLabel);
    return pColumn;
}

QLayout* VYRTableTab::buildProgramArea()
{
    m_pTable = new QTableWidget(0, 2, this);
    m_pTable->setColumnWidth(NameColumn, 400);
    m_pTable->setMinimumWidth(630);
    m_pTable->setSelectionMode(QAbstractItemView::NoSelection);
    m_pTable->setShowGrid(false);
    m_pTable->setFocusPolicy(Qt::NoFocus);
    m_pTable->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_pTable->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_pTable->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    connect(m_pTable, &QTableWidget::itemClicked, this, &VYRTableTab::onItemClicked);

    auto* pInfoBox = new QGroupBox(tr("Program info"), this);
    m_pInformationPane = new QTextEdit(pInfoBox);
    m_pInformationPane->setReadOnly(true);
    m_pInformationPane->setAcceptRichText(false);
    m_pInformationPane->setTabStopDistance(100);
    // It scrolls: the buttons below it get the height first.
    m_pInformationPane->setMinimumHeight(InformationMinimumHeight);
    (new QVBoxLayout(pInfoBox))->addWidget(m_pInformationPane);

    auto* pProgramBox = new QGroupBox(tr("Custom treatments"), this);
    m_pAddButton =
        createButton(QStringLiteral(":/add.png"), tr("Add"), QString(), &VYRTableTab::onAddProgramClicked);
    m_pEditButton =
        createButton(QStringLiteral(":/edit.png"), tr("Edit"), QString(), &VYRTableTab::onEditProgramClicked);
    m_pDeleteButton = createButton(QStringLiteral(":/delete.png"), tr("Delete"), QString(),
                                   &VYRTableTab::onRemoveProgramClicked);
    m_pEditButton->setEnabled(false);
    m_pDeleteButton->setEnabled(false);
    // In two rows: the column beside the table stays narrow enough for the window.
    auto* pProgramButtons = new QGridLayout(pProgramBox);
    pProgramButtons->setContentsMargins(TabMargin, TabMargin, TabMargin, TabMargin);
    pProgramButtons->setHorizontalSpacing(ProgramButtonSpacing);
    pProgramButtons->addWidget(m_pAddButton, 0, 0);
    pProgramButtons->addWidget(m_pEditButton, 0, 1);
    pProgramButtons->addWidget(m_pDeleteButton, 1, 0, 1, 2);

    auto* pTransferBox = new QGroupBox(tr("Upload/Download"), this);
    m_pUploadButton = createButton(QStringLiteral(":/commit.png"), tr("to device"), tr("Upload programs."),
                                   &VYRTableTab::onConfigureClicked);
    m_pDownloadButton = createButton(QStringLiteral(":/import.png"), tr("from device"),
                                     tr("Download programs."), &VYRTableTab::onDownloadClicked);
    setTransferEnabled(false);
    auto* pTransferButtons = new QVBoxLayout(pTransferBox);
    pTransferButtons->addWidget(m_pUploadButton);
    pTransferButtons->addWidget(m_pDownloadButton);

    auto* pRight = new QVBoxLayout;
    pRight->addWidget(pInfoBox, 1);
    pRight->addWidget(pProgramBox);
    pRight->addWidget(pTransferBox);

    auto* pArea = new QHBoxLayout;
    pArea->addWidget(m_pTable, 1);
    pArea->addLayout(pRight);
    return pArea;
}

// --- table and information pane ----------------------------------------------------------

QString VYRTableTab::formatDuration(qint32 seconds)
{
    const qint64 total = seconds;
    return QStringLiteral("%1:%2:%3")
        .arg(total / 3600)
        .arg(twoDigits(total / 60 % 60), twoDigits(total % 60));
}

QString VYRTableTab::optionsText(qint32 flags)
{
    QString text;
    text += (flags & VYRIProgram::Bipolar) ? QLatin1Char('B') : QLatin1Char('-');
    text += (flags & VYRIProgram::Modulated) ? QLatin1Char('M') : QLatin1Char('-');
    text += (flags & VYRIProgram::Dwell) ? QLatin1Char('D') : QLatin1Char('-');
    return text;
}

QString VYRTableTab::toolTipText(const VYRIProgram& program)
{
    const QLocale locale;
    QString text = program.getName();
    for (const VYRIProgram::Entry& entry : program.getEntries()) {
        text += QStringLiteral("\n%1 Hz, %2:%3")
                    .arg(locale.toString(entry.frequency, 'f', 2))
                    .arg(entry.duration / 60)
                    .arg(twoDigits(entry.duration % 60));
    }
    return plainToolTip(text);
}

// Tool tips render text that looks like markup as rich text; a program name from a file must
// show as written, so such a text is turned into escaped rich text.
QString VYRTableTab::plainToolTip(const QString& text)
{
    return Qt::mightBeRichText(text) ? Qt::convertFromPlainText(text, Qt::WhiteSpacePre) : text;
}

void VYRTableTab::refreshTable()
{
    m_pTable->setUpdatesEnabled(false);
    m_pTable->blockSignals(true);
    const QStringList names = m_pDocument->getProgramNames();
    if (m_pTable->rowCount() < names.size())
        m_pTable->setRowCount(names.size());
    for (int row = 0; row < names.size(); ++row) {
        const std::shared_ptr<VYRIProgram> pProgram = m_pDocument->getProgram(names.at(row));
        QTableWidgetItem* pName = m_pTable->item(row, NameColumn);
        if (!pName) {
            pName = new QTableWidgetItem;
            m_pTable->setItem(row, NameColumn, pName);
        }
        QTableWidgetItem* pOptions = m_pTable->item(row, OptionsColumn);
        if (!pOptions) {
            pOptions = new QTableWidgetItem;
            m_pTable->setItem(row, OptionsColumn, pOptions);
        }
        pName->setText(names.at(row));
        pName->setToolTip(toolTipText(*pProgram));
        pOptions->setText(optionsText(pProgram->getFlags()));
    }
    m_pTable->setRowCount(names.size());
    m_pTable->setHorizontalHeaderLabels({tr("Name"), tr("Options")});
    m_pTable->blockSignals(false);
    m_pTable->setUpdatesEnabled(true);
}

QString VYRTableTab::programInformation(const VYRIProgram& program) const
{
    const qint32 flags = program.getFlags();
    QStringList lines;
    lines << program.getName() << QString();
    lines << QStringLiteral("Polarity: %1")
                 .arg((flags & VYRIProgram::Bipolar) ? tr("Bipolar") : tr("Unipolar"));
    lines << QStringLiteral("Modulation: %1")
                 .arg((flags & VYRIProgram::Modulated) ? QStringLiteral("5 Hz") : tr("None"));
    lines << tr("Dwell: %1").arg((flags & VYRIProgram::Dwell) ? QStringLiteral("+/-1%") : tr("None"));
    lines << QString();
    for (const VYRIProgram::Entry& entry : program.getEntries())
        lines << QStringLiteral("%1 Hz\t%2")
                     .arg(QString::number(entry.frequency, 'f', 2), formatDuration(entry.duration));
    lines << QString();
    lines << tr("Total duration:\t%1").arg(formatDuration(program.getTotalDuration()));
    return lines.join(QLatin1Char('\n'));
}

void VYRTableTab::paintRow(int row, Qt::GlobalColor colour)
{
    if (QTableWidgetItem* pItem = m_pTable->item(row, NameColumn))
        pItem->setBackground(QBrush(colour, Qt::SolidPattern));
}

void VYRTableTab::clearProgramInfo()
{
    m_currentRow = -1;
    m_pInformationPane->clear();
    // Nothing to edit or delete without a current row.
    m_pEditButton->setEnabled(false);
    m_pDeleteButton->setEnabled(false);
}

void VYRTableTab::showProgramInfo(int row)
{
    const int rowCount = m_pTable->rowCount();
    if (rowCount == 0) {
        clearProgramInfo();
        return;
    }
    const bool previousValid = m_currentRow >= 0 && m_currentRow < rowCount;
    if (row < 0 || row >= rowCount) {
        if (previousValid)
            paintRow(m_currentRow, Qt::white);
        clearProgramInfo();
        return;
    }
    m_pEditButton->setEnabled(true);
    m_pDeleteButton->setEnabled(true);
    if (row != m_currentRow) {
        if (previousValid)
            paintRow(m_currentRow, Qt::white);
        paintRow(row, Qt::lightGray);
        m_pTable->scrollToItem(m_pTable->item(row, NameColumn));
    }
    const QString name = m_pTable->item(row, NameColumn)->text();
    if (m_pDocument->containsProgram(name))
        m_pInformationPane->setPlainText(programInformation(*m_pDocument->getProgram(name)));
    else
        m_pInformationPane->clear();
    m_currentRow = row;
}

void VYRTableTab::onItemClicked(QTableWidgetItem* pItem)
{
    showProgramInfo(pItem && pItem->tableWidget() ? pItem->row() : -1);
}

void VYRTableTab::selectProgram(const QString& name)
{
    for (int row = 0; row < m_pTable->rowCount(); ++row) {
        const QTableWidgetItem* pItem = m_pTable->item(row, NameColumn);
        if (pItem && pItem->text() == name) {
            showProgramInfo(row);
            return;
        }
    }
}

QString VYRTableTab::currentProgramName() const
{
    if (m_currentRow < 0 || m_currentRow >= m_pTable->rowCount())
        return QString();
    const QTableWidgetItem* pItem = m_pTable->item(m_currentRow, NameColumn);
    return pItem ? pItem->text() : QString();
}

// --- lists ----------------------------------------------------------------------------------

void VYRTableTab::onChangeSettingsClicked()
{
    VYRLanguageDialog::run(this, m_pDocument->getSettings());
}

void VYRTableTab::onClearClicked()
{
    m_pDocument->clearPrograms();
    refreshTable();
    showProgramInfo(0);
}

void VYRTableTab::loadList(const std::function<bool(VYRDocument& scratch, QString& errors)>& read,
                           bool replace)
{
    VYRDocument scratch;
    QString errors;
    if (!read(scratch, errors)) {
        VYRMessageBox::critical(this, tr("Load error"), errors);
        return;
    }
    if (replace)
        m_pDocument->clearPrograms();
    m_pDocument->mergePrograms(scratch);
    refreshTable();
    showProgramInfo(0);
}

void VYRTableTab::loadResourceList(const QString& resource)
{
    loadList(
        [&resource](VYRDocument& scratch, QString& errors) { return scratch.loadListFile(resource, errors); },
        true);
}

void VYRTableTab::onOpenExtendedClicked()
{
    loadResourceList(QStringLiteral(":/extendedlist.txt"));
}

void VYRTableTab::onOpenBasicClicked()
{
    loadResourceList(QStringLiteral(":/basiclist.txt"));
}

void VYRTableTab::loadExternalList(bool replace)
{
    const QString fileName =
        UIFileDialog::getOpenFileName(this, s_listDialogName, tr("Load frequency table"), QString());
    if (fileName.isEmpty())
        return;
    loadList(
        [&fileName](VYRDocument& scratch, QString& errors) { return scratch.loadListFile(fileName, errors); },
        replace);
}

void VYRTableTab::onOpenExternalClicked()
{
    loadExternalList(true);
}

void VYRTableTab::onOpenAddExternalClicked()
{
    loadExternalList(false);
}

void VYRTableTab::onSaveExternalClicked()
{
    const QString fileName =
        UIFileDialog::getSaveFileName(this, s_listDialogName, tr("Save frequency table"), QString());
    if (fileName.isEmpty())
        return;
    QString errors;
    if (!m_pDocument->saveListFile(fileName, errors))
        VYRMessageBox::critical(this, tr("Save frequency table"), errors);
}

// --- programs -------------------------------------------------------------------------------

std::shared_ptr<VYRIProgram> VYRTableTab::runCreateDialogs()
{
    VYRProgramCreateDialog createDialog(this);
    if (createDialog.exec() != QDialog::Accepted)
        return nullptr;
    std::shared_ptr<VYRIProgram> pProgram;
    std::unique_ptr<QDialog> pDialog;
    if (createDialog.getData().programType() == VYRProgramCreateData::Combination) {
        auto pCombination = std::make_shared<VYRCombinationProgram>(tr("My program"));
        const QStringList candidates = VYRCombinationProgramDialog::memberCandidates(*m_pDocument);
        if (!candidates.isEmpty())
            pCombination->addPart(m_pDocument->getProgram(candidates.first()));
        pDialog = std::make_unique<VYRCombinationProgramDialog>(this, m_pDocument, pCombination,
                                                                VYRAbstractProgramDialog::CreateMode);
        pProgram = pCombination;
    } else {
        auto pSimple = std::make_shared<VYRSimpleProgram>(tr("My program"));
        pSimple->addEntry(100.0, 180);
        pDialog = std::make_unique<VYRSimpleProgramDialog>(this, m_pDocument, pSimple,
                                                           VYRAbstractProgramDialog::CreateMode);
        pProgram = pSimple;
    }
    return pDialog->exec() == QDialog::Accepted ? pProgram : nullptr;
}

void VYRTableTab::onAddProgramClicked()
{
    const std::shared_ptr<VYRIProgram> pProgram = runCreateDialogs();
    if (!pProgram)
        return;
    m_pDocument->addProgram(pProgram);
    refreshTable();
    selectProgram(pProgram->getName());
}

void VYRTableTab::onEditProgramClicked()
{
    const QString name = currentProgramName();
    if (name.isEmpty() || !m_pDocument->containsProgram(name))
        return;
    const std::shared_ptr<VYRIProgram> pProgram = m_pDocument->getProgram(name);
    // Out of the document while edited, so that keeping the name is no duplicate.
    m_pDocument->removeProgram(name);
    std::unique_ptr<QDialog> pDialog(pProgram->createEditDialog(this, m_pDocument, pProgram));
    const bool accepted = pDialog && pDialog->exec() == QDialog::Accepted;
    pDialog.reset();
    m_pDocument->addProgram(pProgram);
    if (accepted) {
        refreshTable();
        selectProgram(pProgram->getName());
    }
}

void VYRTableTab::onRemoveProgramClicked()
{
    const int row = m_currentRow;
    const QString name = currentProgramName();
    if (name.isEmpty())
        return;
    if (m_pDocument->containsProgram(name))
        m_pDocument->removeProgram(name);
    m_pTable->removeRow(row);
    m_currentRow = -1;
    showProgramInfo(row < m_pTable->rowCount() ? row : m_pTable->rowCount() - 1);
}

// --- devices --------------------------------------------------------------------------------

void VYRTableTab::updateDeviceStatus()
{
    if (m_devices.isEmpty()) {
        m_pStatusLabel->setText(tr("No devices available"));
        m_pConnectButton->setEnabled(false);
        return;
    }
    m_pConnectButton->setEnabled(true);
    m_pStatusLabel->setText(m_pDevice ? tr("Device connected") : tr("Devices available"));
}

USBDeviceList::DeviceList VYRTableTab::findDevices() const
{
    USBDeviceList::DeviceList accepted;
    for (const std::shared_ptr<Device>& pDevice : USBDeviceList::enumerate(true)) {
        const QString serial = pDevice->serialNumber();
        if (serial.startsWith(s_serialPrefix, Qt::CaseSensitive) &&
            m_traits.classify(DeviceSerialNumber(serial)) == DeviceITraits::Supported)
            accepted.append(pDevice);
    }
    return accepted;
}

bool VYRTableTab::differsFromHeld(const USBDeviceList::DeviceList& devices) const
{
    if (devices.size() != m_devices.size())
        return true;
    for (const std::shared_ptr<Device>& pDevice : devices) {
        const bool held =
            std::any_of(m_devices.cbegin(), m_devices.cend(),
                        [&pDevice](const std::shared_ptr<Device>& p) { return *p == *pDevice; });
        if (!held)
            return true;
    }
    return false;
}

void VYRTableTab::onCheckDevices()
{
    if (!m_transferring) {
        bool enumerate = true;
        if (m_pDevice) {
            m_pDevice->testLink();
            if (m_pDevice->isConnected()) {
                // The bus is not enumerated while connected.
                enumerate = false;
            } else {
                if (m_pObserver)
                    m_pObserver->deviceDisconnected();
                dropDevice();
                updateDeviceStatus();
            }
        }
        if (enumerate) {
            const USBDeviceList::DeviceList devices = findDevices();
            if (differsFromHeld(devices)) {
                m_devices = devices;
                updateDeviceStatus();
            }
        }
    }
    m_checkTimer.start(CheckIntervalMs);
}

void VYRTableTab::onConnectClicked()
{
    if (m_pDevice)
        disconnectDevice();
    else if (!m_devices.isEmpty())
        connectDevice();
}

void VYRTableTab::disconnectDevice()
{
    m_pDevice->disconnect();
    if (m_pObserver)
        m_pObserver->deviceDisconnected();
    dropDevice();
    updateDeviceStatus();
}

void VYRTableTab::connectDevice()
{
    auto pDevice = std::make_shared<VYRDevice>();
    m_pDevice = pDevice;
    try {
        pDevice->connect(m_devices.first(), 0);
        pDevice->connectionStep();
    } catch (const DeviceResult& result) {
        // A failing connection step leaves the device open: close it again.
        if (pDevice->isConnected())
            pDevice->disconnect();
        m_pDevice.reset();
        VYRMessageBox::critical(this, QStringLiteral("Error connecting"), result.message());
        return;
    }
    if (m_pObserver)
        m_pObserver->deviceConnected(pDevice);
    showDeviceInformation();
    m_pConnectButton->setText(QStringLiteral("Disconnect"));
    setTransferEnabled(true);
    updateDeviceStatus();
}

void VYRTableTab::showDeviceInformation()
{
    const FirmwareVersion firmware = m_pDevice->firmwareVersion();
    const QDate date = m_pDevice->manufactureDate();
    QString text = QStringLiteral("<table width=0>");
    text += informationRow(QStringLiteral("Serial number"), m_pDevice->serialNumber().fullText());
    text += informationRow(QStringLiteral("Firmware version"),
                           QStringLiteral("%1.%2").arg(firmware.majorVersion).arg(firmware.minorVersion));
    text += informationRow(QStringLiteral("Firmware date"),
                           QStringLiteral("%1/%2/%3").arg(date.day()).arg(date.month()).arg(date.year()));
    text += QStringLiteral("</table>");
    m_pInformationLabel->setText(text);
}

void VYRTableTab::dropDevice()
{
    m_pDevice.reset();
    m_pInformationLabel->clear();
    m_pConnectButton->setText(tr("Connect"));
    setTransferEnabled(false);
}

void VYRTableTab::setTransferEnabled(bool enabled)
{
    m_pUploadButton->setEnabled(enabled);
    m_pDownloadButton->setEnabled(enabled);
}

void VYRTableTab::restoreTransferButtons()
{
    setTransferEnabled(m_pDevice != nullptr);
}

DeviceResult VYRTableTab::runTransfer(const Transfer& transfer)
{
    // Held here as well: the device must outlive the transfer whatever happens meanwhile.
    const std::shared_ptr<VYRDevice> pDevice = m_pDevice;
    if (!pDevice)
        return DeviceResult(QStringLiteral("Device is not connected"));
    m_transferring = true;
    DeviceResult result;
    {
        VYRProgressDialog progress(this);
        try {
            result = transfer(*pDevice, progress);
        } catch (const DeviceResult& thrown) {
            result = thrown;
        }
    }
    m_transferring = false;
    return result;
}

void VYRTableTab::onConfigureClicked()
{
    setTransferEnabled(false);
    if (m_pDocument->getProgramCount() == 0) {
        VYRMessageBox::critical(this, tr("No programs"),
                                tr("No programs were selected.\nPlease, use at least one program."));
        restoreTransferButtons();
        return;
    }
    const DeviceResult result = runTransfer([this](VYRDevice& device, VYRIProgress& progress) {
        return device.uploadPrograms(*m_pDocument, progress);
    });
    if (!result.isOk())
        VYRMessageBox::critical(this, tr("Upload programs"),
                                tr("Upload of programs failed:\n") + result.message());
    restoreTransferButtons();
}

void VYRTableTab::onDownloadClicked()
{
    setTransferEnabled(false);
    VYRDocument scratch;
    const DeviceResult result = runTransfer([&scratch](VYRDevice& device, VYRIProgress& progress) {
        return device.downloadPrograms(scratch, progress);
    });
    QList<QPair<QString, QString>> renamed;
    if (!result.isOk()) {
        VYRMessageBox::critical(this, tr("Download programs"),
                                tr("Downloading of programs failed:\n") + result.message());
    } else {
        renamed = scratch.makeNamesWritable();
        // Programs already in the table are kept.
        for (const QString& name : scratch.getProgramNames()) {
            if (!m_pDocument->containsProgram(name))
                m_pDocument->addProgram(scratch.getProgram(name));
        }
    }
    refreshTable();
    showProgramInfo(0);
    restoreTransferButtons();
    reportRenamed(renamed);
}

void VYRTableTab::reportRenamed(const QList<QPair<QString, QString>>& renamed)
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

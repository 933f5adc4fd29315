/*
 * Holds one model's pages, one per firmware major version, and uploads a page's styling into a
 * connected device of that model. Nothing is built up front: every accessor and the show event
 * call buildFrame first, and configurationWidget creates a page's widget on first request. The
 * combo box and the stack are filled in the same m_versions order, so showMajor turns a major into
 * a page index through the combo. A connected device is kept in m_pDevice; it locks the version
 * choice and is passed to each widget, including widgets built later.
 */
#include "gui/VYRUiTab.h"

#include "device/DeviceHolder.h"
#include "gui/VYRMessageBox.h"
#include "gui/VYRProgressDialog.h"
#include "gui/VYRUIConfigurationWidget.h"
#include "gui/VYRUiUploadProgress.h"
#include "programs/VYRDocument.h"
#include "styling/VYRModelTable.h"
#include "toolkit/UIWidgetFor.h"
#include "vyr/VYRDevice.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

VYRUiTab::VYRUiTab(QWidget* parent, VYRDocument* document, std::shared_ptr<VYRApplicationRegistry> registry,
                   const DeviceDescriptor& descriptor, const QList<FirmwareVersion>& versions)
    : QWidget(parent)
    , m_pDocument(document)
    , m_pRegistry(std::move(registry))
    , m_descriptor(descriptor)
    , m_versions(versions)
{
    // The frame fills the tab as if it were the tab itself.
    auto* pLayout = new QVBoxLayout(this);
    pLayout->setContentsMargins(0, 0, 0, 0);
}

void VYRUiTab::buildFrame()
{
    if (m_pFrame)
        return;
    // m_pFrame is set before anything else, so the nested buildFrame calls made from here (through
    // currentMajor and configurationWidget) return at once.
    m_pFrame = new QWidget(this);
    m_pConfigureButton = new QPushButton(QIcon(QStringLiteral(":/commit.png")), QString(), m_pFrame);
    m_pConfigureButton->setToolTip(tr("Configure interfaces."));
    m_pConfigureButton->setEnabled(false);
    auto* pButtonRow = new QHBoxLayout;
    pButtonRow->addStretch();
    pButtonRow->addWidget(m_pConfigureButton);

    m_pVersionCombo = new UIWidgetFor<QComboBox>(m_pFrame);
    m_pStack = new QStackedWidget(m_pFrame);
    for (const FirmwareVersion& version : qAsConst(m_versions)) {
        // The item's text and its data are both the major, e.g. "3" with data 3; currentMajor
        // reads the data, not the index.
        m_pVersionCombo->addItem(QString::number(version.majorVersion), version.majorVersion);
        // Pages scroll, so the window keeps its size on small screens.
        auto* pPage = new QScrollArea(m_pStack);
        pPage->setWidgetResizable(true);
        pPage->setFrameShape(QFrame::NoFrame);
        // A page stays empty until configurationWidget puts a widget into it.
        m_pages.insert(version.majorVersion, pPage);
        m_pStack->addWidget(pPage);
    }
    // Starts on the last version in m_versions, e.g. majors [2, 3] start on 3.
    m_pVersionCombo->setCurrentIndex(m_pVersionCombo->count() - 1);
    m_pVersionCombo->connectSignal(this, SLOT(onFirmwareVersionChanged()), UIIUserInput::Edited);
    auto* pForm = new QFormLayout;
    pForm->addRow(tr("Major firmware version"), m_pVersionCombo);

    // Says why the tab shows another generation than before, when a device chose it.
    m_pDeviceNote = new QLabel(m_pFrame);
    m_pDeviceNote->setTextFormat(Qt::PlainText);
    m_pDeviceNote->setWordWrap(true);
    m_pDeviceNote->setStyleSheet(QStringLiteral("QLabel { background: #fff3c0; padding: 4px; }"));
    m_pDeviceNote->hide();

    auto* pColumn = new QVBoxLayout(m_pFrame);
    pColumn->addLayout(pButtonRow);
    pColumn->addWidget(m_pDeviceNote);
    pColumn->addLayout(pForm);
    pColumn->addWidget(m_pStack, 1);
    layout()->addWidget(m_pFrame);

    connect(m_pConfigureButton, &QPushButton::pressed, this, &VYRUiTab::onConfigureClicked);
    // A frame built for a shown tab shows now, not at the next layout pass, and takes its size.
    if (isVisible()) {
        m_pFrame->setGeometry(rect());
        m_pFrame->show();
    }
    // Switches the stack to the starting selection; the widget itself is built here only if the
    // tab is visible.
    onFirmwareVersionChanged();
}

QPushButton* VYRUiTab::configureButton()
{
    buildFrame();
    return m_pConfigureButton;
}

QComboBox* VYRUiTab::versionCombo()
{
    buildFrame();
    return m_pVersionCombo;
}

QStackedWidget* VYRUiTab::stack()
{
    buildFrame();
    return m_pStack;
}

QLabel* VYRUiTab::deviceNote()
{
    buildFrame();
    return m_pDeviceNote;
}

VYRUIConfigurationWidget* VYRUiTab::currentConfigurationWidget()
{
    return configurationWidget(currentMajor());
}

// Returns null for a major without a page, and an already built widget as it is, so each major
// gets at most one widget.
VYRUIConfigurationWidget* VYRUiTab::configurationWidget(int major)
{
    buildFrame();
    QScrollArea* pPage = m_pages.value(major);
    if (!pPage || m_widgets.contains(major))
        return m_widgets.value(major);
    auto* pWidget = new VYRUIConfigurationWidget(pPage, m_pDocument, m_pRegistry, m_descriptor,
                                                 FirmwareVersion(major, 0));
    m_widgets.insert(major, pWidget);
    // The page takes ownership of the widget.
    pPage->setWidget(pWidget);
    // A widget built while a device is connected takes the state the others took then.
    if (m_pDevice)
        pWidget->deviceConnected(m_pDevice);
    return pWidget;
}

// Building here, on first display, keeps tabs that are never opened cheap at start-up.
void VYRUiTab::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    buildFrame();
    configurationWidget(currentMajor());
}

int VYRUiTab::currentMajor()
{
    buildFrame();
    // With no combo items the invalid data gives 0.
    return m_pVersionCombo->currentData().toInt();
}

// The pages are in the order of the combo box items.
void VYRUiTab::showMajor(int major)
{
    buildFrame();
    const int index = m_pVersionCombo->findData(major);
    // A major missing from the combo leaves the current page unchanged.
    if (index < 0)
        return;
    // A hidden tab only switches the page; showEvent builds the widget when the tab appears.
    if (isVisible())
        configurationWidget(major);
    m_pStack->setCurrentIndex(index);
}

void VYRUiTab::onFirmwareVersionChanged()
{
    showMajor(currentMajor());
}

bool VYRUiTab::deviceConnected(const std::shared_ptr<VYRDevice>& device)
{
    // A null device or one of another model disables the whole tab and explains why in a tooltip;
    // m_pDevice and the frame are left as they were.
    if (!device ||
        DeviceDescriptor(device->productKey().first, device->productKey().second) != m_descriptor) {
        setEnabled(false);
        setToolTip(lockedText(device));
        return false;
    }
    buildFrame();
    m_pDevice = device;
    m_pConfigureButton->setEnabled(true);
    for (VYRUIConfigurationWidget* pWidget : qAsConst(m_widgets))
        pWidget->deviceConnected(device);
    // The device's own page is the one the tab shows now: it is built for it.
    const int major = device->firmwareVersion().majorVersion;
    // Only a major that has a page is selected. For any other major the selection stays, but the
    // combo is still locked and the note explains why.
    if (configurationWidget(major)) {
        m_pVersionCombo->setCurrentIndex(m_pVersionCombo->findData(major));
        showMajor(major);
    }
    m_pVersionCombo->setEnabled(false);
    showDeviceNote(*device);
    return true;
}

QString VYRUiTab::lockedText(const std::shared_ptr<VYRDevice>& device)
{
    return tr("Locked while the Programs tab holds %1: only the tab of the connected device's model "
              "can be edited. Disconnect it there to edit this model.")
        .arg(device ? device->serialNumber().fullText() : tr("a device"));
}

// A device of a generation whose style is not ready must not leave the operator before a red
// page without a word.
void VYRUiTab::showDeviceNote(const VYRDevice& device)
{
    // There are three outcomes: no page for the major, a page whose style is not loaded, or an
    // empty note that hides the label. configurationWidget builds the page if needed, so
    // isStyleLoaded is read from a loaded styling.
    const FirmwareVersion firmware = device.firmwareVersion();
    const QString serial = device.serialNumber().fullText();
    QString note;
    VYRUIConfigurationWidget* pWidget = configurationWidget(firmware.majorVersion);
    if (!pWidget) {
        note = tr("%1 has firmware %2, for which this tab has no style: its interface cannot be "
                  "configured here.")
                   .arg(serial, firmware.text());
    } else if (!pWidget->isStyleLoaded()) {
        note = tr("%1 has firmware %2, so the tab shows major firmware version %3, whose style folder "
                  "is not chosen or holds no usable style (the folders of other versions are not "
                  "used for it). Choose a folder for version %3 below: the list offers the folders "
                  "used for other versions.")
                   .arg(serial, firmware.text())
                   .arg(firmware.majorVersion);
    }
    m_pDeviceNote->setText(note);
    m_pDeviceNote->setVisible(!note.isEmpty());
}

void VYRUiTab::deviceDisconnected()
{
    setEnabled(true);
    setToolTip(QString());
    m_pDevice.reset();
    // An unbuilt frame is built in the state without a device.
    if (!m_pFrame)
        return;
    m_pDeviceNote->hide();
    m_pConfigureButton->setEnabled(false);
    m_pVersionCombo->setEnabled(true);
    // Each widget is re-enabled directly, because the widget's own deviceConnected disabled every
    // page of another major.
    for (VYRUIConfigurationWidget* pWidget : qAsConst(m_widgets))
        pWidget->setEnabled(true);
}

void VYRUiTab::onConfigureClicked()
{
    // The first configure builds the page it takes the styling from.
    VYRUIConfigurationWidget* pWidget = m_pDevice ? currentConfigurationWidget() : nullptr;
    if (!pWidget)
        return;
    // Rebuilt from the current styling first, so the upload carries exactly what the page shows.
    pWidget->updateApplicationDescriptor();
    const QString serial = m_pDevice->serialNumber().fullText();
    const VYRModel* pModel = VYRModelTable::find(m_descriptor);
    DeviceResult result;
    {
        // The dialog and the progress adapter live only in this block, so the dialog is gone
        // before any message box opens.
        VYRProgressDialog dialog(this);
        VYRUiUploadProgress progress(dialog,
                                     (pModel ? pModel->uiEraseWaitMs : VYRModel().uiEraseWaitMs) / 1000);
        result =
            DeviceHolder::guarded([&] { return m_pDevice->uploadUserInterface(*m_pDocument, &progress); });
    }
    if (!result.isOk()) {
        // A picture the device refused is named with its file beside the device's text.
        const QString picture = pWidget->pictureProblem();
        // The named form is used only when the picture problem begins with the device's text, e.g.
        // the device says "bad size" and the picture problem is "bad size: icon2.bmp".
        const bool named = !picture.isEmpty() && picture.startsWith(result.message());
        VYRMessageBox::critical(this, tr("Config error"), named ? picture : result.message());
        return;
    }
    VYRMessageBox::information(this, tr("Configure interfaces"),
                               tr("The user interface was written into %1 (firmware %2) from the style "
                                  "folder \"%3\".")
                                   .arg(serial, m_pDevice->firmwareVersion().text(), pWidget->styleFolder()));
}

#include "gui/VYRUiTab.h"

#include "device/DeviceHolder.h"
#include "gui/VYRMessageBox.h"
#include "gui/VYRProgressDialog.h"
#include "gui/VYRUIConfigurationWidget.h"
#include "programs/VYRDocument.h"
#include "toolkit/UIWidgetFor.h"
#include "vyr/VYRDevice.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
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
{
    m_pConfigureButton = new QPushButton(QIcon(QStringLiteral(":/commit.png")), QString(), this);
    m_pConfigureButton->setToolTip(tr("Configure interfaces."));
    m_pConfigureButton->setEnabled(false);
    auto* pButtonRow = new QHBoxLayout;
    pButtonRow->addStretch();
    pButtonRow->addWidget(m_pConfigureButton);

    m_pVersionCombo = new UIWidgetFor<QComboBox>(this);
    m_pStack = new QStackedWidget(this);
    for (const FirmwareVersion& version : versions) {
        m_pVersionCombo->addItem(QString::number(version.majorVersion), version.majorVersion);
        // Pages scroll, so the window keeps its size on small screens.
        auto* pPage = new QScrollArea(m_pStack);
        pPage->setWidgetResizable(true);
        pPage->setFrameShape(QFrame::NoFrame);
        m_pages.insert(version.majorVersion, pPage);
        m_pStack->addWidget(pPage);
    }
    m_pVersionCombo->setCurrentIndex(m_pVersionCombo->count() - 1);
    m_pVersionCombo->connectSignal(this, SLOT(onFirmwareVersionChanged()), UIIUserInput::Edited);
    onFirmwareVersionChanged();
    auto* pForm = new QFormLayout;
    pForm->addRow(tr("Major firmware version"), m_pVersionCombo);

    auto* pColumn = new QVBoxLayout(this);
    pColumn->addLayout(pButtonRow);
    pColumn->addLayout(pForm);
    pColumn->addWidget(m_pStack, 1);

    connect(m_pConfigureButton, &QPushButton::pressed, this, &VYRUiTab::onConfigureClicked);
}

QComboBox* VYRUiTab::versionCombo() const
{
    return m_pVersionCombo;
}

VYRUIConfigurationWidget* VYRUiTab::currentConfigurationWidget()
{
    return configurationWidget(currentMajor());
}

VYRUIConfigurationWidget* VYRUiTab::configurationWidget(int major)
{
    QScrollArea* pPage = m_pages.value(major);
    if (!pPage || m_widgets.contains(major))
        return m_widgets.value(major);
    auto* pWidget = new VYRUIConfigurationWidget(pPage, m_pDocument, m_pRegistry, m_descriptor,
                                                 FirmwareVersion(major, 0));
    m_widgets.insert(major, pWidget);
    pPage->setWidget(pWidget);
    // A widget built while a device is connected takes the state the others took then.
    if (m_pDevice)
        pWidget->deviceConnected(m_pDevice);
    return pWidget;
}

void VYRUiTab::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    configurationWidget(currentMajor());
}

int VYRUiTab::currentMajor() const
{
    return m_pVersionCombo->currentData().toInt();
}

// The pages are in the order of the combo box items.
void VYRUiTab::showMajor(int major)
{
    const int index = m_pVersionCombo->findData(major);
    if (index < 0)
        return;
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
    if (!device ||
        DeviceDescriptor(device->productKey().first, device->productKey().second) != m_descriptor) {
        setEnabled(false);
        return false;
    }
    m_pDevice = device;
    m_pConfigureButton->setEnabled(true);
    for (VYRUIConfigurationWidget* pWidget : qAsConst(m_widgets))
        pWidget->deviceConnected(device);
    // The device's own page is the one the tab shows now: it is built for it.
    const int major = device->firmwareVersion().majorVersion;
    if (configurationWidget(major)) {
        m_pVersionCombo->setCurrentIndex(m_pVersionCombo->findData(major));
        showMajor(major);
    }
    m_pVersionCombo->setEnabled(false);
    return true;
}

void VYRUiTab::deviceDisconnected()
{
    setEnabled(true);
    m_pDevice.reset();
    m_pConfigureButton->setEnabled(false);
    m_pVersionCombo->setEnabled(true);
    for (VYRUIConfigurationWidget* pWidget : qAsConst(m_widgets))
        pWidget->setEnabled(true);
}

void VYRUiTab::onConfigureClicked()
{
    // The first configure builds the page it takes the styling from.
    VYRUIConfigurationWidget* pWidget = m_pDevice ? currentConfigurationWidget() : nullptr;
    if (!pWidget)
        return;
    pWidget->updateApplicationDescriptor();
    DeviceResult result;
    {
        VYRProgressDialog progress(this);
        result =
            DeviceHolder::guarded([&] { return m_pDevice->uploadUserInterface(*m_pDocument, &progress); });
    }
    if (!result.isOk())
        VYRMessageBox::critical(this, tr("Config error"), result.message());
}

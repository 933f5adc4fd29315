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
        auto* pWidget = new VYRUIConfigurationWidget(m_pStack, document, registry, descriptor,
                                                     FirmwareVersion(version.majorVersion, 0));
        m_widgets.insert(version.majorVersion, pWidget);
        // Pages scroll, so the window keeps its size on small screens.
        auto* pPage = new QScrollArea(m_pStack);
        pPage->setWidgetResizable(true);
        pPage->setFrameShape(QFrame::NoFrame);
        pPage->setWidget(pWidget);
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

VYRUIConfigurationWidget* VYRUiTab::currentConfigurationWidget() const
{
    return m_widgets.value(currentMajor());
}

int VYRUiTab::currentMajor() const
{
    return m_pVersionCombo->currentData().toInt();
}

// The pages are in the order of the combo box items.
void VYRUiTab::showMajor(int major)
{
    const int index = m_pVersionCombo->findData(major);
    if (index >= 0)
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
    for (auto it = m_widgets.constBegin(); it != m_widgets.constEnd(); ++it) {
        if (!it.value()->deviceConnected(device))
            continue;
        m_pVersionCombo->setCurrentIndex(m_pVersionCombo->findData(it.key()));
        showMajor(it.key());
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
    if (!m_pDevice || !m_widgets.contains(currentMajor()))
        return;
    m_widgets.value(currentMajor())->updateApplicationDescriptor();
    DeviceResult result;
    {
        VYRProgressDialog progress(this);
        result =
            DeviceHolder::guarded([&] { return m_pDevice->uploadUserInterface(*m_pDocument, &progress); });
    }
    if (!result.isOk())
        VYRMessageBox::critical(this, tr("Config error"), result.message());
}

#include "gui/VYRMainWindow.h"

#include "gui/VYRUiTab.h"
#include "styling/VYRSupportedPairs.h"
#include "vyr/VYRApplicationDescriptor.h"
#include "vyr/VYRApplicationRegistry.h"
#include "vyr/VYRApplicationTraits.h"

#include <QCoreApplication>
#include <QIcon>
#include <QLabel>
#include <QStatusBar>
#include <QTabWidget>
#include <QThreadPool>

VYRMainWindow::VYRMainWindow(const QStringList& arguments)
    : m_pApplicationTraits(std::make_shared<VYRApplicationTraits>())
{
    m_pTabs = new QTabWidget(this);
    m_pTableTab = new VYRTableTab(m_pTabs, &m_document, this);
    m_pTabs->addTab(m_pTableTab, tr("Programs"));
    if (isSuperUser(arguments))
        addUiTabs();
    setCentralWidget(m_pTabs);

    m_pStatusLabel = new QLabel(this);
    m_pStatusLabel->setPixmap(QPixmap(QStringLiteral(":/disconnect.png")));
    statusBar()->addPermanentWidget(m_pStatusLabel);

    setWindowIcon(QIcon(QStringLiteral(":/tarvo-programmer.png")));
    resize(850, 600);
    setWindowTitle(QStringLiteral("Tarvo Programmer %1.%2").arg(7).arg(3));
}

VYRMainWindow::~VYRMainWindow() = default;

bool VYRMainWindow::isSuperUser(const QStringList& arguments)
{
    return arguments.contains(QStringLiteral("--super-user"), Qt::CaseSensitive);
}

void VYRMainWindow::addUiTabs()
{
    QList<DeviceDescriptor> models;
    QHash<DeviceDescriptor, QList<FirmwareVersion>> versions;
    // Reading the pictures of every pair is most of the tabs' cost: read them side by side,
    // before the tabs rebuild any descriptor.
    QThreadPool pictureReaders;
    for (const VYRSupportedPair& pair : VYRSupportedPairs::all()) {
        if (!versions.contains(pair.descriptor))
            models << pair.descriptor;
        versions[pair.descriptor] << FirmwareVersion(pair.firmwareMajor, 0);
        pictureReaders.start([pDescriptor = VYRApplicationRegistry::getApplicationDescriptor(
                                  pair.descriptor, FirmwareVersion(pair.firmwareMajor, 0))] {
            pDescriptor->getImageCollection();
        });
    }
    pictureReaders.waitForDone();
    for (const DeviceDescriptor& model : qAsConst(models)) {
        auto* pTab = new VYRUiTab(m_pTabs, &m_document, model, versions.value(model));
        m_pTabs->addTab(pTab, VYRApplicationRegistry::getModelName(model));
        m_uiTabs << pTab;
    }
}

// Each UI tab decides whether the device is of its model; the ones that take it show so.
void VYRMainWindow::deviceConnected(const std::shared_ptr<VYRDevice>& device)
{
    for (VYRUiTab* pTab : qAsConst(m_uiTabs)) {
        if (pTab->deviceConnected(device))
            m_pTabs->setTabIcon(m_pTabs->indexOf(pTab), QIcon(QStringLiteral(":/connect.png")));
    }
}

void VYRMainWindow::deviceDisconnected()
{
    for (VYRUiTab* pTab : qAsConst(m_uiTabs)) {
        pTab->deviceDisconnected();
        m_pTabs->setTabIcon(m_pTabs->indexOf(pTab), QIcon());
    }
}

void VYRMainWindow::closeEvent(QCloseEvent* event)
{
    QMainWindow::closeEvent(event);
}

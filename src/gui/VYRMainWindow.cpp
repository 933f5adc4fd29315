#include "gui/VYRMainWindow.h"

#include "gui/VYRAutoTestTab.h"
#include "gui/VYRBatchTab.h"
#include "gui/VYRLazyTab.h"
#include "gui/VYRManualTestTab.h"
#include "gui/VYRResultsTab.h"
#include "gui/VYRUiTab.h"
#include "styling/VYRModelTable.h"
#include "vyr/VYRApplicationRegistry.h"
#include "vyr/VYRSession.h"

#include <QIcon>
#include <QLabel>
#include <QStatusBar>
#include <QTabBar>
#include <QTabWidget>

VYRMainWindow::VYRMainWindow(bool superUser)
{
    m_document.restoreStylings();
    m_pSession =
        std::make_shared<VYRSession>(std::make_shared<VYRApplicationRegistry>(m_document), superUser);

    m_pTabs = new QTabWidget(this);
    m_pTableTab = new VYRTableTab(m_pTabs, &m_document, this, m_pSession);
    m_pTabs->addTab(m_pTableTab, tr("Programs"));
    if (superUser)
        addSuperUserTabs();
    setCentralWidget(m_pTabs);

    auto* pStatusPicture = new QLabel(this);
    pStatusPicture->setPixmap(QPixmap(QStringLiteral(":/disconnect.png")));
    statusBar()->addPermanentWidget(pStatusPicture);
    connect(m_pTableTab, &VYRTableTab::statusMessage, this, [this](const QString& text) {
        if (text.isEmpty())
            statusBar()->clearMessage();
        else
            statusBar()->showMessage(text);
    });

    setWindowIcon(QIcon(QStringLiteral(":/tarvo-programmer.png")));
    resize(850, 600);
    setWindowTitle(
        QStringLiteral("Tarvo Programmer %1.%2").arg(TARVO_VERSION_MAJOR).arg(TARVO_VERSION_MINOR));
}

VYRMainWindow::~VYRMainWindow() = default;

bool VYRMainWindow::isSuperUser(const QStringList& arguments)
{
    return arguments.contains(QStringLiteral("--super-user"), Qt::CaseSensitive);
}

// The batch and test tabs build their pages, and start watching devices, when first shown.
void VYRMainWindow::addSuperUserTabs()
{
    m_pTabs->addTab(new VYRLazyTab(m_pTabs, [this](QWidget* pParent) { return createBatchTab(pParent); }),
                    QStringLiteral("Batch"));
    addUiTabs();
    m_pTabs->addTab(
        new VYRLazyTab(m_pTabs,
                       [this](QWidget* pParent) { return new VYRManualTestTab(pParent, m_pSession); }),
        QStringLiteral("Manual Test"));
    m_pTabs->addTab(new VYRLazyTab(m_pTabs, [](QWidget* pParent) { return new VYRAutoTestTab(pParent); }),
                    QStringLiteral("Auto Test"));
    // The stored runs come after the tabs that make them.
    m_pTabs->addTab(new VYRLazyTab(m_pTabs, [](QWidget* pParent) { return new VYRResultsTab(pParent); }),
                    tr("Results"));
}

QWidget* VYRMainWindow::createBatchTab(QWidget* parent)
{
    auto* pBatchTab = new VYRBatchTab(parent, &m_document, m_pSession);
    // The UI tabs would change the descriptors the workers read: no tab switch while a batch runs.
    connect(pBatchTab, &VYRBatchTab::runningChanged, m_pTabs->tabBar(),
            [this](bool running) { m_pTabs->tabBar()->setEnabled(!running); });
    return pBatchTab;
}

void VYRMainWindow::addUiTabs()
{
    // The tabs build their widgets, and read their pictures, when first shown.
    const std::shared_ptr<VYRApplicationRegistry> pRegistry = m_pSession->registry();
    for (const VYRModel& model : VYRModelTable::all()) {
        QList<FirmwareVersion> versions;
        for (const VYRModel::Generation& generation : model.generations)
            versions << FirmwareVersion(generation.firmwareMajor, 0);
        auto* pTab = new VYRUiTab(m_pTabs, &m_document, pRegistry, model.descriptor, versions);
        m_pTabs->addTab(pTab, model.name);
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

#include "gui/VYRMainWindow.h"

#include "gui/VYRAutoTestTab.h"
#include "gui/VYRBatchTab.h"
#include "gui/VYRLazyTab.h"
#include "gui/VYRManualTestTab.h"
#include "gui/VYRResultsTab.h"
#include "gui/VYRSideTabStyle.h"
#include "gui/VYRUiTab.h"
#include "gui/VYRWheelGuard.h"
#include "styling/VYRModelTable.h"
#include "styling/VYRSettings.h"
#include "vyr/VYRApplicationRegistry.h"
#include "vyr/VYRDevice.h"
#include "vyr/VYRSession.h"

#include <QCloseEvent>
#include <QIcon>
#include <QLabel>
#include <QMessageBox>
#include <QSettings>
#include <QStatusBar>
#include <QTabBar>
#include <QTabWidget>

VYRMainWindow::VYRMainWindow(bool superUser)
{
    m_document.restoreStylings();
    m_pSession =
        std::make_shared<VYRSession>(std::make_shared<VYRApplicationRegistry>(m_document), superUser);

    m_pTabs = new QTabWidget(this);
    // Thirteen titles do not fit side by side into the window: a list on its side does.
    if (superUser)
        VYRSideTabStyle::applyTo(m_pTabs);
    m_pTableTab = new VYRTableTab(m_pTabs, &m_document, this, m_pSession);
    m_pTabs->addTab(m_pTableTab, tr("Programs"));
    if (superUser)
        addSuperUserTabs();
    setCentralWidget(m_pTabs);

    m_pConnectionPicture = new QLabel(this);
    m_pConnectionPicture->setPixmap(QPixmap(QStringLiteral(":/disconnect.png")));
    m_pConnectionPicture->setToolTip(tr("No device connected"));
    statusBar()->addPermanentWidget(m_pConnectionPicture);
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
    restoreWindowGeometry();
    VYRWheelGuard::install(this);
}

VYRMainWindow::~VYRMainWindow() = default;

namespace {
QSettings windowStore()
{
    return QSettings(QSettings::NativeFormat, QSettings::UserScope, QLatin1String(VYRSettings::Organisation),
                     QLatin1String(VYRSettings::Application));
}
const char* const GeometryKey = "window/geometry";
} // namespace

// Size and place of the last session; the window's own size when none was kept or the kept
// one cannot be used. Qt moves a window kept on a screen that is gone onto one that is there.
void VYRMainWindow::restoreWindowGeometry()
{
    const QByteArray geometry = windowStore().value(QLatin1String(GeometryKey)).toByteArray();
    if (!geometry.isEmpty() && !restoreGeometry(geometry))
        resize(850, 600);
}

void VYRMainWindow::saveWindowGeometry()
{
    windowStore().setValue(QLatin1String(GeometryKey), saveGeometry());
}

// Running production tests end cleanly (units out of test mode, supplies off) before the
// window goes; false when the operator keeps them running.
bool VYRMainWindow::stopRunningTests()
{
    QList<VYRAutoTestTab*> running;
    for (VYRAutoTestTab* pTab : findChildren<VYRAutoTestTab*>()) {
        if (pTab->isRunning())
            running << pTab;
    }
    if (!running.isEmpty()) {
        QMessageBox box(QMessageBox::Question, tr("Quit"), tr("Stop the running tests and quit?"),
                        QMessageBox::Yes | QMessageBox::No, this);
        box.setDefaultButton(QMessageBox::No);
        if (box.exec() != QMessageBox::Yes)
            return false;
        for (VYRAutoTestTab* pTab : running)
            pTab->stopAndWait();
    }
    return true;
}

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
void VYRMainWindow::closeEvent(QCloseEvent* event)
{
    // Unsaved programs first: that question changes nothing, stopping the tests does.
    if (!m_pTableTab->confirmQuit() || !stopRunningTests()) {
        event->ignore();
        return;
    }
    saveWindowGeometry();
    QMainWindow::closeEvent(event);
}

void VYRMainWindow::deviceConnected(const std::shared_ptr<VYRDevice>& device)
{
    m_pConnectionPicture->setPixmap(QPixmap(QStringLiteral(":/connect.png")));
    m_pConnectionPicture->setToolTip(
        tr("Connected: %1").arg(device ? device->serialNumber().fullText() : QString()));
    for (VYRUiTab* pTab : qAsConst(m_uiTabs)) {
        const int index = m_pTabs->indexOf(pTab);
        if (pTab->deviceConnected(device))
            m_pTabs->setTabIcon(index, QIcon(QStringLiteral(":/connect.png")));
        else
            m_pTabs->setTabToolTip(index, VYRUiTab::lockedText(device));
    }
}

void VYRMainWindow::deviceDisconnected()
{
    m_pConnectionPicture->setPixmap(QPixmap(QStringLiteral(":/disconnect.png")));
    m_pConnectionPicture->setToolTip(tr("No device connected"));
    for (VYRUiTab* pTab : qAsConst(m_uiTabs)) {
        pTab->deviceDisconnected();
        m_pTabs->setTabIcon(m_pTabs->indexOf(pTab), QIcon());
        m_pTabs->setTabToolTip(m_pTabs->indexOf(pTab), QString());
    }
}

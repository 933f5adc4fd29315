#include "gui/VYRMainWindow.h"

#include "gui/VYRBatchTab.h"
#include "vyr/VYRApplicationRegistry.h"
#include "vyr/VYRSession.h"

#include <QIcon>
#include <QLabel>
#include <QStatusBar>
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
        m_pTabs->addTab(new VYRBatchTab(this, &m_document, m_pSession), QStringLiteral("Batch"));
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

// The UI-configuration tabs are the ones that take a connected device; without them there is
// nothing to pass on.
void VYRMainWindow::deviceConnected(const std::shared_ptr<VYRDevice>& device)
{
    Q_UNUSED(device);
}

void VYRMainWindow::deviceDisconnected()
{
}

void VYRMainWindow::closeEvent(QCloseEvent* event)
{
    QMainWindow::closeEvent(event);
}

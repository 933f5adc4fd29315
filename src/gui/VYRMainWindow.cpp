#include "gui/VYRMainWindow.h"

#include <QCoreApplication>
#include <QIcon>
#include <QLabel>
#include <QStatusBar>
#include <QTabWidget>

VYRMainWindow::VYRMainWindow()
{
    m_pTabs = new QTabWidget(this);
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

void VYRMainWindow::closeEvent(QCloseEvent* event)
{
    QMainWindow::closeEvent(event);
}

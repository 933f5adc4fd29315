#include "gui/VYRBatchTab.h"

#include "device/DeviceWatcher.h"
#include "gui/VYRBatchGuard.h"
#include "gui/VYRBatchUIDevice.h"
#include "gui/VYRMessageBox.h"
#include "gui/VYRTransferBox.h"
#include "programs/VYRDocument.h"
#include "vyr/VYRApplicationRegistry.h"
#include "vyr/VYRBatchJob.h"
#include "vyr/VYRDevice.h"
#include "vyr/VYRSession.h"

#include <QEventLoop>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QThread>
#include <QTimer>
#include <QVBoxLayout>

namespace {
const int s_sliceMs = 100;
}

VYRBatchTab::VYRBatchTab(QWidget* parent, VYRDocument* document, std::shared_ptr<const VYRSession> session)
    : QWidget(parent)
    , m_pDocument(document)
    , m_pSession(std::move(session))
{
    Q_ASSERT(m_pDocument && m_pSession);
    m_pProgsButton = createButton(QStringLiteral("Programs"), QStringLiteral("Configure programs."),
                                  &VYRBatchTab::onConfigureProgsClicked);
    m_pGUIButton = createButton(QStringLiteral("GUI"), QStringLiteral("Configure GUI."),
                                &VYRBatchTab::onConfigureGUIClicked);
    m_pAllButton = createButton(QStringLiteral("All"), QStringLiteral("Configure all."),
                                &VYRBatchTab::onConfigureAllClicked);
    auto* pButtons = new QHBoxLayout;
    pButtons->addWidget(m_pProgsButton);
    pButtons->addWidget(m_pGUIButton);
    pButtons->addWidget(m_pAllButton);
    pButtons->addStretch();

    // The rows scroll, so that any number of devices fits the window and the summary below
    // them stays in sight.
    auto* pRows = new QWidget;
    m_pDeviceLayout = new QVBoxLayout(pRows);
    m_pDeviceLayout->setContentsMargins(0, 0, 0, 0);
    m_pDeviceLayout->addStretch();
    m_pRowArea = new QScrollArea(this);
    m_pRowArea->setWidgetResizable(true);
    m_pRowArea->setFrameShape(QFrame::NoFrame);
    m_pRowArea->setWidget(pRows);
    m_pSummaryLabel = new QLabel(this);
    m_pSummaryLabel->setTextFormat(Qt::PlainText);
    m_pSummaryLabel->setWordWrap(true);

    auto* pLayout = new QVBoxLayout(this);
    pLayout->addLayout(pButtons);
    pLayout->addWidget(m_pRowArea, 1);
    pLayout->addWidget(m_pSummaryLabel);
}

VYRBatchTab::~VYRBatchTab()
{
    clearRows();
}

QPushButton* VYRBatchTab::createButton(const QString& text, const QString& toolTip,
                                       void (VYRBatchTab::*slot)())
{
    auto* pButton = new QPushButton(QIcon(QStringLiteral(":commit.png")), text, this);
    pButton->setToolTip(toolTip);
    connect(pButton, &QPushButton::pressed, this, slot);
    return pButton;
}

void VYRBatchTab::onConfigureProgsClicked()
{
    run(VYRBatchJob::Programs);
}

void VYRBatchTab::onConfigureGUIClicked()
{
    run(VYRBatchJob::UserInterface);
}

void VYRBatchTab::onConfigureAllClicked()
{
    run(VYRBatchJob::All);
}

void VYRBatchTab::setButtonsEnabled(bool enabled)
{
    m_pProgsButton->setEnabled(enabled);
    m_pGUIButton->setEnabled(enabled);
    m_pAllButton->setEnabled(enabled);
}

void VYRBatchTab::run(VYRBatchJob::Mode mode)
{
    if (VYRBatchGuard::isRunning())
        return;
    // An empty table written into every device would wipe their programs.
    if (mode != VYRBatchJob::UserInterface && m_pDocument->getProgramCount() == 0) {
        VYRTransferBox::showEmptyList(this);
        return;
    }
    clearRows();
    m_pSummaryLabel->clear();
    // Held until every worker has ended: the other tabs leave the document and the devices alone.
    const VYRBatchGuard guard;
    const QList<QPointer<DeviceWatcher>> paused = pauseDeviceChecks();
    emit runningChanged(true);
    m_pSummaryLabel->setText(tr("Starting ..."));
    if (mode != VYRBatchJob::Programs && m_pSession->registry())
        prepareDescriptors();
    startRows(mode);
    waitForRows();
    resumeDeviceChecks(paused);
    m_pSummaryLabel->setText(summary());
    emit runningChanged(false);
}

// The other tabs' device checks enumerate the bus on this thread while the workers keep it
// busy: each check would hold the window up. None of those tabs may take a device meanwhile
// (the guard), so their checks wait until the batch is over.
QList<QPointer<DeviceWatcher>> VYRBatchTab::pauseDeviceChecks()
{
    QList<QPointer<DeviceWatcher>> paused;
    for (DeviceWatcher* pWatcher : window()->findChildren<DeviceWatcher*>()) {
        if (!pWatcher->isPaused()) {
            pWatcher->setPaused(true);
            paused << pWatcher;
        }
    }
    return paused;
}

void VYRBatchTab::resumeDeviceChecks(const QList<QPointer<DeviceWatcher>>& paused)
{
    for (const QPointer<DeviceWatcher>& pWatcher : paused) {
        if (pWatcher)
            pWatcher->setPaused(false);
    }
}

void VYRBatchTab::clearRows()
{
    qDeleteAll(m_devices);
    m_devices.clear();
}

// Rendering every model's fonts and pictures takes about a second: it runs on a thread of its
// own while the window goes on painting. The guard keeps the document still meanwhile.
void VYRBatchTab::prepareDescriptors()
{
    const VYRDocument* pDocument = m_pDocument;
    const std::shared_ptr<VYRApplicationRegistry> pRegistry = m_pSession->registry();
    std::unique_ptr<QThread> pThread(
        QThread::create([pDocument, pRegistry] { VYRBatchJob::prepareDescriptors(*pDocument, *pRegistry); }));
    QEventLoop loop;
    connect(pThread.get(), &QThread::finished, &loop, &QEventLoop::quit);
    pThread->start();
    // Input that would reach other tabs is refused by the guard; painting goes on.
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    pThread->wait();
}

void VYRBatchTab::startRows(VYRBatchJob::Mode mode)
{
    for (const std::shared_ptr<Device>& pDevice : VYRBatchJob::acceptedDevices(*m_pSession)) {
        auto* pRow = new VYRBatchUIDevice(std::make_shared<VYRDevice>(m_pSession->registry()), pDevice,
                                          m_pDocument, mode);
        // Above the stretch that keeps the rows at the top.
        m_pDeviceLayout->insertWidget(m_pDeviceLayout->count() - 1, pRow->widget());
        pRow->widget()->show();
        m_devices.append(pRow);
    }
}

// Handles GUI events, user input included, in slices of at most 100 ms until every worker has
// ended; a worker that ends cuts the slice short.
void VYRBatchTab::waitForRows()
{
    const QList<VYRBatchWorker*> workers(m_devices.cbegin(), m_devices.cend());
    setButtonsEnabled(false);
    VYRBatchWorker::runAll(workers, [&workers] {
        QEventLoop slice;
        QTimer::singleShot(s_sliceMs, &slice, &QEventLoop::quit);
        for (VYRBatchWorker* pWorker : workers)
            connect(pWorker, &QThread::finished, &slice, &QEventLoop::quit);
        slice.exec();
    });
    // The rows' last events are shown before the summary.
    for (VYRBatchUIDevice* pRow : qAsConst(m_devices))
        QCoreApplication::sendPostedEvents(pRow);
    setButtonsEnabled(true);
}

QString VYRBatchTab::summary() const
{
    return VYRBatchWorker::summary(QList<VYRBatchWorker*>(m_devices.cbegin(), m_devices.cend()));
}

#include "gui/VYRBatchTab.h"

#include "gui/VYRBatchGuard.h"
#include "gui/VYRBatchUIDevice.h"
#include "gui/VYRMessageBox.h"
#include "programs/VYRDocument.h"
#include "vyr/VYRBatchJob.h"
#include "vyr/VYRDevice.h"
#include "vyr/VYRSession.h"

#include <QEventLoop>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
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

    m_pDeviceLayout = new QVBoxLayout;
    m_pSummaryLabel = new QLabel(this);
    m_pSummaryLabel->setTextFormat(Qt::PlainText);

    auto* pLayout = new QVBoxLayout(this);
    pLayout->addLayout(pButtons);
    pLayout->addLayout(m_pDeviceLayout);
    pLayout->addWidget(m_pSummaryLabel);
    pLayout->addStretch();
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
        VYRMessageBox::critical(this, tr("No programs"),
                                tr("No programs were selected.\nPlease, use at least one program."));
        return;
    }
    clearRows();
    m_pSummaryLabel->clear();
    // Held until every worker has ended: the other tabs leave the document and the devices alone.
    const VYRBatchGuard guard;
    emit runningChanged(true);
    if (mode != VYRBatchJob::Programs && m_pSession->registry())
        VYRBatchJob::prepareDescriptors(*m_pDocument, *m_pSession->registry());
    startRows(mode);
    waitForRows();
    m_pSummaryLabel->setText(summary());
    emit runningChanged(false);
}

void VYRBatchTab::clearRows()
{
    qDeleteAll(m_devices);
    m_devices.clear();
}

void VYRBatchTab::startRows(VYRBatchJob::Mode mode)
{
    for (const std::shared_ptr<Device>& pDevice : VYRBatchJob::acceptedDevices(*m_pSession)) {
        auto* pRow = new VYRBatchUIDevice(std::make_shared<VYRDevice>(m_pSession->registry()), pDevice,
                                          m_pDocument, mode);
        m_pDeviceLayout->addWidget(pRow->widget());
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

/*
 * Runs one device's batch job on a worker thread and shows it as one row: a group box with a phase
 * label, a message label, a progress bar and a state picture. The worker side only turns its
 * reporting calls into posted events. event() and handle() apply those events to the widgets in
 * the thread this object belongs to. An end state swaps the picture and then either fills the bar
 * or marks it red where it stopped.
 */
#include "gui/VYRBatchUIDevice.h"

#include "device/Device.h"
#include "gui/VYRBatchUIDeviceIconEvent.h"
#include "gui/VYRBatchUIDeviceMessageEvent.h"
#include "gui/VYRBatchUIDevicePhaseEvent.h"
#include "gui/VYRBatchUIDeviceProgressEvent.h"
#include "gui/VYRBatchUIDeviceStartEvent.h"
#include "gui/VYRBatchUIDeviceTitleEvent.h"
#include "styling/VYRModelTable.h"
#include "vyr/VYRDevice.h"

#include <QCoreApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>

namespace {
// Takes its pointers by value, so the constructor's own instrument and device pointers stay valid
// afterwards. This holds whichever base constructor argument is evaluated first, and for the
// member that moves the instrument afterwards.
VYRBatchJob styleCheckedJob(std::shared_ptr<VYRDevice> instrument, std::shared_ptr<Device> device,
                            VYRDocument* document, VYRBatchJob::Mode mode)
{
    VYRBatchJob job(std::move(instrument), std::move(device), document, mode);
    // The operator fixes a style on a model tab: the row names the tab.
    job.setCheckStyle(true);
    return job;
}

const char* const s_failedBarStyle = "QProgressBar::chunk { background-color: #d02020; }";
} // namespace

VYRBatchUIDevice::VYRBatchUIDevice(std::shared_ptr<VYRDevice> instrument, std::shared_ptr<Device> device,
                                   VYRDocument* document, VYRBatchJob::Mode mode)
    : VYRBatchWorker(styleCheckedJob(instrument, device, document, mode), device->serialNumber())
    , m_pInstrument(std::move(instrument))
    , m_mode(mode)
{
    buildRow();
}

VYRBatchUIDevice::~VYRBatchUIDevice()
{
    // The worker still posts to this object and reads the instrument, so it must end before
    // anything is torn down.
    wait();
    // The box is made without a parent. If its owner has already deleted it, the guarded pointer
    // is null and this delete does nothing.
    delete m_pGroupBox;
}

void VYRBatchUIDevice::buildRow()
{
    // Named by its serial number until connected, so that a device that fails to connect is known.
    m_pGroupBox = new QGroupBox(serial());
    m_pPhaseLabel = new QLabel(m_pGroupBox);
    m_pPhaseLabel->setMinimumWidth(100);
    m_pPhaseLabel->setTextFormat(Qt::RichText);
    m_pMessageLabel = new QLabel(m_pGroupBox);
    m_pMessageLabel->setMinimumWidth(200);
    // Device messages are outside text.
    m_pMessageLabel->setTextFormat(Qt::PlainText);
    m_pProgressBar = new QProgressBar(m_pGroupBox);
    m_pProgressBar->setMinimumWidth(250); // the row fits the batch page at the window's smallest size
    m_pIconLabel = new QLabel(m_pGroupBox);

    auto* pRow = new QHBoxLayout(m_pGroupBox);
    pRow->addWidget(m_pPhaseLabel);
    pRow->addWidget(m_pMessageLabel);
    pRow->addWidget(m_pProgressBar);
    pRow->addWidget(m_pIconLabel);
    pRow->addStretch();
}

void VYRBatchUIDevice::post(QEvent* e)
{
    // Qt takes ownership of the event and queues it for the thread this object belongs to, so the
    // handlers never run on the worker. Events posted from one thread arrive in posting order.
    QCoreApplication::postEvent(this, e, Qt::NormalEventPriority);
}

void VYRBatchUIDevice::begin(int maximum)
{
    post(new VYRBatchUIDeviceStartEvent(maximum));
}

void VYRBatchUIDevice::setMessage(const QString& text)
{
    post(new VYRBatchUIDeviceMessageEvent(text));
}

void VYRBatchUIDevice::setProgress(int value)
{
    post(new VYRBatchUIDeviceProgressEvent(value));
}

void VYRBatchUIDevice::phase(const QString& name)
{
    // The name is escaped before it is wrapped in bold because the phase label reads rich text; a
    // name such as "a<b" shows as typed.
    post(new VYRBatchUIDevicePhaseEvent(QStringLiteral("<b>%1</b>").arg(name.toHtmlEscaped())));
}

QString VYRBatchUIDevice::pictureFor(VYRBatchJob::State state)
{
    switch (state) {
    case VYRBatchJob::State::Completed:
        return QStringLiteral(":enabledbig.png");
    case VYRBatchJob::State::Failed:
        return QStringLiteral(":error.png");
    default:
        return QStringLiteral(":connect.png");
    }
}

// Worker thread: the last message says how the row ended, with both parts of "All".
void VYRBatchUIDevice::state(VYRBatchJob::State state, const DeviceResult& result)
{
    // Reaching the user-interface state in "All" means the programs part has finished, so a later
    // failure can say so.
    if (state == VYRBatchJob::State::UserInterface && m_mode == VYRBatchJob::All)
        m_programsWritten = true;
    // A failure before that point posts no message here, so the row keeps the last message the
    // worker posted.
    if (state == VYRBatchJob::State::Completed)
        post(new VYRBatchUIDeviceMessageEvent(completedText()));
    else if (state == VYRBatchJob::State::Failed && m_programsWritten)
        post(new VYRBatchUIDeviceMessageEvent(tr("Programs written; GUI failed: %1").arg(result.message())));
    const bool complete = state == VYRBatchJob::State::Completed || state == VYRBatchJob::State::Failed;
    post(new VYRBatchUIDeviceIconEvent(pictureFor(state), complete));
}

QString VYRBatchUIDevice::completedText() const
{
    switch (m_mode) {
    case VYRBatchJob::Programs:
        return tr("Completed: programs written");
    case VYRBatchJob::UserInterface:
        return tr("Completed: GUI written");
    default:
        return tr("Completed: programs and GUI written");
    }
}

// Worker thread, once connected: model, serial number and firmware in reading order; the
// bootloader's own text in the tooltip, named as such, so it does not read as the firmware
// version and the row stays narrow enough for the window's smallest size.
void VYRBatchUIDevice::title(const QString&)
{
    // The text argument is unused. The title comes from the product key looked up in the model
    // table, plus serial number and firmware; a key missing from the table shows "unknown model".
    const QPair<int, int> key = m_pInstrument->productKey();
    const VYRModel* pModel = VYRModelTable::find(DeviceDescriptor(key.first, key.second));
    post(new VYRBatchUIDeviceTitleEvent(
        tr("%1   %2   firmware %3")
            .arg(pModel ? pModel->name : tr("unknown model"), m_pInstrument->serialNumber().fullText(),
                 m_pInstrument->firmwareVersion().text()),
        tr("Bootloader: %1").arg(m_pInstrument->bootloaderText().simplified())));
}

void VYRBatchUIDevice::showEnd(const QString& picture)
{
    // Only the two end states mark an icon event complete, and only a failure carries the error
    // picture, so the else branch is a completion.
    if (picture == pictureFor(VYRBatchJob::State::Failed)) {
        // Where it stopped, in red: a full bar would read as success.
        m_pProgressBar->setStyleSheet(QLatin1String(s_failedBarStyle));
        // %p% is the bar's percentage: a failure at value 50 of a 0 to 200 range reads "Failed at
        // 25%".
        m_pProgressBar->setFormat(tr("Failed at %p%"));
    } else {
        m_pProgressBar->setValue(m_pProgressBar->maximum());
    }
}

bool VYRBatchUIDevice::event(QEvent* e)
{
    // The six row events use the contiguous types from the phase event up to the title event;
    // anything outside that range goes to the thread's own handling.
    if (e->type() < VYRBatchUIDevicePhaseEvent::EventType ||
        e->type() > VYRBatchUIDeviceTitleEvent::EventType)
        return QThread::event(e);
    // The row may be gone while late events are still queued.
    if (m_pGroupBox && !handle(e))
        return false;
    // A row event that arrives after the box is gone is still accepted, only not shown.
    e->accept();
    return true;
}

bool VYRBatchUIDevice::handle(QEvent* e)
{
    // Each case checks the event's real class before using it, and a mismatch counts as not
    // handled. The default case takes the title event, the only type left inside the range.
    switch (int(e->type())) {
    case VYRBatchUIDevicePhaseEvent::EventType: {
        auto* pPhaseEvent = dynamic_cast<VYRBatchUIDevicePhaseEvent*>(e);
        Q_ASSERT(pPhaseEvent);
        if (!pPhaseEvent)
            return false;
        m_pPhaseLabel->setText(pPhaseEvent->text());
        return true;
    }
    case VYRBatchUIDeviceMessageEvent::EventType: {
        auto* pMessageEvent = dynamic_cast<VYRBatchUIDeviceMessageEvent*>(e);
        Q_ASSERT(pMessageEvent);
        if (!pMessageEvent)
            return false;
        m_pMessageLabel->setText(pMessageEvent->text());
        return true;
    }
    case VYRBatchUIDeviceStartEvent::EventType: {
        auto* pStartEvent = dynamic_cast<VYRBatchUIDeviceStartEvent*>(e);
        Q_ASSERT(pStartEvent);
        if (!pStartEvent)
            return false;
        // A negative maximum is clamped to 0, and a range of 0 to 0 makes the bar show a busy
        // indicator instead of a percentage.
        m_pProgressBar->setRange(0, qMax(pStartEvent->maximum(), 0));
        m_pProgressBar->setValue(0);
        return true;
    }
    case VYRBatchUIDeviceProgressEvent::EventType: {
        auto* pProgressEvent = dynamic_cast<VYRBatchUIDeviceProgressEvent*>(e);
        Q_ASSERT(pProgressEvent);
        if (!pProgressEvent)
            return false;
        m_pProgressBar->setValue(pProgressEvent->value());
        return true;
    }
    case VYRBatchUIDeviceIconEvent::EventType: {
        auto* pIconEvent = dynamic_cast<VYRBatchUIDeviceIconEvent*>(e);
        Q_ASSERT(pIconEvent);
        if (!pIconEvent)
            return false;
        m_picture = pIconEvent->picture();
        m_pIconLabel->setPixmap(QPixmap(m_picture));
        if (pIconEvent->isComplete())
            showEnd(m_picture);
        return true;
    }
    default: {
        auto* pTitleEvent = dynamic_cast<VYRBatchUIDeviceTitleEvent*>(e);
        Q_ASSERT(pTitleEvent);
        if (!pTitleEvent)
            return false;
        m_pGroupBox->setTitle(pTitleEvent->title());
        m_pGroupBox->setToolTip(pTitleEvent->details());
        return true;
    }
    }
}

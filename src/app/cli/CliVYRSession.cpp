/*
 * Holds what the VYR device commands share: a document, a VYRSession that classifies serial
 * numbers and makes the connector, and a DeviceHolder for the connected device. Commands call
 * loadPrograms() when they need a list, then connect(). connect() picks a device with
 * chooseDevice() and connects it through the holder; device() and deviceName() read from the
 * holder afterwards. Every failure is written through the context and answered as false or null.
 */
#include "app/cli/CliVYRSession.h"

#include "app/cli/CliContext.h"
#include "app/support/RunLog.h"
#include "device/DeviceConnector.h"
#include "device/DeviceDescriptor.h"
#include "device/DeviceSerialNumber.h"
#include "programs/VYRDocument.h"
#include "vyr/VYRApplicationRegistry.h"
#include "vyr/VYRDevice.h"

namespace {
QString modelOf(const QString& serialNumber)
{
    // An empty model name from the registry is what chooseDevice() takes to mean a device is not a
    // VYR device.
    const QPair<int, int> key = DeviceSerialNumber(serialNumber).productKey();
    return VYRApplicationRegistry::getModelName(DeviceDescriptor(key.first, key.second));
}
} // namespace

CliVYRSession::CliVYRSession(CliContext& context, bool withUserInterface)
    : m_context(context)
    , m_pDocument(std::make_unique<VYRDocument>())
    , m_holder(QStringLiteral("VYR device session"))
{
    std::shared_ptr<VYRApplicationRegistry> registry;
    // Only a UI session restores stylings and builds a registry over the document; otherwise
    // VYRSession gets a null registry.
    if (withUserInterface) {
        m_pDocument->restoreStylings();
        registry = std::make_shared<VYRApplicationRegistry>(*m_pDocument);
    }
    m_pSession = std::make_unique<VYRSession>(registry, context.options().superUser);
}

CliVYRSession::~CliVYRSession() = default;

std::shared_ptr<VYRDevice> CliVYRSession::device() const
{
    return m_holder.instrumentAs<VYRDevice>();
}

std::shared_ptr<Device> CliVYRSession::chooseDevice(bool supportedOnly)
{
    const QString wanted = m_context.options().deviceSerial;
    for (const auto& pDevice : m_context.devices()) {
        const QString serial = pDevice->serialNumber();
        const bool supported = m_pSession->accepts(serial);
        // Without --device, the first device the session accepts wins, and unsupported ones are
        // skipped without a message.
        if (wanted.isEmpty()) {
            if (!supported)
                continue;
            m_context.progress() << "Using " << serial << " (" << modelOf(serial)
                                 << "), the first supported VYR device." << Qt::endl;
            return pDevice;
        }
        // With a named device, a serial that has no VYR model is refused before support is
        // checked, so the message says it is not a VYR device at all.
        if (modelOf(serial).isEmpty()) {
            m_context.fail(QStringLiteral("%1 is not a VYR device").arg(serial));
            return nullptr;
        }
        if (supportedOnly && !supported) {
            // The --super-user hint is added only when that option was not given, because the
            // session accepts more models with it.
            m_context.fail(QStringLiteral("%1 (%2) is not supported%3")
                               .arg(serial, modelOf(serial),
                                    m_context.options().superUser ? QString()
                                                                  : QStringLiteral(" without --super-user")));
            return nullptr;
        }
        return pDevice;
    }
    // This point is reached with --device only when the device list is empty; without it, when no
    // listed device is supported.
    if (wanted.isEmpty())
        m_context.fail(QStringLiteral("no supported VYR device found"));
    else
        m_context.missingSerial(wanted);
    return nullptr;
}

bool CliVYRSession::loadPrograms(const QString& file, bool force)
{
    QString errors;
    QStringList lostLines;
    if (!m_pDocument->loadListFile(file, errors, &lostLines)) {
        m_context.fail(QStringLiteral("%1: the list was refused, nothing was uploaded:\n%2")
                           .arg(file, errors.trimmed()));
        return false;
    }
    // Lost lines are written to the error stream before any refusal, so they show with or without
    // --force.
    for (const QString& line : lostLines)
        m_context.err() << "tarvo-cli: " << file << ": " << line << Qt::endl;
    // This check comes before the --force check, so a list whose every line was lost fails here
    // even with --force.
    if (m_pDocument->getProgramCount() == 0) {
        m_context.fail(QStringLiteral("%1 holds no programs, nothing was uploaded").arg(file));
        return false;
    }
    // For example, a list of 10 lines with 2 lost loads 8 programs; without --force, the message
    // offers to upload the other 8.
    if (!lostLines.isEmpty() && !force) {
        m_context.fail(QStringLiteral("%1: lines that give no program, nothing was uploaded (fix the lines, "
                                      "or give --force to upload the other %2 programs)")
                           .arg(file)
                           .arg(m_pDocument->getProgramCount()));
        return false;
    }
    return true;
}

bool CliVYRSession::connect(bool supportedOnly)
{
    const std::shared_ptr<Device> pChosen = chooseDevice(supportedOnly);
    if (!pChosen)
        return false;
    const DeviceResult result =
        m_holder.connect(pChosen, m_pSession->connector(DeviceConnector::KeepProtocolsStopped));
    if (!result.isOk()) {
        // failFor ties the message to the chosen device's serial number.
        m_context.failFor(pChosen->serialNumber(), result.message());
        return false;
    }
    // Logged only after a successful connect, so deviceName() has a device to name.
    RunLog::write(QStringLiteral("connected %1").arg(deviceName()));
    return true;
}

QString CliVYRSession::deviceName() const
{
    const std::shared_ptr<VYRDevice> pDevice = device();
    // Answers empty text while no VYRDevice is held.
    if (!pDevice)
        return QString();
    const QPair<int, int> key = pDevice->productKey();
    return QStringLiteral("%1 (%2)").arg(
        pDevice->serialNumber().fullText(),
        VYRApplicationRegistry::getModelName(DeviceDescriptor(key.first, key.second)));
}

DeviceResult CliVYRSession::guarded(const std::function<DeviceResult()>& operation)
{
    // A static pass-through, so commands can guard an operation without including DeviceHolder.
    return DeviceHolder::guarded(operation);
}

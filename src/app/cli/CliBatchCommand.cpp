/*
 * Implements the batch command, which configures several attached devices in one run. parseMode
 * checks the mode word against the other arguments and options, then run loads the program list
 * when the mode needs one and narrows the accepted devices to the --device serial. For the ui and
 * all modes it loads styles and prepares descriptors. After that it builds one VYRBatchJob and
 * CliBatchWorker per device, each tied to its own progress row, and runs them together. Failures
 * go to the error stream and the summary to the output; the exit code is CliSuccess only when no
 * serial failed and no interrupt was requested.
 */
#include "app/cli/CliBatchCommand.h"

#include "app/cli/CliBatchInterruption.h"
#include "app/cli/CliBatchProgress.h"
#include "app/cli/CliBatchWorker.h"
#include "app/cli/CliContext.h"
#include "app/cli/CliExitCode.h"
#include "app/cli/CliInterrupt.h"
#include "app/cli/CliProgressBar.h"
#include "app/cli/CliStyleFolder.h"
#include "app/cli/CliVYRSession.h"
#include "device/Device.h"
#include "device/DeviceSerialNumber.h"
#include "styling/VYRSupportedPairs.h"
#include "vyr/VYRApplicationRegistry.h"
#include "vyr/VYRDevice.h"
#include "vyr/VYRSession.h"

#include <QDir>
#include <QSet>
#include <memory>
#include <vector>

namespace {
// The option names keep their leading "--" for lookups; options() strips it with mid(2) when
// declaring them.
const QString StyleOption = QStringLiteral("--style");
const QString VerifyOption = QStringLiteral("--verify");
const QString ForceOption = QStringLiteral("--force");
// A name's index is used directly as the VYRBatchJob mode, so this order must follow that enum.
const QStringList s_modeNames = {QStringLiteral("programs"), QStringLiteral("ui"), QStringLiteral("all")};

// Writes the usage error and answers -1, the value run maps to CliUsageError.
int usage(CliContext& context, const QString& text)
{
    context.usageError(text);
    return -1;
}
} // namespace

QString CliBatchCommand::name() const
{
    return QStringLiteral("batch");
}

QString CliBatchCommand::synopsis() const
{
    return QStringLiteral("programs FILE | ui | all FILE");
}

QString CliBatchCommand::summary() const
{
    return QStringLiteral("configure every supported device at once, one progress line each: "
                          "\"programs FILE\", \"ui --style DIR\" or \"all FILE --style DIR\"; "
                          "--verify reads the programs back");
}

QList<QCommandLineOption> CliBatchCommand::options() const
{
    return {
        QCommandLineOption(StyleOption.mid(2), QStringLiteral("the style folder for ui and all"),
                           QStringLiteral("DIR")),
        QCommandLineOption(VerifyOption.mid(2), QStringLiteral("read each program table back")),
        QCommandLineOption(ForceOption.mid(2), QStringLiteral("upload the good programs of a list in which "
                                                              "some lines give no program"))};
}

// first() has an element because CliApplication has already enforced the minimum of one argument.
// For example "all FILE" without --style fails with "all needs --style DIR", and "ui --style DIR
// --verify" fails on --verify.
int CliBatchCommand::parseMode(CliContext& context)
{
    const CliOptions& options = context.options();
    const int mode = int(s_modeNames.indexOf(options.arguments.first()));
    if (mode < 0)
        return usage(context,
                     QStringLiteral("unknown mode %1 (programs, ui or all)").arg(options.arguments.first()));
    const bool withPrograms = mode != VYRBatchJob::UserInterface;
    const bool withStyle = mode != VYRBatchJob::Programs;
    if (withPrograms && options.arguments.size() != 2)
        return usage(context, QStringLiteral("%1 needs a list FILE").arg(s_modeNames.at(mode)));
    if (!withPrograms && options.arguments.size() != 1)
        return usage(context, QStringLiteral("ui takes no list file"));
    // Whether a style value is given must match whether the mode styles devices; this one
    // comparison rejects both a missing --style and a --style given for programs mode.
    if (withStyle != !options.optionValue(StyleOption).isEmpty())
        return usage(context, withStyle ? QStringLiteral("%1 needs --style DIR").arg(s_modeNames.at(mode))
                                        : QStringLiteral("--style DIR is for ui and all"));
    if (!withPrograms && options.hasOption(VerifyOption))
        return usage(context, QStringLiteral("--verify reads programs back: use it with programs or all"));
    return mode;
}

// Styles every firmware generation of every model attached; the pairs whose style cannot be
// loaded keep their descriptor, which then refuses the UI upload of those devices with its
// own reason.
bool CliBatchCommand::prepareStyles(CliContext& context, CliVYRSession& session,
                                    const USBDeviceList::DeviceList& devices)
{
    // Only a missing folder stops the batch; a style that fails to load is reported and the batch
    // goes on.
    const QString folder = context.options().optionValue(StyleOption);
    VYRApplicationRegistry& registry = *session.session().registry();
    if (!QDir(folder).exists()) {
        context.fail(QStringLiteral("style folder %1 does not exist").arg(folder));
        return false;
    }
    // A set of descriptors, built from each serial's product key, holds each attached model once,
    // however many devices share it.
    QSet<DeviceDescriptor> models;
    for (const auto& pDevice : devices) {
        const QPair<int, int> key = DeviceSerialNumber(pDevice->serialNumber()).productKey();
        models.insert(DeviceDescriptor(key.first, key.second));
    }
    // Only supported pairs whose model is attached are loaded, each for its own firmware major
    // version with minor 0.
    for (const VYRSupportedPair& pair : VYRSupportedPairs::all()) {
        if (!models.contains(pair.descriptor))
            continue;
        const QString error = CliStyleFolder::load(session.document(), registry, pair.descriptor,
                                                   FirmwareVersion(pair.firmwareMajor, 0), folder);
        if (!error.isEmpty())
            context.err() << "tarvo-cli: " << error << Qt::endl;
    }
    return true;
}

int CliBatchCommand::run(CliContext& context)
{
    const int mode = parseMode(context);
    if (mode < 0)
        return CliUsageError;
    CliVYRSession session(context, mode != VYRBatchJob::Programs);
    // ui mode loads no list, so arguments.at(1) is read only in the two modes that parseMode has
    // held to two arguments.
    if (mode != VYRBatchJob::UserInterface &&
        !session.loadPrograms(context.options().arguments.at(1), context.options().hasOption(ForceOption)))
        return CliDeviceOrFileError;

    USBDeviceList::DeviceList devices = VYRBatchJob::acceptedDevices(session.session());
    const QString wanted = context.options().deviceSerial;
    // --device keeps only the device whose serial matches exactly.
    if (!wanted.isEmpty())
        devices.erase(
            std::remove_if(devices.begin(), devices.end(),
                           [&wanted](const auto& pDevice) { return pDevice->serialNumber() != wanted; }),
            devices.end());
    // missingSerial is used only when nothing at all is attached; with other devices present the
    // message instead names the serial as unsupported or absent.
    if (devices.isEmpty() && !wanted.isEmpty() && context.devices().isEmpty())
        return context.missingSerial(wanted);
    if (devices.isEmpty())
        return context.fail(wanted.isEmpty()
                                ? QStringLiteral("no supported VYR device found")
                                : QStringLiteral("no supported device with serial number %1").arg(wanted));
    if (mode != VYRBatchJob::Programs && !prepareStyles(context, session, devices))
        return CliDeviceOrFileError;

    // Runs after prepareStyles, so the descriptors are prepared with the styles just loaded.
    if (mode != VYRBatchJob::Programs)
        VYRBatchJob::prepareDescriptors(session.document(), *session.session().registry());
    QStringList serials;
    for (const auto& pDevice : devices)
        serials << pDevice->serialNumber();
    CliBatchProgress progress(context.progress(), serials, CliProgressBar::isTerminal());
    std::vector<std::unique_ptr<CliBatchWorker>> workers;
    QList<VYRBatchWorker*> batch;
    // Each row gets its own VYRDevice on the shared registry and document, and the row index ties
    // its worker to its serial and its progress line.
    for (int row = 0; row < devices.size(); ++row) {
        VYRBatchJob job(std::make_shared<VYRDevice>(session.session().registry()), devices.at(row),
                        &session.document(), VYRBatchJob::Mode(mode));
        // --verify was already refused for ui mode, so here it only affects program tables.
        job.setVerify(context.options().hasOption(VerifyOption));
        workers.push_back(std::make_unique<CliBatchWorker>(std::move(job), serials.at(row), progress, row));
        batch << workers.back().get();
    }
    // Results are read right after this call, per worker.
    VYRBatchWorker::runAll(batch, nullptr);
    for (const VYRBatchWorker* pWorker : qAsConst(batch)) {
        if (!pWorker->result().isOk())
            context.err() << "tarvo-cli: " << pWorker->serial() << ": " << pWorker->result().message()
                          << Qt::endl;
    }
    context.out() << VYRBatchWorker::summary(batch) << Qt::endl;
    // After an interrupt the exit code comes from the interruption report, even when no device
    // failed.
    if (CliInterrupt::requested())
        return CliBatchInterruption::report(context, serials, workers);
    const QStringList failed = VYRBatchWorker::failedSerials(batch);
    return failed.isEmpty() ? CliSuccess : CliDeviceOrFileError;
}

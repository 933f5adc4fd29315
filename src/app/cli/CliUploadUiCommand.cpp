/*
 * Implements upload-ui. run() checks the --style folder before touching any device, then opens a
 * session with the UI registry and connects a supported device. It loads the styling for that
 * device's product key and firmware into the document, and uploads the UI table behind a progress
 * bar. Failures are written through the context. A failure while an interrupt is requested gets
 * the interrupt exit code.
 */
#include "app/cli/CliUploadUiCommand.h"

#include "app/cli/CliContext.h"
#include "app/cli/CliExitCode.h"
#include "app/cli/CliInterrupt.h"
#include "app/cli/CliProgressBar.h"
#include "app/cli/CliStyleFolder.h"
#include "app/cli/CliVYRSession.h"
#include "programs/VYRDocument.h"
#include "vyr/VYRDevice.h"

#include <QDir>

namespace {
const QString StyleOption = QStringLiteral("--style");
}

QString CliUploadUiCommand::name() const
{
    return QStringLiteral("upload-ui");
}

QString CliUploadUiCommand::synopsis() const
{
    // Empty because the command takes no positional argument, only --style.
    return QString();
}

QString CliUploadUiCommand::summary() const
{
    return QStringLiteral("write the user interface styled by the style folder DIR into the device");
}

QList<QCommandLineOption> CliUploadUiCommand::options() const
{
    return {QCommandLineOption(StyleOption.mid(2),
                               QStringLiteral("the style folder, e.g. samples/styles/C (required)"),
                               QStringLiteral("DIR"))};
}

int CliUploadUiCommand::run(CliContext& context)
{
    const QString folder = context.options().optionValue(StyleOption);
    // A missing --style is a usage error rather than a device or file error.
    if (folder.isEmpty())
        return context.usageError(QStringLiteral("--style DIR is required"));
    if (!QDir(folder).exists())
        return context.fail(QStringLiteral("style folder %1 does not exist").arg(folder));
    // Passing true builds the application registry that CliStyleFolder::load reads from the
    // session.
    CliVYRSession session(context, true);
    if (!session.connect(true))
        return CliDeviceOrFileError;

    const std::shared_ptr<VYRDevice> device = session.device();
    // The styling depends on the connected device's product key and firmware, so it can only be
    // chosen once the connection has succeeded.
    const DeviceDescriptor descriptor(device->productKey().first, device->productKey().second);
    const FirmwareVersion version = device->firmwareVersion();
    const QString styleError =
        CliStyleFolder::load(session.document(), *session.session().registry(), descriptor, version, folder);
    // A non-empty error text means the folder could not be loaded, and nothing is uploaded.
    if (!styleError.isEmpty())
        return context.fail(styleError);

    CliProgressBar progress(context.progress());
    const DeviceResult result =
        CliVYRSession::guarded([&] { return device->uploadUserInterface(session.document(), &progress); });
    progress.finish();
    // As with programs, a failure while Ctrl-C is requested is reported as an incomplete UI table
    // that needs uploading again.
    if (!result.isOk() && CliInterrupt::requested()) {
        context.fail(QStringLiteral("%1: %2: UI table incomplete \u2014 upload again")
                         .arg(CliInterrupt::interruptedText(), device->serialNumber().fullText()));
        return CliInterrupt::ExitCode;
    }
    if (!result.isOk())
        return context.fail(
            QStringLiteral("upload to %1 failed: %2").arg(session.deviceName(), result.message()));
    // The absolute path shows which folder was used even when it was given relative to the working
    // directory.
    context.out() << "Uploaded the user interface of " << QDir(folder).absolutePath() << " to "
                  << session.deviceName() << "." << Qt::endl;
    return CliSuccess;
}

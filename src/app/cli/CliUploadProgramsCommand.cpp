#include "app/cli/CliUploadProgramsCommand.h"

#include "app/cli/CliContext.h"
#include "app/cli/CliExitCode.h"
#include "app/cli/CliProgressBar.h"
#include "app/cli/CliVYRSession.h"
#include "programs/VYRDocument.h"
#include "vyr/VYRDevice.h"
#include "vyr/VYRProgramVerifier.h"

namespace {
const QString VerifyOption = QStringLiteral("--verify");
}

QString CliUploadProgramsCommand::name() const
{
    return QStringLiteral("upload-programs");
}

QString CliUploadProgramsCommand::synopsis() const
{
    return QStringLiteral("FILE [--verify]");
}

QString CliUploadProgramsCommand::summary() const
{
    return QStringLiteral("write the programs of a list file (or :extendedlist.txt, :basiclist.txt) "
                          "into the device; --verify reads them back");
}

QStringList CliUploadProgramsCommand::acceptedOptions() const
{
    return {VerifyOption};
}

int CliUploadProgramsCommand::run(CliContext& context)
{
    const QString file = context.options().arguments.first();
    CliVYRSession session(context);
    VYRDocument& document = session.document();
    if (!session.loadPrograms(file) || !session.connect(true))
        return CliDeviceOrFileError;

    const std::shared_ptr<VYRDevice> device = session.device();
    CliProgressBar progress(context.err());
    const DeviceResult result =
        CliVYRSession::guarded([&] { return device->uploadPrograms(document, progress); });
    progress.finish();
    if (!result.isOk())
        return context.fail(
            QStringLiteral("upload to %1 failed: %2").arg(session.deviceName(), result.message()));
    context.out() << "Uploaded " << document.getProgramCount() << " programs to " << session.deviceName()
                  << "." << Qt::endl;
    if (!context.options().hasOption(VerifyOption))
        return CliSuccess;

    int pagesRead = 0;
    const DeviceResult verified = VYRProgramVerifier::verify(*device, document, &pagesRead);
    if (!verified.isOk())
        return context.fail(QStringLiteral("verification failed: %1").arg(verified.message()));
    context.out() << "Verified " << pagesRead << " pages." << Qt::endl;
    return CliSuccess;
}

#include "app/cli/CliDownloadProgramsCommand.h"

#include "app/cli/CliContext.h"
#include "app/cli/CliExitCode.h"
#include "app/cli/CliProgressBar.h"
#include "app/cli/CliVYRSession.h"
#include "programs/VYRDocument.h"
#include "programs/VYRProgramListFormat.h"
#include "vyr/VYRDevice.h"

namespace {
const QString VerifyOption = QStringLiteral("--verify");
}

QString CliDownloadProgramsCommand::name() const
{
    return QStringLiteral("download-programs");
}

QString CliDownloadProgramsCommand::synopsis() const
{
    return QStringLiteral("FILE [--verify]");
}

QString CliDownloadProgramsCommand::summary() const
{
    return QStringLiteral("read the device's programs and write them as a list file; --verify reads "
                          "them twice and compares");
}

QStringList CliDownloadProgramsCommand::acceptedOptions() const
{
    return {VerifyOption};
}

int CliDownloadProgramsCommand::run(CliContext& context)
{
    const QString file = context.options().arguments.first();
    CliVYRSession session(context);
    if (!session.connect(true))
        return CliDeviceOrFileError;
    VYRDocument& document = session.document();
    document.clearPrograms();
    CliProgressBar progress(context.err());
    const bool verify = context.options().hasOption(VerifyOption);
    const DeviceResult result = CliVYRSession::guarded(
        [&] { return session.device()->downloadPrograms(document, progress, verify); });
    progress.finish();
    if (!result.isOk()) {
        // Only an incomplete table leaves programs behind: those read whole are kept.
        if (document.getProgramCount() > 0 && writeList(context, document, file))
            context.err() << "tarvo-cli: the " << document.getProgramCount()
                          << " programs that could be read were written into " << file << "." << Qt::endl;
        return context.fail(
            QStringLiteral("download from %1 failed: %2").arg(session.deviceName(), result.message()));
    }
    if (!writeList(context, document, file))
        return CliDeviceOrFileError;
    context.out() << "Downloaded " << document.getProgramCount() << " programs from " << session.deviceName()
                  << " into " << file << (verify ? " (read twice, both reads agree)." : ".") << Qt::endl;
    return CliSuccess;
}

bool CliDownloadProgramsCommand::writeList(CliContext& context, VYRDocument& document, const QString& file)
{
    warnRenamed(context, document.makeNamesWritable());
    QString errors;
    if (document.saveListFile(file, errors))
        return true;
    context.fail(errors);
    return false;
}

void CliDownloadProgramsCommand::warnRenamed(CliContext& context,
                                             const QList<QPair<QString, QString>>& renamed)
{
    for (const auto& change : renamed)
        context.err() << "tarvo-cli: warning: the program \""
                      << VYRProgramListFormat::printableName(change.first)
                      << "\" cannot be written to a list as it is; it is written as \""
                      << VYRProgramListFormat::printableName(change.second) << "\"." << Qt::endl;
}

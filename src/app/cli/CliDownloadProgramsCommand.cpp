#include "app/cli/CliDownloadProgramsCommand.h"

#include "app/cli/CliContext.h"
#include "app/cli/CliExitCode.h"
#include "app/cli/CliInterrupt.h"
#include "app/cli/CliOutputFile.h"
#include "app/cli/CliProgressBar.h"
#include "app/cli/CliVYRSession.h"
#include "programs/VYRDocument.h"
#include "programs/VYRProgramListFormat.h"
#include "vyr/VYRDevice.h"

QString CliDownloadProgramsCommand::name() const
{
    return QStringLiteral("download-programs");
}

QString CliDownloadProgramsCommand::synopsis() const
{
    return QStringLiteral("FILE");
}

QString CliDownloadProgramsCommand::summary() const
{
    return QStringLiteral("read the device's programs and write them as a list file");
}

int CliDownloadProgramsCommand::run(CliContext& context)
{
    const QString file = context.options().arguments.first();
    // Reading a whole table takes minutes: a file that cannot be written is found out first.
    const QString unwritable = CliOutputFile::check(file);
    if (!unwritable.isEmpty())
        return context.fail(unwritable);
    CliVYRSession session(context);
    if (!session.connect(true))
        return CliDeviceOrFileError;
    VYRDocument& document = session.document();
    document.clearPrograms();
    CliProgressBar progress(context.progress());
    const DeviceResult result =
        CliVYRSession::guarded([&] { return session.device()->downloadPrograms(document, progress); });
    progress.finish();
    if (!result.isOk() && CliInterrupt::requested()) {
        context.fail(QStringLiteral("%1; %2 was not written").arg(CliInterrupt::interruptedText(), file));
        return CliInterrupt::ExitCode;
    }
    if (!result.isOk())
        return context.fail(
            QStringLiteral("download from %1 failed: %2").arg(session.deviceName(), result.message()));
    warnRenamed(context, document.makeNamesWritable());
    QString errors;
    if (!document.saveListFile(file, errors))
        return context.fail(errors);
    context.out() << "Downloaded " << document.getProgramCount() << " programs from " << session.deviceName()
                  << " into " << file << "." << Qt::endl;
    return CliSuccess;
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

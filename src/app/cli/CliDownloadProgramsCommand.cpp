/*
 * Works in a fixed order: check that the file can be written, connect, empty the document,
 * download under guarded() with a progress bar, then judge the result. After Ctrl-C nothing is
 * written and the exit code is CliInterrupt::ExitCode. After any other failure, the programs in
 * the document are written if there are any, and the command fails with the device's message. On
 * success the list is written and one summary line goes to the output stream.
 */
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

namespace {
// Kept with its dashes because hasOption() compares against the "--verify" strings that
// CliCommandLine puts in commandOptions; mid(2) strips them for the declaration.
const QString VerifyOption = QStringLiteral("--verify");
}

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
    return QStringLiteral("read the device's programs and write them as a list file; --verify reads "
                          "them twice and compares");
}

QString CliDownloadProgramsCommand::details() const
{
    return QStringLiteral(
        "A table that an interrupted upload left half-written fails (exit 1); the programs read whole "
        "are written to FILE all the same. The link has no payload check: --verify reads the table "
        "twice and fails, naming the first page and byte where the two reads differ.");
}

QList<QCommandLineOption> CliDownloadProgramsCommand::options() const
{
    return {QCommandLineOption(VerifyOption.mid(2), QStringLiteral("read the table twice and take it only "
                                                                   "when both reads agree"))};
}

int CliDownloadProgramsCommand::run(CliContext& context)
{
    // Relies on there being one argument, as minimumArguments() and maximumArguments() declare.
    const QString file = context.options().arguments.first();
    // Reading a whole table takes minutes: a file that cannot be written is found out first.
    const QString unwritable = CliOutputFile::check(file);
    if (!unwritable.isEmpty())
        return context.fail(unwritable);
    CliVYRSession session(context);
    if (!session.connect(true))
        return CliDeviceOrFileError;
    VYRDocument& document = session.document();
    // Emptied so that the file holds only what this download reads.
    document.clearPrograms();
    CliProgressBar progress(context.progress());
    const bool verify = context.options().hasOption(VerifyOption);
    const DeviceResult result = CliVYRSession::guarded(
        [&] { return session.device()->downloadPrograms(document, progress, verify); });
    // Ended before any message so that the progress line is finished before errors print.
    progress.finish();
    // The interrupt is checked before other failures, so a stopped download writes nothing, even
    // the programs read so far.
    if (!result.isOk() && CliInterrupt::requested()) {
        context.fail(QStringLiteral("%1; %2 was not written").arg(CliInterrupt::interruptedText(), file));
        return CliInterrupt::ExitCode;
    }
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
    // Names are made writable before saving, with one warning for each rename, so the list file
    // reads them back.
    warnRenamed(context, document.makeNamesWritable());
    QString errors;
    if (document.saveListFile(file, errors))
        return true;
    // The error text from saveListFile() becomes the failure message, and the caller returns
    // CliDeviceOrFileError.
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

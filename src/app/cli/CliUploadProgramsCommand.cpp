/*
 * Implements the upload-programs command. run() loads the list through CliVYRSession, connects
 * only a supported device, and uploads the whole program table behind a progress bar. With
 * --verify, it then reads the table back through VYRProgramVerifier. Failures are written through
 * the context with their exit code. A failure that comes while an interrupt is requested is
 * instead reported by interrupted() with the interrupt exit code.
 */
#include "app/cli/CliUploadProgramsCommand.h"

#include "app/cli/CliContext.h"
#include "app/cli/CliExitCode.h"
#include "app/cli/CliInterrupt.h"
#include "app/cli/CliProgressBar.h"
#include "app/cli/CliVYRSession.h"
#include "programs/VYRDocument.h"
#include "vyr/VYRDevice.h"
#include "vyr/VYRProgramVerifier.h"

namespace {
// The names keep their dashes for optionValue and hasOption; mid(2) strips them where
// QCommandLineOption wants the bare name.
const QString VerifyOption = QStringLiteral("--verify");
const QString ForceOption = QStringLiteral("--force");
} // namespace

QString CliUploadProgramsCommand::name() const
{
    return QStringLiteral("upload-programs");
}

QString CliUploadProgramsCommand::synopsis() const
{
    return QStringLiteral("FILE");
}

QString CliUploadProgramsCommand::summary() const
{
    return QStringLiteral("write the programs of a list file (or :extendedlist.txt, :basiclist.txt) "
                          "into the device; --verify reads them back");
}

QString CliUploadProgramsCommand::details() const
{
    return QStringLiteral(
        "FILE is a list file, one program per line: name[::flags] TAB frequency[:seconds] TAB ... "
        "A line that gives no program (entries separated by spaces instead of tabs, say) is named "
        "with its line number, and nothing is uploaded unless --force is given. The upload replaces "
        "the device's whole program table; Ctrl-C stops it between pages (exit 130), the table "
        "then has to be uploaded again.");
}

QList<QCommandLineOption> CliUploadProgramsCommand::options() const
{
    return {QCommandLineOption(VerifyOption.mid(2), QStringLiteral("read the table back and report the first "
                                                                   "byte that differs")),
            QCommandLineOption(ForceOption.mid(2), QStringLiteral("upload the good programs of a list in "
                                                                  "which some lines give no program"))};
}

int CliUploadProgramsCommand::run(CliContext& context)
{
    // The minimum and maximum argument counts are both 1, so exactly one argument is present here.
    const QString file = context.options().arguments.first();
    CliVYRSession session(context);
    VYRDocument& document = session.document();
    // Loading comes first, so a refused list never touches a device; --force lets a list with lost
    // lines through.
    if (!session.loadPrograms(file, context.options().hasOption(ForceOption)) || !session.connect(true))
        return CliDeviceOrFileError;

    const std::shared_ptr<VYRDevice> device = session.device();
    CliProgressBar progress(context.progress());
    const DeviceResult result =
        CliVYRSession::guarded([&] { return device->uploadPrograms(document, progress); });
    progress.finish();
    // A failure while Ctrl-C is pending is treated as the stop, not as a device fault. A
    // successful upload is still reported as a success even if Ctrl-C came.
    if (!result.isOk() && CliInterrupt::requested())
        return interrupted(context, device->serialNumber().fullText());
    if (!result.isOk())
        return context.fail(
            QStringLiteral("upload to %1 failed: %2").arg(session.deviceName(), result.message()));
    // The count is taken from the document, so it is what was sent, not what was read back.
    context.out() << "Uploaded " << document.getProgramCount() << " programs to " << session.deviceName()
                  << "." << Qt::endl;
    if (!context.options().hasOption(VerifyOption))
        return CliSuccess;

    int pagesRead = 0;
    // The verifier fills in pagesRead, and the count is shown only after a verification that
    // succeeded.
    const DeviceResult verified = VYRProgramVerifier::verify(*device, document, &pagesRead);
    if (!verified.isOk())
        return context.fail(QStringLiteral("verification failed: %1").arg(verified.message()));
    context.out() << "Verified " << pagesRead << " pages." << Qt::endl;
    return CliSuccess;
}

int CliUploadProgramsCommand::interrupted(CliContext& context, const QString& serial)
{
    // The failure message goes through the context, but the interrupt exit code is returned
    // instead of the one fail() answers.
    context.fail(QStringLiteral("%1: %2: program table incomplete \u2014 upload again")
                     .arg(CliInterrupt::interruptedText(), serial));
    return CliInterrupt::ExitCode;
}

#include "app/cli/CliUploadProgramsCommand.h"

#include "app/cli/CliContext.h"
#include "app/cli/CliExitCode.h"
#include "app/cli/CliProgressBar.h"
#include "app/cli/CliVYRSession.h"
#include "programs/VYRAbstractProgramFormatter.h"
#include "programs/VYRDocument.h"
#include "vyr/VYRDevice.h"
#include "vyr/VYRDeviceData.h"

namespace {
const QString VerifyOption = QStringLiteral("--verify");

QString hexByte(char byte)
{
    return QStringLiteral("0x%1").arg(quint8(byte), 2, 16, QLatin1Char('0'));
}
} // namespace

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
    QString difference;
    const DeviceResult readBack = CliVYRSession::guarded([&] {
        difference = verify(*device, device->programFormatter()->buildImage(document), pagesRead);
        return DeviceResult();
    });
    if (!readBack.isOk())
        return context.fail(QStringLiteral("verification failed: %1").arg(readBack.message()));
    if (!difference.isEmpty())
        return context.fail(QStringLiteral("verification failed: %1").arg(difference));
    context.out() << "Verified " << pagesRead << " pages." << Qt::endl;
    return CliSuccess;
}

// The device answers page reads of 256 bytes, whatever page size it writes in; the bytes after
// the image are erased flash (0xFF), as the padding of the last written page.
QString CliUploadProgramsCommand::verify(VYRDevice& device, const QByteArray& image, int& pagesRead)
{
    const int pageSize = VYRAbstractProgramFormatter::ReadPageSize;
    const VYRDeviceData data(image);
    const int pages = data.pageCount(pageSize);
    for (pagesRead = 0; pagesRead < pages; ++pagesRead) {
        const QByteArray expected = data.page(pageSize, pagesRead);
        const QByteArray actual = device.readPage(static_cast<quint16>(pagesRead));
        if (actual == expected)
            continue;
        int at = 0;
        while (at < actual.size() && actual.at(at) == expected.at(at))
            ++at;
        return QStringLiteral("page %1 differs at byte %2 (table offset %3): device %4, expected %5")
            .arg(pagesRead)
            .arg(at)
            .arg(qint64(pagesRead) * pageSize + at)
            .arg(at < actual.size() ? hexByte(actual.at(at)) : QStringLiteral("nothing"),
                 hexByte(expected.at(at)));
    }
    return QString();
}

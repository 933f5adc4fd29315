// tarvo-cli batch programs against eight emulated VYR-C devices on one bench, next to the
// upload of the same list into one of them, in real time: each device's upload is mostly fixed
// waits (programming mode, sector erases) and per-page exchanges, which the workers overlap.
// Goals: the batch takes at most 1.3 times the single upload and at most 1.05 times a batch of
// one; tarvo-cli batch (its own process) peaks under 100 MB; the bench folder afterwards takes
// under 20 MB on disk, what its devices hold. Then both again, once each, with the virtual
// bus's link model timing every device's link as a real one.
#include "BenchUtil.h"
#include "app/cli/CliApplication.h"
#include "emulator/VirtualBench.h"

#include <QApplication>
#include <QDirIterator>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextStream>
#include <sys/resource.h>

namespace {

const int Runs = 3;
const int Devices = 8;
const QString s_first = QStringLiteral("ZVBH016010101");

// A bench directory holding `Devices` VYR-C devices, copies of the default bench's one.
bool writeBench(const QString& directory, bool linkModel)
{
    VirtualBench bench;
    if (!VirtualBench::openDirectory(directory, bench, nullptr))
        return false;
    VirtualBenchEntry model;
    for (const VirtualBenchEntry& entry : bench.entries()) {
        if (entry.serial == QLatin1String("ZVBH016010005"))
            model = entry;
    }
    QList<VirtualBenchEntry> entries;
    for (int i = 0; i < Devices; ++i) {
        VirtualBenchEntry entry = model;
        entry.serial = QStringLiteral("ZVBH01601%1").arg(101 + i, 4, 10, QLatin1Char('0'));
        entry.locationId = 0x700 + quint32(i);
        entries << entry;
    }
    bench.setEntries(entries);
    bench.setLinkModel(linkModel);
    return bench.save(nullptr);
}

bool cli(const QStringList& arguments)
{
    QString out;
    QString err;
    QTextStream outStream(&out);
    QTextStream errStream(&err);
    const int code = CliApplication().run(arguments, outStream, errStream);
    if (code != 0)
        std::fprintf(stderr, "%s\n%s\n", qPrintable(out), qPrintable(err));
    return code == 0;
}

struct BatchFigures
{
    double single = 0;
    double batchOfOne = 0;
    double batch = 0;
};

// One device's upload, a batch of one and the batch of all, each the median of `runs`.
bool measure(const QString& directory, int runs, BatchFigures& figures)
{
    const QString simulate = QStringLiteral("--simulate=") + directory;
    bool ok = true;
    figures.single = medianMs(runs, [&] {
        ok = cli({simulate, "upload-programs", ":extendedlist.txt", "--device", s_first}) && ok;
    });
    figures.batchOfOne = medianMs(runs, [&] {
        ok = cli({simulate, "batch", "programs", ":extendedlist.txt", "--device", s_first}) && ok;
    });
    figures.batch = medianMs(runs, [&] {
        ok = cli({simulate, "batch", "programs", ":extendedlist.txt"}) && ok;
    });
    return ok;
}

void print(const QByteArray& prefix, const BatchFigures& figures)
{
    printFigure((prefix + "upload-programs, extended list, one VYR-C").constData(), figures.single, "ms");
    printFigure((prefix + "batch programs, extended list, one VYR-C").constData(), figures.batchOfOne, "ms");
    printFigure((prefix + "batch programs, extended list, 8 VYR-C").constData(), figures.batch, "ms");
    printFigure((prefix + "batch of 8 / one device's upload (goal <= 1.3)").constData(),
                figures.batch / figures.single, "x");
    // The worker's fixed pauses (100 ms before connecting, 500 ms before the upload) are in
    // every batch; this ratio shows what running eight side by side costs beyond them.
    printFigure((prefix + "batch of 8 / batch of one (goal <= 1.05)").constData(),
                figures.batch / figures.batchOfOne, "x");
}

// Bytes the files of the directory take on disk.
double diskMegabytes(const QString& directory)
{
    qint64 bytes = 0;
    for (QDirIterator it(directory, QDir::Files, QDirIterator::Subdirectories); it.hasNext();) {
        it.next();
        bytes += it.fileInfo().size();
    }
    return bytes / 1e6;
}

// tarvo-cli batch as a process of its own, for its peak memory: the largest resident set of the
// children waited for, and this is the first.
double batchPeakMegabytes(const QString& directory)
{
    QProcess cli;
    cli.setStandardOutputFile(QProcess::nullDevice());
    cli.setStandardErrorFile(QProcess::nullDevice());
    cli.start(QCoreApplication::applicationDirPath() + QStringLiteral("/../bin/tarvo-cli"),
              {QStringLiteral("--simulate=") + directory, "batch", "programs", ":extendedlist.txt"});
    if (!cli.waitForFinished(-1) || cli.exitCode() != 0)
        return -1;
    rusage usage{};
    getrusage(RUSAGE_CHILDREN, &usage);
    return usage.ru_maxrss / 1024.0;
}

} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QTemporaryDir plain;
    QTemporaryDir timed;
    if (!plain.isValid() || !timed.isValid() || !writeBench(plain.path(), false) ||
        !writeBench(timed.path(), true)) {
        std::fprintf(stderr, "cannot write the bench\n");
        return 1;
    }
    BatchFigures figures;
    if (!measure(plain.path(), Runs, figures))
        return 1;
    print("median: ", figures);
    printFigure("bench folder after the batches, 8 VYR-C (goal < 20)", diskMegabytes(plain.path()), "MB");
    printFigure("tarvo-cli batch programs, 8 VYR-C, peak resident memory (goal < 100)",
                batchPeakMegabytes(plain.path()), "MiB");
    // An upload takes about 20 s under the link model: one run of each.
    if (!measure(timed.path(), 1, figures))
        return 1;
    print("link model: ", figures);
    return 0;
}

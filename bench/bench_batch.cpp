// tarvo-cli batch programs against eight emulated VYR-C devices on one bench, next to the
// upload of the same list into one of them, in real time: each device's upload is mostly fixed
// waits (programming mode, sector erases) and per-page exchanges, which the workers overlap.
// Goal: the batch takes at most 1.3 times the single upload.
#include "BenchUtil.h"
#include "app/cli/CliApplication.h"
#include "emulator/VirtualBench.h"

#include <QApplication>
#include <QTemporaryDir>
#include <QTextStream>

namespace {

const int Runs = 3;
const int Devices = 8;
const QString s_first = QStringLiteral("ZVBH016010101");

// A bench directory holding `Devices` VYR-C devices, copies of the default bench's one.
bool writeBench(const QString& directory)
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

} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QTemporaryDir directory;
    if (!directory.isValid() || !writeBench(directory.path())) {
        std::fprintf(stderr, "cannot write the bench\n");
        return 1;
    }
    const QString simulate = QStringLiteral("--simulate=") + directory.path();
    bool ok = true;
    const double single = medianMs(Runs, [&] {
        ok = cli({simulate, "upload-programs", ":extendedlist.txt", "--device", s_first}) && ok;
    });
    const double batchOfOne = medianMs(Runs, [&] {
        ok = cli({simulate, "batch", "programs", ":extendedlist.txt", "--device", s_first}) && ok;
    });
    const double batch = medianMs(Runs, [&] {
        ok = cli({simulate, "batch", "programs", ":extendedlist.txt"}) && ok;
    });
    if (!ok)
        return 1;
    printFigure("upload-programs, extended list, one VYR-C (median)", single, "ms");
    printFigure("batch programs, extended list, one VYR-C (median)", batchOfOne, "ms");
    printFigure("batch programs, extended list, 8 VYR-C (median)", batch, "ms");
    printFigure("batch of 8 / one device's upload (goal <= 1.3)", batch / single, "x");
    // The worker's fixed pauses (100 ms before connecting, 500 ms before the upload) are in
    // every batch; this ratio shows what running eight side by side costs beyond them.
    printFigure("batch of 8 / batch of one", batch / batchOfOne, "x");
    return 0;
}

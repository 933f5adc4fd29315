// The UI tabs: start-up with "--super-user" (programs tab, nine model tabs with every
// configuration widget, previews and status, each model on its sample style) to the window
// shown, against the plain start-up in the same run; and a style-folder change on one
// configuration widget to the redrawn previews and status, against the style file load and
// descriptor rebuild it contains; and the peak memory of a super-user window with the extended
// list loaded and a VYR-C connected, in a process of its own. Goals: start-up under 200 ms wall
// and processor time and under 1.3 times the plain start-up, folder change under 100 ms, peak
// memory under 80 MB. Run it with QT_QPA_PLATFORM=xcb (under Xvfb) to count the windowing
// system's part as well. The start-up is also measured as a user meets it, from exec to the
// window's first paint in a process of its own, super-user and plain runs alternating, with the
// style folders remembered and with fresh settings.
#include "BenchStartUp.h"
#include "BenchUtil.h"
#include "bootloader/BootloaderService.h"
#include "emulator/VirtualBenchSetup.h"
#include "gui/VYRMainWindow.h"
#include "gui/VYRProgramListBar.h"
#include "gui/VYRTableTab.h"
#include "gui/VYRUIConfigurationWidget.h"
#include "programs/VYRDocument.h"
#include "styling/VYRModelTable.h"
#include "styling/VYRSettings.h"
#include "styling/VYRSupportedPairs.h"
#include "vyr/VYRApplicationDescriptor.h"
#include "vyr/VYRApplicationRegistry.h"

#include <QDir>
#include <QElapsedTimer>
#include <QEvent>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <algorithm>
#include <ctime>
#include <memory>
#include <sys/resource.h>
#include <time.h>
#include <vector>

namespace {

QString samplesFolder()
{
    const QString source = qEnvironmentVariable("TARVO_SOURCE_DIR");
    const QString top = source.isEmpty() ? QCoreApplication::applicationDirPath() + "/../.." : source;
    return QDir(top).absoluteFilePath(QStringLiteral("samples/styles"));
}

QString layoutOf(const DeviceDescriptor& descriptor)
{
    switch (VYRModelTable::find(descriptor)->layout) {
    case VYRModel::LayoutC:
        return QStringLiteral("C");
    case VYRModel::LayoutD:
        return QStringLiteral("D");
    default:
        return QStringLiteral("A");
    }
}

// Every model starts on the sample style of its layout, as after a first session.
void rememberSampleStyles()
{
    VYRSettings settings;
    for (const VYRSupportedPair& pair : VYRSupportedPairs::all())
        settings.addHistory(VYRSupportedPairs::styleHistoryKey(pair.descriptor, pair.firmwareMajor),
                            samplesFolder() + "/" + layoutOf(pair.descriptor));
}

// Processor time of the whole process (all threads) for one start-up: on a busy machine the
// wall time also counts the waits for a processor.
double startUpCpuMs(bool superUser)
{
    const std::clock_t start = std::clock();
    startUpMs(superUser);
    return double(std::clock() - start) * 1000.0 / CLOCKS_PER_SEC;
}

const char* const s_memoryCase = "--memory-case";

// The case whose peak memory counts: super-user window on the default virtual bench, the
// extended list loaded, the first device (a VYR-C) connected. Exits non-zero when it fails.
int memoryCase()
{
    rememberSampleStyles();
    DeviceIBootloaderService::setConcreteService(std::make_shared<BootloaderService>());
    VirtualBenchSetup bench;
    VirtualBenchSetup::Options options;
    options.simulate = true;
    if (!bench.install(options, nullptr))
        return 1;
    VYRMainWindow window(true);
    window.show();
    window.tableTab()->listBar()->onOpenExtendedClicked();
    QElapsedTimer timer;
    timer.start();
    while (window.tableTab()->devices().isEmpty() && timer.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    window.tableTab()->connectButton()->click();
    QCoreApplication::processEvents();
    const int code = window.tableTab()->device() ? 0 : 1;
    DeviceIBootloaderService::setConcreteService(nullptr);
    return code;
}

// The peak resident memory of the memory case run as a child process, in MiB; the largest of
// the children waited for, and it is the first.
double memoryCasePeakMiB()
{
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedChannels);
    child.start(QCoreApplication::applicationFilePath(), {QString::fromLatin1(s_memoryCase)});
    if (!child.waitForFinished(-1) || child.exitCode() != 0)
        return -1;
    rusage usage{};
    getrusage(RUSAGE_CHILDREN, &usage);
    return usage.ru_maxrss / 1024.0;
}

const char* const s_startUpCase = "--start-up-case";
// A folder of remembered settings the start-up case reads instead of fresh ones.
const char* const s_settingsVariable = "TARVO_BENCH_SETTINGS";

double monotonicMs()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return now.tv_sec * 1e3 + now.tv_nsec / 1e6;
}

double processCpuMs()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1e3 +
           (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e3;
}

// Notes the first paint of the window it watches.
class FirstPaint : public QObject
{
public:
    bool painted = false;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            painted = true;
        return QObject::eventFilter(watched, event);
    }
};

// The start-up case: the main window built and shown until its first paint; prints the
// monotonic clock and the processor time of the process then. Exits non-zero when it fails.
int startUpCase(bool superUser)
{
    const QString remembered = qEnvironmentVariable(s_settingsVariable);
    if (!remembered.isEmpty())
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, remembered);
    VYRMainWindow window(superUser);
    FirstPaint watch;
    window.installEventFilter(&watch);
    window.show();
    QElapsedTimer timer;
    timer.start();
    while (!watch.painted && timer.elapsed() < 10000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    const double paintedAt = monotonicMs();
    const double cpuMs = processCpuMs();
    if (!watch.painted)
        return 1;
    std::printf("%.3f %.3f\n", paintedAt, cpuMs);
    return 0;
}

struct Samples
{
    std::vector<double> wallMs;
    std::vector<double> cpuMs;
};

// One start-up case in a process of its own: wall time from before exec to the first paint.
bool runStartUpCase(bool superUser, const QString& settingsDir, Samples& samples)
{
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QString::fromLatin1(s_settingsVariable), settingsDir);
    child.setProcessEnvironment(environment);
    const double startedAt = monotonicMs();
    child.start(
        QCoreApplication::applicationFilePath(),
        {QString::fromLatin1(s_startUpCase), superUser ? QStringLiteral("super") : QStringLiteral("plain")});
    if (!child.waitForFinished(-1) || child.exitCode() != 0)
        return false;
    const QStringList figures = QString::fromLatin1(child.readAllStandardOutput()).split(' ');
    if (figures.size() != 2)
        return false;
    samples.wallMs.push_back(figures.at(0).toDouble() - startedAt);
    samples.cpuMs.push_back(figures.at(1).toDouble());
    return true;
}

void printSpread(const QString& name, std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    std::printf("%-60s %8.1f / %8.1f / %8.1f ms\n", qPrintable(name + ", min / median / max"), values.front(),
                values[values.size() / 2], values.back());
    std::fflush(stdout);
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// Super-user and plain start-ups alternating, each in a process of its own, five of each unless
// TARVO_BENCH_START_UP_RUNS asks for more; an empty folder gives every run fresh settings. False
// when a run fails.
bool measureExecStartUps(const QString& label, const QString& rememberedDir)
{
    // More runs steady the medians on a busy machine.
    const int runs = qMax(5, qEnvironmentVariableIntValue("TARVO_BENCH_START_UP_RUNS"));
    Samples super;
    Samples plain;
    for (int i = 0; i < runs; ++i) {
        for (bool superUser : {true, false}) {
            QTemporaryDir fresh;
            const QString dir = rememberedDir.isEmpty() ? fresh.path() : rememberedDir;
            if (!runStartUpCase(superUser, dir, superUser ? super : plain))
                return false;
        }
    }
    printSpread("exec to first paint --super-user, " + label, super.wallMs);
    printSpread("exec to first paint plain, " + label, plain.wallMs);
    printSpread("processor time to first paint --super-user, " + label, super.cpuMs);
    printSpread("processor time to first paint plain, " + label, plain.cpuMs);
    printFigure(qPrintable("exec to first paint ratio --super-user / plain, " + label + " (goal < 1.3)"),
                median(super.wallMs) / median(plain.wallMs), "x");
    printFigure(qPrintable("processor time ratio --super-user / plain, " + label + " (goal < 1.3)"),
                median(super.cpuMs) / median(plain.cpuMs), "x");
    return true;
}

// The exec-to-first-paint figures with the sample styles remembered and with fresh settings.
bool measureExecStartUps()
{
    QTemporaryDir remembered;
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, remembered.path());
    rememberSampleStyles();
    const bool ok = measureExecStartUps(QStringLiteral("style folders remembered"), remembered.path()) &&
                    measureExecStartUps(QStringLiteral("fresh settings"), QString());
    return ok;
}

} // namespace

int main(int argc, char* argv[])
{
    BenchGuiApplication application(argc, argv, QStringLiteral("bench_uitabs"));
    if (QCoreApplication::arguments().contains(QString::fromLatin1(s_memoryCase)))
        return memoryCase();
    const int caseAt = QCoreApplication::arguments().indexOf(QString::fromLatin1(s_startUpCase));
    if (caseAt > 0)
        return startUpCase(QCoreApplication::arguments().value(caseAt + 1) == QLatin1String("super"));
    if (!QDir(samplesFolder()).exists("C/VYR-C-1.2.vsf")) {
        std::fprintf(stderr, "sample styles not found under %s (set TARVO_SOURCE_DIR)\n",
                     qPrintable(samplesFolder()));
        return 1;
    }
    rememberSampleStyles();
    const int runs = 9;

    printFigure("start-up --super-user: window shown, first in the process", startUpMs(true), "ms");
    const double superMs = medianMs(runs, [&] { startUpMs(true); });
    const double plainMs = medianMs(runs, [&] { startUpMs(false); });
    printFigure("start-up --super-user: window shown, median (goal < 200)", superMs, "ms");
    printFigure("start-up without --super-user: window shown, median", plainMs, "ms");
    printFigure("start-up ratio --super-user / plain (goal < 1.3)", superMs / plainMs, "x");
    printFigure("start-up --super-user: processor time, all threads, median (goal < 200)",
                medianOf(runs, [] { return startUpCpuMs(true); }), "ms");
    printFigure("start-up without --super-user: processor time, median",
                medianOf(runs, [] { return startUpCpuMs(false); }), "ms");

    // VYR-C firmware 2: the layout with the most status rows of the 200 x 200 splash models.
    const DeviceDescriptor descriptor(16, 1);
    const FirmwareVersion version(2, 0);
    VYRDocument document;
    document.restoreStylings();
    auto pRegistry = std::make_shared<VYRApplicationRegistry>(document);
    VYRUIConfigurationWidget widget(nullptr, &document, pRegistry, descriptor, version);
    widget.show();
    QCoreApplication::processEvents();
    VYRStyling& styling = document.getStyling(descriptor, version);
    QTemporaryDir otherFolder;
    for (const QString& name : QDir(samplesFolder() + "/C").entryList(QDir::Files))
        QFile::copy(samplesFolder() + "/C/" + name, otherFolder.filePath(name));
    const QStringList folders = {samplesFolder() + "/C", otherFolder.path()};
    int turn = 0;
    const double changeMs = medianMs(runs, [&] {
        styling.setValue(VYRStyling::StyleFolder, folders.at(++turn % 2));
        widget.onStyleDirectoryChanged();
        QCoreApplication::processEvents();
    });
    const double coreMs = medianMs(runs, [&] {
        styling.setValue(VYRStyling::StyleFolder, folders.at(++turn % 2));
        styling.load(descriptor, version);
        pRegistry->updateApplicationDescriptor(descriptor, version, styling);
        pRegistry->getApplicationDescriptor(descriptor, version)->getImageCollection();
    });
    printFigure("style-folder change to redrawn previews and status, median (goal < 100)", changeMs, "ms");
    printFigure("style file load, descriptor rebuild and pictures alone, median", coreMs, "ms");
    printFigure("style-folder change ratio widget / core", changeMs / coreMs, "x");
    printFigure("peak memory: --super-user, extended list, VYR-C connected (goal < 80)", memoryCasePeakMiB(),
                "MiB");
    // Last: it points this process's settings at a folder of its own.
    if (!measureExecStartUps()) {
        std::fprintf(stderr, "a start-up case failed\n");
        return 1;
    }
    return 0;
}

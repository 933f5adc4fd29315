// tarvo-screenshot --super-user --batch FILE: the batch tab after a batch (ScreenshotBatch).
// tarvo-screenshot FILE: shows the main window on the default virtual bench, loads the extended
// list, connects the first device, selects a program and saves the window as a picture.
#include "ScreenshotBatch.h"
#include "bootloader/BootloaderService.h"
#include "emulator/VirtualBenchSetup.h"
#include "gui/VYRMainWindow.h"
#include "gui/VYRTableTab.h"
#include "toolkit/UISettingsIdentity.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QSettings>
#include <QTemporaryDir>
#include <QTextStream>
#include <functional>

namespace {

// Runs the event loop until `done` holds or the time is up.
bool waitFor(const std::function<bool()>& done, int timeoutMs)
{
    QElapsedTimer timer;
    timer.start();
    while (!done() && timer.elapsed() < timeoutMs)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return done();
}

} // namespace

int main(int argc, char* argv[])
{
    DeviceIBootloaderService::setConcreteService(std::make_shared<BootloaderService>());
    QApplication app(argc, argv);
    QTextStream err(stderr);
    QStringList arguments = app.arguments();
    const bool batch = arguments.removeAll(QStringLiteral("--batch")) > 0;
    arguments.removeAll(QStringLiteral("--super-user"));
    if (arguments.size() != 2) {
        err << "usage: tarvo-screenshot [--super-user --batch] FILE.png\n";
        return 2;
    }
    // A fresh settings store, so the picture never shows the operator's own settings.
    QTemporaryDir settingsDir;
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settingsDir.path());
    UISettingsIdentity::set(QStringLiteral("TarvoScreenshot"), QStringLiteral("Screenshot"));

    VirtualBenchSetup bench;
    VirtualBenchSetup::Options options;
    options.simulate = true;
    QString error;
    if (!bench.install(options, &error)) {
        err << error << '\n';
        return 1;
    }

    VYRMainWindow window;
    window.show();
    if (batch) {
        const bool drawn = ScreenshotBatch::draw(window, arguments.at(1), &error);
        if (!drawn)
            err << error << '\n';
        return drawn ? 0 : 1;
    }
    VYRTableTab* pTab = window.tableTab();
    pTab->onOpenExtendedClicked();
    if (!waitFor([pTab] { return !pTab->devices().isEmpty(); }, 5000)) {
        err << "no device appeared on the virtual bench\n";
        return 1;
    }
    pTab->onConnectClicked();
    if (!pTab->device()) {
        err << "the first device did not connect\n";
        return 1;
    }
    // Selected once the window has settled, so that the row is scrolled into the final view.
    waitFor([] { return false; }, 300);
    pTab->selectProgram(QStringLiteral("Infections general"));
    waitFor([] { return false; }, 300);

    if (!window.grab().save(arguments.at(1))) {
        err << "cannot write " << arguments.at(1) << '\n';
        return 1;
    }
    return 0;
}

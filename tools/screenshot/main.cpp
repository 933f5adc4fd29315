// tarvo-screenshot FILE: shows the main window on the default virtual bench, loads the extended
// list, connects the first device, selects a program and saves the window as a picture.
// tarvo-screenshot --manual-test FILE: the manual test tab with a waveform measured instead.
// tarvo-screenshot --ui-tab TOP FILE: the super-user window with the VYR-C connected and its
// model tab on the sample style of the source tree TOP, icon preview in front.
#include "ManualTestShot.h"
#include "ScreenshotWait.h"
#include "UiTabShot.h"
#include "bootloader/BootloaderService.h"
#include "emulator/VirtualBenchSetup.h"
#include "gui/VYRMainWindow.h"
#include "gui/VYRTableTab.h"
#include "toolkit/UISettingsIdentity.h"

#include <QApplication>
#include <QSettings>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTextStream>

int main(int argc, char* argv[])
{
    DeviceIBootloaderService::setConcreteService(std::make_shared<BootloaderService>());
    QApplication app(argc, argv);
    QTextStream err(stderr);
    const QStringList arguments = app.arguments();
    const bool manualTest = arguments.size() == 3 && arguments.at(1) == QLatin1String("--manual-test");
    const bool uiTab = arguments.size() == 4 && arguments.at(1) == QLatin1String("--ui-tab");
    if (arguments.size() != 2 && !manualTest && !uiTab) {
        err << "usage: tarvo-screenshot [--manual-test] FILE.png | --ui-tab SOURCE_DIR FILE.png\n";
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

    if (manualTest || uiTab) {
        const QString problem =
            manualTest ? drawManualTestTab(arguments.at(2)) : drawUiTab(arguments.at(2), arguments.at(3));
        if (!problem.isEmpty())
            err << problem << '\n';
        return problem.isEmpty() ? 0 : 1;
    }

    VYRMainWindow window;
    window.show();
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

    if (!window.grab().save(app.arguments().at(1))) {
        err << "cannot write " << app.arguments().at(1) << '\n';
        return 1;
    }
    return 0;
}

// tarvo-screenshot FILE: shows the main window on the default virtual bench, loads the extended
// list, connects the first device, selects a program and saves the window as a picture.
// tarvo-screenshot --auto-test FILE: the auto test tab after a passed production test.
// tarvo-screenshot --auto-test-line FILE: its four slots on the line bench, one unit failed.
#include "AutoTestLineShot.h"
#include "AutoTestScreenshot.h"
// tarvo-screenshot --manual-test FILE: the manual test tab with a waveform measured instead.
// tarvo-screenshot --ui-tab TOP FILE: the super-user window with the VYR-C connected and its
// model tab on the sample style of the source tree TOP, icon preview in front.
// tarvo-screenshot --super-user --batch FILE: the batch tab after a batch (ScreenshotBatch).
// tarvo-screenshot --results FILE: the results tab over a store of made-up runs (ResultsShot).
// --german before the mode draws any of them with the German catalogues.
#include "ManualTestShot.h"
#include "ResultsShot.h"
#include "ScreenshotBatch.h"
#include "ScreenshotWait.h"
#include "UiTabShot.h"
#include "app/support/LanguageCatalogues.h"
#include "bootloader/BootloaderService.h"
#include "emulator/VirtualBenchSetup.h"
#include "gui/VYRDevicePanel.h"
#include "gui/VYRMainWindow.h"
#include "gui/VYRProgramListBar.h"
#include "gui/VYRTableTab.h"
#include "results/ResultsLocation.h"
#include "toolkit/UISettingsIdentity.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QSettings>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTextStream>

int main(int argc, char* argv[])
{
    DeviceIBootloaderService::setConcreteService(std::make_shared<BootloaderService>());
    QApplication app(argc, argv);
    QTextStream err(stderr);
    QStringList arguments = app.arguments();
    // "--super-user" is implied by "--batch"; it is accepted so the call reads like the tool's.
    arguments.removeAll(QStringLiteral("--super-user"));
    LanguageCatalogues catalogues;
    if (arguments.removeAll(QStringLiteral("--german")) > 0)
        catalogues.installGerman(QCoreApplication::applicationDirPath(),
                                 QLibraryInfo::location(QLibraryInfo::TranslationsPath));
    const QString mode = arguments.size() > 2 ? arguments.at(1) : QString();
    const bool manualTest = arguments.size() == 3 && mode == QLatin1String("--manual-test");
    const bool batch = arguments.size() == 3 && mode == QLatin1String("--batch");
    const bool uiTab = arguments.size() == 4 && mode == QLatin1String("--ui-tab");
    const bool autoTest = arguments.size() == 3 && mode == QLatin1String("--auto-test");
    const bool autoTestLine = arguments.size() == 3 && mode == QLatin1String("--auto-test-line");
    const bool results = arguments.size() == 3 && mode == QLatin1String("--results");
    if (arguments.size() != 2 && !manualTest && !uiTab && !batch && !autoTest && !autoTestLine && !results) {
        err << "usage: tarvo-screenshot [--manual-test | --auto-test | --auto-test-line | --results | "
               "--super-user "
               "--batch] "
               "FILE.png\n"
               "       tarvo-screenshot --ui-tab SOURCE_DIR FILE.png\n";
        return 2;
    }
    // A fresh settings store, so the picture never shows the operator's own settings.
    QTemporaryDir settingsDir;
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settingsDir.path());
    UISettingsIdentity::set(QStringLiteral("TarvoScreenshot"), QStringLiteral("Screenshot"));
    // Runs the pictures make are stored beside those settings, never in the operator's store.
    QSettings(UISettingsIdentity::organisation(), UISettingsIdentity::application())
        .setValue(QLatin1String(ResultsLocation::SettingsKey),
                  settingsDir.filePath(QStringLiteral("results.sqlite")));

    if (autoTest)
        return takeAutoTestScreenshot(arguments.at(2));
    if (autoTestLine)
        return takeAutoTestLineScreenshot(arguments.at(2));
    if (results)
        return takeResultsScreenshot(arguments.at(2));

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

    if (batch) {
        VYRMainWindow window(true);
        window.show();
        const bool drawn = ScreenshotBatch::draw(window, arguments.at(2), &error);
        if (!drawn)
            err << error << '\n';
        return drawn ? 0 : 1;
    }
    VYRMainWindow window;
    window.show();
    VYRTableTab* pTab = window.tableTab();
    pTab->listBar()->onOpenExtendedClicked();
    if (!waitFor([pTab] { return !pTab->devices().isEmpty(); }, 5000)) {
        err << "no device appeared on the virtual bench\n";
        return 1;
    }
    pTab->devicePanel()->onConnectClicked();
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

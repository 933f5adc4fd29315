// tarvo-screenshot FILE: shows the main window on the default virtual bench, loads the extended
// list, connects the first device, selects a program and saves the window as a picture.
// tarvo-screenshot --ui-tab TOP FILE: the super-user window with the VYR-C connected and its
// model tab on the sample style of the source tree TOP, icon preview in front.
#include "bootloader/BootloaderService.h"
#include "emulator/VirtualBenchSetup.h"
#include "gui/VYRMainWindow.h"
#include "gui/VYRTableTab.h"
#include "gui/VYRUIConfigurationWidget.h"
#include "gui/VYRUiTab.h"
#include "styling/VYRSettings.h"
#include "styling/VYRSupportedPairs.h"
#include "toolkit/UISettingsIdentity.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QPushButton>
#include <QSettings>
#include <QTabWidget>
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

// The VYR-C tab on samples/styles/C, named relative to the source tree as an operator would
// pick it there.
int drawUiTab(const QString& top, const QString& file, QTextStream& err)
{
    if (!QDir::setCurrent(top) || !QDir(QStringLiteral("samples/styles/C")).exists()) {
        err << "no samples/styles/C under " << top << '\n';
        return 1;
    }
    const DeviceDescriptor vyrC(16, 1);
    {
        VYRSettings settings;
        for (int major : {1, 2, 3})
            settings.addHistory(VYRSupportedPairs::styleHistoryKey(vyrC, major),
                                QStringLiteral("samples/styles/C"));
    }
    VYRMainWindow window(true);
    window.resize(1150, 1000);
    window.show();
    VYRTableTab* pPrograms = window.tableTab();
    if (!waitFor([pPrograms] { return !pPrograms->devices().isEmpty(); }, 5000)) {
        err << "no device appeared on the virtual bench\n";
        return 1;
    }
    pPrograms->onConnectClicked();
    VYRUiTab* pTab = nullptr;
    for (VYRUiTab* pCandidate : window.uiTabs()) {
        if (pCandidate->descriptor() == vyrC)
            pTab = pCandidate;
    }
    if (!pPrograms->device() || !pTab || !pTab->configureButton()->isEnabled()) {
        err << "the VYR-C did not connect\n";
        return 1;
    }
    window.tabs()->setCurrentWidget(pTab);
    if (auto* pPreviews = pTab->currentConfigurationWidget()->findChild<QTabWidget*>())
        pPreviews->setCurrentIndex(1);
    waitFor([] { return false; }, 300);
    if (!window.grab().save(file)) {
        err << "cannot write " << file << '\n';
        return 1;
    }
    return 0;
}

} // namespace

int main(int argc, char* argv[])
{
    DeviceIBootloaderService::setConcreteService(std::make_shared<BootloaderService>());
    QApplication app(argc, argv);
    QTextStream err(stderr);
    const QStringList arguments = app.arguments();
    const bool uiTab = arguments.size() == 4 && arguments.at(1) == QStringLiteral("--ui-tab");
    if (arguments.size() != 2 && !uiTab) {
        err << "usage: tarvo-screenshot FILE.png | --ui-tab SOURCE_DIR FILE.png\n";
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

    if (uiTab)
        return drawUiTab(arguments.at(2), arguments.at(3), err);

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

/*
 * Runs one production test on the default virtual bench in simulate mode, with time sped up five
 * times, then grabs the finished auto test tab into a picture. Each wait has a timeout, and a
 * timeout ends the run with exit code 1.
 */
#include "AutoTestScreenshot.h"

#include "ScreenshotWait.h"
#include "device/Idler.h"
#include "emulator/EmulatedClock.h"
#include "emulator/VirtualBenchSetup.h"
#include "gui/VYRAutoTestTab.h"
#include "programs/VYRDocument.h"

#include <QApplication>
#include <QComboBox>
#include <QPushButton>
#include <QTextStream>

namespace {

const int s_speedUp = 5;

} // namespace

int takeAutoTestScreenshot(const QString& fileName)
{
    QTextStream err(stderr);
    VirtualBenchSetup bench;
    VirtualBenchSetup::Options options;
    options.simulate = true;
    QString error;
    if (!bench.install(options, &error)) {
        err << error << '\n';
        return 1;
    }
    Idler::setTestSpeedUp(s_speedUp);
    EmulatedClock::setTestSpeedUp(s_speedUp);
    VYRDocument document;

    VYRAutoTestTab tab;
    tab.setWindowTitle(QStringLiteral("Auto Test"));
    tab.resize(1280, 800);
    tab.show();
    if (!waitFor([&tab] { return tab.stationList()->count() > 0 && tab.dutList()->count() > 0; }, 5000)) {
        err << "no test station or device under test on the virtual bench\n";
        return 1;
    }
    tab.onTestStationConnectClicked();
    // The unit is picked by its item data, not by its displayed text.
    tab.dutList()->setCurrentIndex(tab.dutList()->findData(QStringLiteral("ZVDH051020008")));
    tab.testButton()->click();
    // The whole run gets up to 180 s of wall time.
    if (!waitFor([&tab] { return tab.report().finished; }, 180000)) {
        err << "the test did not finish\n";
        return 1;
    }
    // A condition that never holds makes waitFor use its whole 500 ms, which gives a fixed pause
    // before the grab.
    waitFor([] { return false; }, 500);
    if (!tab.grab().save(fileName)) {
        err << "cannot write " << fileName << '\n';
        return 1;
    }
    return 0;
}

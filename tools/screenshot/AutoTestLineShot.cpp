/*
 * Drives the auto test tab through four parallel runs on a virtual line bench loaded from the
 * samples, then grabs the tab into a picture. The bench's bus is installed as the current USB
 * driver, and both clocks are sped up before the tab is built. The tab lives in its own block, so
 * it is destroyed before the driver is cleared at the end.
 */
#include "AutoTestLineShot.h"

#include "ScreenshotWait.h"
#include "device/Idler.h"
#include "emulator/EmulatedClock.h"
#include "emulator/VirtualBench.h"
#include "gui/VYRAutoTestSlot.h"
#include "gui/VYRAutoTestTab.h"
#include "usb/USBVirtualBus.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTextStream>

namespace {

// Four runs at once keep their stream deadlines at this speed-up.
const int s_speedUp = 2;
// Typed in order into slots 0 to 3; the fourth serial goes into the slot that is selected before
// the grab.
const char* const s_units[] = {"ZVDH051020008", "ZVCH016020006", "ZVDH051020017", "ZVDH051020024"};

bool loadLineBench(VirtualBench& bench, QString* error)
{
    QFile file(
        QDir(QStringLiteral(TARVO_SOURCE_DIR)).filePath(QStringLiteral("samples/line-bench/bench.json")));
    if (!file.open(QIODevice::ReadOnly)) {
        *error = file.fileName() + QStringLiteral(": ") + file.errorString();
        return false;
    }
    return VirtualBench::fromJson(file.readAll(), bench, error);
}

// A slot counts as done only when it is not running and its report is marked finished; an empty
// slot list counts as done.
bool allFinished(const VYRAutoTestTab& tab)
{
    for (const VYRAutoTestSlot* pSlot : tab.testSlots()) {
        if (pSlot->isRunning() || !pSlot->report().finished)
            return false;
    }
    return true;
}

} // namespace

int takeAutoTestLineScreenshot(const QString& fileName)
{
    QTextStream err(stderr);
    VirtualBench bench;
    QString error;
    if (!loadLineBench(bench, &error)) {
        err << error << '\n';
        return 1;
    }
    const std::shared_ptr<USBVirtualBus> pBus = bench.createBus();
    USBFtdiIDriver::setCurrent(pBus);
    Idler::setTestSpeedUp(s_speedUp);
    EmulatedClock::setTestSpeedUp(s_speedUp);
    int code = 0;
    {
        VYRAutoTestTab tab;
        tab.setWindowTitle(QStringLiteral("Auto Test"));
        tab.resize(1280, 800);
        tab.show();
        if (!waitFor([&tab] { return tab.stationList()->count() == 4 && tab.dutList()->count() == 4; },
                     5000)) {
            err << "the line bench's stations and units were not listed\n";
            return 1;
        }
        tab.connectAllButton()->click();
        // Bounded by both the slot count and the four serials, so a tab with fewer slots is never
        // indexed past its end. Emitting returnPressed acts as pressing Return in each field.
        for (int i = 0; i < tab.testSlots().size() && i < 4; ++i) {
            QLineEdit* pField = tab.testSlots().at(i)->serialEdit();
            pField->setText(QLatin1String(s_units[i]));
            QMetaObject::invokeMethod(pField, "returnPressed");
        }
        // When the slot count is not four, the wait is skipped by short-circuit; otherwise the
        // runs get up to 300 s. A failure still selects the slot but skips the grab.
        if (tab.testSlots().size() != 4 || !waitFor([&tab] { return allFinished(tab); }, 300000)) {
            err << "the four runs did not finish\n";
            code = 1;
        }
        // The failed unit's slot selected: its red log and its plots below.
        tab.selectSlot(tab.testSlots().last());
        waitFor([] { return false; }, 500);
        if (code == 0 && !tab.grab().save(fileName)) {
            err << "cannot write " << fileName << '\n';
            code = 1;
        }
    }
    USBFtdiIDriver::setCurrent(nullptr);
    return code;
}

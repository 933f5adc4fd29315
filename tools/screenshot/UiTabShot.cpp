/*
 * Builds the model tab screenshot. The working directory becomes `top` so the relative folder
 * samples/styles/C resolves, and that folder is put into the style history for firmware majors 1
 * to 3. A super-user window then waits up to five seconds for a device and connects it. The model
 * tab whose descriptor matches is shown with its second preview page, and the window is saved. The
 * empty string means success; otherwise the text names what failed.
 */
#include "UiTabShot.h"

#include "ScreenshotWait.h"
#include "gui/VYRMainWindow.h"
#include "gui/VYRTableTab.h"
#include "gui/VYRUIConfigurationWidget.h"
#include "gui/VYRUiTab.h"
#include "styling/VYRSettings.h"
#include "styling/VYRSupportedPairs.h"

#include <QDir>
#include <QPushButton>
#include <QTabWidget>

// The VYR-C tab on samples/styles/C, named relative to the source tree as an operator would
// pick it there.
QString drawUiTab(const QString& top, const QString& file)
{
    // setCurrent changes the directory for the whole process, so the existence check and later
    // relative paths depend on it.
    if (!QDir::setCurrent(top) || !QDir(QStringLiteral("samples/styles/C")).exists())
        return QStringLiteral("no samples/styles/C under ") + top;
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
    if (!waitFor([pPrograms] { return !pPrograms->devices().isEmpty(); }, 5000))
        return QStringLiteral("no device appeared on the virtual bench");
    pPrograms->onConnectClicked();
    VYRUiTab* pTab = nullptr;
    for (VYRUiTab* pCandidate : window.uiTabs()) {
        if (pCandidate->descriptor() == vyrC)
            pTab = pCandidate;
    }
    // Fails when there is no connected device, no tab for this descriptor, or the tab's configure
    // button is still disabled.
    if (!pPrograms->device() || !pTab || !pTab->configureButton()->isEnabled())
        return QStringLiteral("the VYR-C did not connect");
    window.tabs()->setCurrentWidget(pTab);
    if (auto* pPreviews = pTab->currentConfigurationWidget()->findChild<QTabWidget*>())
        pPreviews->setCurrentIndex(1);
    // The condition never holds, so this always processes events for the full 300 ms, letting the
    // tab settle before the grab.
    waitFor([] { return false; }, 300);
    if (!window.grab().save(file))
        return QStringLiteral("cannot write ") + file;
    return QString();
}

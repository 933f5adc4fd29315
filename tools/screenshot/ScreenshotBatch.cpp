/*
 * Builds the batch screenshot. draw first selects the "Batch" tab so it builds its page, then
 * opens the extended program list, points each supported model's styling at a sample style folder,
 * presses "All" on the batch tab and saves the grabbed window to the file. styleFromSamples tries
 * the subfolders of samples/styles in name order and keeps the first one the styling loads from.
 * Each failure leaves a message in *error and returns false.
 */
#include "ScreenshotBatch.h"

#include "gui/VYRBatchTab.h"
#include "gui/VYRMainWindow.h"
#include "gui/VYRProgramListBar.h"
#include "styling/VYRSupportedPairs.h"

#include <QDir>
#include <QPushButton>
#include <QTabWidget>

#ifndef TARVO_SOURCE_DIR
// Without a build-supplied source directory, the samples path is resolved against the current
// working directory.
#define TARVO_SOURCE_DIR "."
#endif

void ScreenshotBatch::styleFromSamples(VYRMainWindow& window)
{
    const QDir samples(QStringLiteral(TARVO_SOURCE_DIR "/samples/styles"));
    for (const VYRSupportedPair& pair : VYRSupportedPairs::all()) {
        // Styling is looked up per firmware major, always with minor 0.
        const FirmwareVersion version(pair.firmwareMajor, 0);
        VYRStyling& styling = window.document().getStyling(pair.descriptor, version);
        // If no folder loads, the styling keeps the last folder tried and stays unloaded; the
        // batch still runs.
        for (const QString& folder : samples.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name)) {
            styling.setValue(VYRStyling::StyleFolder, samples.filePath(folder));
            styling.load(pair.descriptor, version);
            if (styling.isLoaded())
                break;
        }
    }
}

bool ScreenshotBatch::draw(VYRMainWindow& window, const QString& file, QString* error)
{
    window.resize(1000, 720);
    // The tab builds its page when shown, as when the operator chooses it.
    for (int i = 0; i < window.tabs()->count(); ++i) {
        if (window.tabs()->tabText(i) == QLatin1String("Batch"))
            window.tabs()->setCurrentIndex(i);
    }
    // The Batch tab exists only in a window built for the super user, so a missing tab points to
    // the wrong start mode.
    VYRBatchTab* pBatch = window.findChild<VYRBatchTab*>();
    if (!pBatch) {
        *error = QStringLiteral("no Batch tab: start with --super-user");
        return false;
    }
    window.tableTab()->listBar()->onOpenExtendedClicked();
    styleFromSamples(window);
    pBatch->allButton()->click();
    if (pBatch->devices().isEmpty()) {
        *error = QStringLiteral("no device on the virtual bench");
        return false;
    }
    if (!window.grab().save(file)) {
        *error = QStringLiteral("cannot write ") + file;
        return false;
    }
    return true;
}

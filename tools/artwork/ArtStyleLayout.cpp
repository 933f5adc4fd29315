/*
 * Builds the fixed catalogue of device UI layouts that the artwork tool draws. Each factory
 * creates one layout from its folder name and splash size, then appends groups of icon file names
 * through add, with one call per shared pixel size. all returns the layouts in the order A, C, D,
 * and the caller draws each layout's splash and then its icons in the stored order. Layouts are
 * plain values with no shared state, so every call to all builds a fresh set.
 */
#include "ArtStyleLayout.h"

#include <QStringList>

ArtStyleLayout::ArtStyleLayout(const QString& folder, const QSize& splashSize)
    : m_folder(folder)
    , m_splashSize(splashSize)
{
}

// Each layout is built anew on every call; this order is the order of the folders written and of
// the rows on the contact sheet.
QVector<ArtStyleLayout> ArtStyleLayout::all()
{
    return {layoutA(), layoutC(), layoutD()};
}

// Every layout folder uses this one splash name; the caller joins it to the folder path, as in
// samples/styles/D/splashScreen.png.
QString ArtStyleLayout::splashFileName()
{
    return QStringLiteral("splashScreen.png");
}

// Appends the names in list order with no check for names already present, so the order of calls
// fixes the order in which icons are drawn. QSize takes the width first, so add(..., 120, 80)
// gives icons 120 wide and 80 high.
void ArtStyleLayout::add(const QStringList& fileNames, int width, int height)
{
    for (const QString& fileName : fileNames) {
        m_icons.append({fileName, QSize(width, height)});
    }
}

// A 200 × 200 splash and 23 icons. A file name may carry a different size in another layout:
// upIcon.png is 80 × 80 here, 68 × 68 in C and 40 × 40 in D. These do not clash because each
// layout writes into its own folder.
ArtStyleLayout ArtStyleLayout::layoutA()
{
    ArtStyleLayout layout(QStringLiteral("A"), QSize(200, 200));
    layout.add({"upIcon.png", "upPressedIcon.png", "downIcon.png", "downPressedIcon.png", "playIcon.png",
                "playPressedIcon.png"},
               80, 80);
    layout.add({"bigBackIcon.png", "bigPressedBackIcon.png", "bigRunIcon.png", "bigPressedRunIcon.png",
                "bigPauseIcon.png", "bigPressedPauseIcon.png", "bigPlusIcon.png", "bigPressedPlusIcon.png",
                "bigMinusIcon.png", "bigPressedMinusIcon.png"},
               120, 80);
    layout.add(
        {"battery0Icon.png", "battery1Icon.png", "battery2Icon.png", "battery3Icon.png", "powerIcon.png"}, 50,
        30);
    // Only some models and firmware generations of this layout show the buzzer state.
    layout.add({"buzzerOnIcon.png", "buzzerOffIcon.png"}, 50, 30);
    return layout;
}

// 49 icons on a 200 × 200 splash; here the pressed variants put "pressed" first in the name,
// unlike layout A.
ArtStyleLayout ArtStyleLayout::layoutC()
{
    ArtStyleLayout layout(QStringLiteral("C"), QSize(200, 200));
    layout.add({"upIcon.png",    "pressedUpIcon.png",    "downIcon.png",       "pressedDownIcon.png",
                "playIcon.png",  "pressedPlayIcon.png",  "settingsIcon.png",   "pressedSettingsIcon.png",
                "editIcon.png",  "pressedEditIcon.png",  "deleteIcon.png",     "pressedDeleteIcon.png",
                "backIcon.png",  "pressedBackIcon.png",  "runIcon.png",        "pressedRunIcon.png",
                "pauseIcon.png", "pressedPauseIcon.png", "plusIcon.png",       "pressedPlusIcon.png",
                "minusIcon.png", "pressedMinusIcon.png", "nextIcon.png",       "pressedNextIcon.png",
                "prevIcon.png",  "pressedPrevIcon.png",  "deleteLineIcon.png", "pressedDeleteLineIcon.png"},
               68, 68);
    layout.add({"programAddIcon.png", "programEditIcon.png", "programDeleteIcon.png",
                "continuityTestIcon.png", "infoIcon.png"},
               70, 70);
    layout.add({"yesIcon.png", "noIcon.png", "allIcon.png"}, 70, 40);
    layout.add({"capsKey.png", "backKey.png"}, 24, 24);
    layout.add({"coilIcon.png", "electrodesIcon.png"}, 100, 80);
    layout.add({"smallCoilIcon.png", "smallElectrodesIcon.png"}, 50, 40);
    layout.add(
        {"battery0Icon.png", "battery1Icon.png", "battery2Icon.png", "battery3Icon.png", "powerIcon.png"}, 50,
        30);
    // Only some models and firmware generations of this layout show the speaker state.
    layout.add({"speakerOnIcon.png", "speakerOffIcon.png"}, 50, 30);
    return layout;
}

// The only layout with a wider 300 × 200 splash; it has 62 icons, and its speaker icons share the
// 50 × 30 call of the battery icons.
ArtStyleLayout ArtStyleLayout::layoutD()
{
    ArtStyleLayout layout(QStringLiteral("D"), QSize(300, 200));
    layout.add({"runIcon.png", "pressedRunIcon.png", "pauseIcon.png", "pressedPauseIcon.png",
                "returnIcon.png", "pressedReturnIcon.png"},
               60, 60);
    layout.add({"backIcon.png", "pressedBackIcon.png", "nextIcon.png", "pressedNextIcon.png", "prevIcon.png",
                "pressedPrevIcon.png", "deleteLineIcon.png", "pressedDeleteLineIcon.png"},
               68, 68);
    layout.add({"plusIcon.png", "pressedPlusIcon.png", "minusIcon.png", "pressedMinusIcon.png",
                "sliderBar.png", "pressedSliderBar.png", "upIcon.png", "pressedUpIcon.png", "downIcon.png",
                "pressedDownIcon.png", "playIcon.png", "pressedPlayIcon.png", "editIcon.png",
                "pressedEditIcon.png", "deleteIcon.png", "pressedDeleteIcon.png", "smallBackIcon.png",
                "pressedSmallBackIcon.png"},
               40, 40);
    layout.add({"settingsIcon.png", "shutdownIcon.png"}, 30, 30);
    layout.add({"programAddIcon.png", "programEditIcon.png", "programDeleteIcon.png",
                "continuityTestIcon.png", "infoIcon.png", "exitIcon.png"},
               70, 70);
    layout.add({"yesIcon.png", "noIcon.png", "allIcon.png"}, 70, 40);
    layout.add({"capsKey.png", "backKey.png"}, 24, 24);
    layout.add({"coilIcon.png", "electrodesIcon.png"}, 100, 80);
    // The second hardware revision has more output modes.
    layout.add({"coilElectrodesIcon.png", "dualElectrodesIcon.png", "electrodesLeftIcon.png"}, 100, 80);
    layout.add({"smallCoilIcon.png", "smallElectrodesIcon.png"}, 50, 40);
    // Small counterparts of the second revision's modes, at the 50 × 40 size of the other small
    // output icons.
    layout.add({"smallCoilElectrodesIcon.png", "smallDualElectrodesIcon.png", "smallElectrodesLeftIcon.png"},
               50, 40);
    layout.add({"battery0Icon.png", "battery1Icon.png", "battery2Icon.png", "battery3Icon.png",
                "powerIcon.png", "speakerOnIcon.png", "speakerOffIcon.png"},
               50, 30);
    return layout;
}

/*
 * Maps a device descriptor to its model's fixed UI-table layout. The model table picks one of
 * three layout builders, and each fills in the signature, splash size, font format, colour keys
 * and icons in table order; forDevice then adds the model's styling keys. The order of the
 * addIcons calls is the order of the icons in the table, so moving a call moves every later icon.
 * A nonzero signature is what marks a layout as non-empty.
 */
#include "vyr/VYRApplicationLayout.h"

#include "styling/VYRModelTable.h"
#include "styling/VYRStylingTraits.h"

namespace {

using Key = VYRStylingTraits;

// Each layout's signature must stay nonzero, since isEmpty() tests the signature alone.
constexpr quint32 SignatureA = 0xB35E7A;
constexpr quint32 SignatureC = 0xB283A1;
constexpr quint32 SignatureD = 0x2B8E37;

// Icon groups shared by several layouts, each added at the same size wherever used: battery 50x30,
// choices 70x40, keys 24x24.
const QStringList BatteryIcons = {"battery0Icon.png", "battery1Icon.png", "battery2Icon.png",
                                  "battery3Icon.png", "powerIcon.png"};
const QStringList ChoiceIcons = {"yesIcon.png", "noIcon.png", "allIcon.png"};
const QStringList KeyIcons = {"capsKey.png", "backKey.png"};

} // namespace

VYRApplicationLayout VYRApplicationLayout::forDevice(const DeviceDescriptor& descriptor,
                                                     const FirmwareVersion& version)
{
    const VYRModel* pModel = VYRModelTable::find(descriptor);
    // For an unknown model this gives a default layout with signature 0, which
    // VYRApplicationDescriptor treats as empty.
    if (!pModel)
        return VYRApplicationLayout();
    // The firmware decides whether the optional icons appear, so two majors of one model can
    // differ in icon count and icon positions.
    const bool optionalIcons = pModel->showsOptionalIcons(version);
    VYRApplicationLayout layout;
    // A layout value other than these three leaves the default layout: only the styling keys get
    // set, and isEmpty() still holds.
    switch (pModel->layout) {
    case VYRModel::LayoutA:
        layout = layoutA(optionalIcons);
        break;
    case VYRModel::LayoutC:
        layout = layoutC(optionalIcons);
        break;
    case VYRModel::LayoutD:
        layout = layoutD(optionalIcons);
        break;
    }
    layout.m_stylingKeys = pModel->stylingKeys;
    return layout;
}

void VYRApplicationLayout::addIcons(const QStringList& filenames, int width, int height)
{
    // Every file in one call gets the same size. Names are not checked for duplicates here;
    // VYRApplicationDescriptor::addIcon asserts that.
    for (const QString& filename : filenames)
        m_icons.append(VYRIconDescriptor(filename, width, height));
}

VYRApplicationLayout VYRApplicationLayout::layoutA(bool buzzerIcons)
{
    VYRApplicationLayout layout;
    layout.m_signature = SignatureA;
    layout.m_splashSize = QSize(200, 200);
    layout.m_fontFormat = IndexFontFormat;
    layout.m_colourKeys = {Key::BackgroundColour, Key::SeparatorColour, Key::FontHighlightColour};
    // Layout A holds 21 icons, or 23 with the buzzer pair.
    layout.addIcons({"upIcon.png", "upPressedIcon.png", "downIcon.png", "downPressedIcon.png", "playIcon.png",
                     "playPressedIcon.png"},
                    80, 80);
    layout.addIcons({"bigBackIcon.png", "bigPressedBackIcon.png", "bigRunIcon.png", "bigPressedRunIcon.png",
                     "bigPauseIcon.png", "bigPressedPauseIcon.png", "bigPlusIcon.png",
                     "bigPressedPlusIcon.png", "bigMinusIcon.png", "bigPressedMinusIcon.png"},
                    120, 80);
    layout.addIcons(BatteryIcons, 50, 30);
    // The optional pair comes last, so leaving it out shifts no other icon.
    if (buzzerIcons)
        layout.addIcons({"buzzerOnIcon.png", "buzzerOffIcon.png"}, 50, 30);
    return layout;
}

VYRApplicationLayout VYRApplicationLayout::layoutC(bool speakerIcons)
{
    VYRApplicationLayout layout;
    layout.m_signature = SignatureC;
    layout.m_splashSize = QSize(200, 200);
    layout.m_fontFormat = AlphaFontFormat;
    // Four colours, in an order different from layout A: background, highlight, font, separator.
    layout.m_colourKeys = {Key::BackgroundColour, Key::FontHighlightColour, Key::FontColour,
                           Key::SeparatorColour};
    // Layout C has 28 icons at 68x68, then groups of 5, 3, 2, 2, 2 and 5, giving 47 icons, or 49
    // with the speaker pair.
    layout.addIcons(
        {"upIcon.png",    "pressedUpIcon.png",    "downIcon.png",       "pressedDownIcon.png",
         "playIcon.png",  "pressedPlayIcon.png",  "settingsIcon.png",   "pressedSettingsIcon.png",
         "editIcon.png",  "pressedEditIcon.png",  "deleteIcon.png",     "pressedDeleteIcon.png",
         "backIcon.png",  "pressedBackIcon.png",  "runIcon.png",        "pressedRunIcon.png",
         "pauseIcon.png", "pressedPauseIcon.png", "plusIcon.png",       "pressedPlusIcon.png",
         "minusIcon.png", "pressedMinusIcon.png", "nextIcon.png",       "pressedNextIcon.png",
         "prevIcon.png",  "pressedPrevIcon.png",  "deleteLineIcon.png", "pressedDeleteLineIcon.png"},
        68, 68);
    layout.addIcons({"programAddIcon.png", "programEditIcon.png", "programDeleteIcon.png",
                     "continuityTestIcon.png", "infoIcon.png"},
                    70, 70);
    layout.addIcons(ChoiceIcons, 70, 40);
    layout.addIcons(KeyIcons, 24, 24);
    layout.addIcons({"coilIcon.png", "electrodesIcon.png"}, 100, 80);
    layout.addIcons({"smallCoilIcon.png", "smallElectrodesIcon.png"}, 50, 40);
    layout.addIcons(BatteryIcons, 50, 30);
    if (speakerIcons)
        layout.addIcons({"speakerOnIcon.png", "speakerOffIcon.png"}, 50, 30);
    return layout;
}

VYRApplicationLayout VYRApplicationLayout::layoutD(bool electrodeIcons)
{
    VYRApplicationLayout layout;
    layout.m_signature = SignatureD;
    // Layout D is the only one with a non-square splash, 300x200.
    layout.m_splashSize = QSize(300, 200);
    layout.m_fontFormat = AlphaFontFormat;
    layout.m_colourKeys = {Key::BackgroundColour, Key::FontHighlightColour, Key::FontColour,
                           Key::SeparatorColour,  Key::SliderColour,        Key::SliderVolColour};
    layout.addIcons({"runIcon.png", "pressedRunIcon.png", "pauseIcon.png", "pressedPauseIcon.png",
                     "returnIcon.png", "pressedReturnIcon.png"},
                    60, 60);
    layout.addIcons({"backIcon.png", "pressedBackIcon.png", "nextIcon.png", "pressedNextIcon.png",
                     "prevIcon.png", "pressedPrevIcon.png", "deleteLineIcon.png",
                     "pressedDeleteLineIcon.png"},
                    68, 68);
    layout.addIcons({"plusIcon.png", "pressedPlusIcon.png", "minusIcon.png", "pressedMinusIcon.png",
                     "sliderBar.png", "pressedSliderBar.png", "upIcon.png", "pressedUpIcon.png",
                     "downIcon.png", "pressedDownIcon.png", "playIcon.png", "pressedPlayIcon.png",
                     "editIcon.png", "pressedEditIcon.png", "deleteIcon.png", "pressedDeleteIcon.png",
                     "smallBackIcon.png", "pressedSmallBackIcon.png"},
                    40, 40);
    layout.addIcons({"settingsIcon.png", "shutdownIcon.png"}, 30, 30);
    layout.addIcons({"programAddIcon.png", "programEditIcon.png", "programDeleteIcon.png",
                     "continuityTestIcon.png", "infoIcon.png", "exitIcon.png"},
                    70, 70);
    layout.addIcons(ChoiceIcons, 70, 40);
    layout.addIcons(KeyIcons, 24, 24);
    layout.addIcons({"coilIcon.png", "electrodesIcon.png"}, 100, 80);
    // Unlike A and C, the optional icons sit in the middle of the list. With them, the small coil
    // icons move three places, and everything after the second group moves six.
    if (electrodeIcons)
        layout.addIcons({"coilElectrodesIcon.png", "dualElectrodesIcon.png", "electrodesLeftIcon.png"}, 100,
                        80);
    layout.addIcons({"smallCoilIcon.png", "smallElectrodesIcon.png"}, 50, 40);
    if (electrodeIcons)
        layout.addIcons(
            {"smallCoilElectrodesIcon.png", "smallDualElectrodesIcon.png", "smallElectrodesLeftIcon.png"}, 50,
            40);
    // Seven icons at 50x30 always close the list: the battery icons plus the speaker pair. D has
    // 56 icons, or 62 with the electrode icons.
    layout.addIcons(BatteryIcons + QStringList{"speakerOnIcon.png", "speakerOffIcon.png"}, 50, 30);
    return layout;
}

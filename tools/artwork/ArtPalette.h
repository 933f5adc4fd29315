#pragma once

#include <QColor>

// The colours of every picture the generator draws, kept in one place so that the device
// styles and the desktop icons stay consistent with each other.
class ArtPalette
{
public:
    // Device screens: dark background, light pictograms, one blue highlight for pressed buttons.
    static QColor deviceBackground();
    static QColor deviceButtonTop();
    static QColor deviceButtonBottom();
    static QColor deviceButtonBorder();
    static QColor devicePressedTop();
    static QColor devicePressedBottom();
    static QColor devicePressedBorder();
    static QColor deviceInk();
    static QColor devicePressedInk();
    static QColor deviceDimInk();
    static QColor deviceWave();
    static QColor deviceGreen();
    static QColor deviceRed();
    static QColor deviceAmber();
    static QColor deviceBlue();
    static QColor deviceCopper();
    static QColor deviceCopperDark();
    static QColor deviceCore();
    static QColor devicePad();
    static QColor devicePadGel();

    // Desktop icons: drawn for a light window background, with dark outlines.
    static QColor outline();
    static QColor slate();
    static QColor slateLight();
    static QColor grey();
    static QColor greyLight();
    static QColor green();
    static QColor greenDark();
    static QColor red();
    static QColor redDark();
    static QColor blue();
    static QColor blueDark();
    static QColor amber();
    static QColor amberDark();
    static QColor amberDeep();
    static QColor paper();
    static QColor wood();
    static QColor straw();
    static QColor strawDark();
    static QColor eraser();
    static QColor screenGlass();
    static QColor screenWave();
};

/*
 * Returns the fixed colours used by the artwork code, each as a new QColor built from three 8-bit
 * RGB components, which leaves it fully opaque. No state is kept, so these functions can be called
 * in any order and any number of times. The device group comes first and the desktop-icon group
 * after it.
 */
#include "ArtPalette.h"

// ArtSplash fills the whole image with this colour and fades its radial glow out to it, so the
// splash corners are exactly this value.
QColor ArtPalette::deviceBackground()
{
    return QColor(0x0f, 0x15, 0x1c);
}
QColor ArtPalette::deviceButtonTop()
{
    return QColor(0x26, 0x34, 0x43);
}
QColor ArtPalette::deviceButtonBottom()
{
    return QColor(0x18, 0x22, 0x2d);
}
QColor ArtPalette::deviceButtonBorder()
{
    return QColor(0x45, 0x5e, 0x77);
}
// Same components as deviceBlue, but the two are separate functions, so changing one leaves the
// other as it is.
QColor ArtPalette::devicePressedTop()
{
    return QColor(0x3d, 0xa5, 0xea);
}
QColor ArtPalette::devicePressedBottom()
{
    return QColor(0x1d, 0x6c, 0xb0);
}
QColor ArtPalette::devicePressedBorder()
{
    return QColor(0xa4, 0xd8, 0xf8);
}
QColor ArtPalette::deviceInk()
{
    return QColor(0xe8, 0xee, 0xf4);
}
// Only the ink changes when a button is pressed; both the normal and the pressed ink stay light
// against the dark screen.
QColor ArtPalette::devicePressedInk()
{
    return QColor(0xff, 0xff, 0xff);
}
QColor ArtPalette::deviceDimInk()
{
    return QColor(0x6d, 0x7f, 0x90);
}
// ArtSplash runs its wave gradient from this colour at the left margin to deviceGreen at the right
// margin.
QColor ArtPalette::deviceWave()
{
    return QColor(0x3c, 0xc8, 0xf0);
}
QColor ArtPalette::deviceGreen()
{
    return QColor(0x5c, 0xd6, 0x7e);
}
QColor ArtPalette::deviceRed()
{
    return QColor(0xf2, 0x5f, 0x56);
}
QColor ArtPalette::deviceAmber()
{
    return QColor(0xf5, 0xb9, 0x42);
}
QColor ArtPalette::deviceBlue()
{
    return QColor(0x3d, 0xa5, 0xea);
}
QColor ArtPalette::deviceCopper()
{
    return QColor(0xf0, 0xa2, 0x58);
}
QColor ArtPalette::deviceCopperDark()
{
    return QColor(0x9a, 0x5a, 0x26);
}
QColor ArtPalette::deviceCore()
{
    return QColor(0x5a, 0x68, 0x76);
}
QColor ArtPalette::devicePad()
{
    return QColor(0xd5, 0xde, 0xe6);
}
QColor ArtPalette::devicePadGel()
{
    return QColor(0x6f, 0xb4, 0xe8);
}

// The desktop colours below are fixed values too and share none of the device values above.
QColor ArtPalette::outline()
{
    return QColor(0x2b, 0x3a, 0x48);
}
QColor ArtPalette::slate()
{
    return QColor(0x3f, 0x51, 0x63);
}
QColor ArtPalette::slateLight()
{
    return QColor(0x5d, 0x72, 0x87);
}
QColor ArtPalette::grey()
{
    return QColor(0x7d, 0x8b, 0x97);
}
QColor ArtPalette::greyLight()
{
    return QColor(0xc3, 0xcc, 0xd4);
}
QColor ArtPalette::green()
{
    return QColor(0x2e, 0xa4, 0x4f);
}
QColor ArtPalette::greenDark()
{
    return QColor(0x1b, 0x6f, 0x34);
}
QColor ArtPalette::red()
{
    return QColor(0xdc, 0x45, 0x3b);
}
QColor ArtPalette::redDark()
{
    return QColor(0x98, 0x29, 0x22);
}
QColor ArtPalette::blue()
{
    return QColor(0x2f, 0x80, 0xd1);
}
QColor ArtPalette::blueDark()
{
    return QColor(0x1a, 0x4f, 0x8a);
}
QColor ArtPalette::amber()
{
    return QColor(0xf6, 0xca, 0x66);
}
QColor ArtPalette::amberDark()
{
    return QColor(0xe2, 0xa6, 0x36);
}
QColor ArtPalette::amberDeep()
{
    return QColor(0xa8, 0x71, 0x16);
}
QColor ArtPalette::paper()
{
    return QColor(0xf7, 0xf9, 0xfb);
}
QColor ArtPalette::wood()
{
    return QColor(0x9c, 0x6b, 0x3c);
}
QColor ArtPalette::straw()
{
    return QColor(0xe8, 0xbb, 0x55);
}
QColor ArtPalette::strawDark()
{
    return QColor(0xb3, 0x82, 0x22);
}
QColor ArtPalette::eraser()
{
    return QColor(0xe5, 0x8a, 0x8a);
}
QColor ArtPalette::screenGlass()
{
    return QColor(0x0b, 0x16, 0x20);
}
QColor ArtPalette::screenWave()
{
    return QColor(0x4f, 0xd8, 0xff);
}

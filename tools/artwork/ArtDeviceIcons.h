#pragma once

#include "ArtDevicePainter.h"

#include <QImage>
#include <QSize>
#include <QString>

// Turns a device icon file name into its picture. The name says what to draw: "pressed"
// anywhere in it asks for the pressed face, a leading "big" or "small" only changes the size.
class ArtDeviceIcons
{
public:
    // An opaque picture on the screen background (the device stores colour without alpha);
    // a null image when the name is not a known icon.
    static QImage render(const QString& fileName, const QSize& size);

private:
    enum class Face { Button, Plain };
    struct Recipe
    {
        ArtDevicePainter::Kind kind;
        Face face;
    };

    static QString subject(const QString& fileName, bool* pressed);
    static bool recipe(const QString& subject, Recipe* found);
};

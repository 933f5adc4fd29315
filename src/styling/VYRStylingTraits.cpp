/*
 * Supplies the fixed list of styling keys and a UI label for each key. Both tables are built once,
 * on first use, in function-local statics.
 */
#include "styling/VYRStylingTraits.h"

#include <QHash>

const QList<int>& VYRStylingTraits::allKeys()
{
    // This list is kept by hand rather than derived from the enum, so a new key must be added here
    // and to the labels before any code that walks the list sees it.
    static const QList<int> s_keys = {StyleFolder,  SplashScreen,    BackgroundColour, SeparatorColour,
                                      SliderColour, SliderVolColour, FontColour,       FontHighlightColour,
                                      ListFont,     TimeFont,        TimeFontColour,   SimpleMenu};
    return s_keys;
}

QString VYRStylingTraits::getLabel(int key)
{
    // "Seperator" is the label the operators know; keep its spelling.
    static const QHash<int, QString> s_labels = {
        {StyleFolder, QStringLiteral("Style folder")},
        {SplashScreen, QStringLiteral("Splash screen")},
        {BackgroundColour, QStringLiteral("Background colour")},
        {SeparatorColour, QStringLiteral("Seperator colour")},
        {SliderColour, QStringLiteral("Slider colour")},
        {SliderVolColour, QStringLiteral("Slider vol colour")},
        {FontColour, QStringLiteral("Font colour")},
        {FontHighlightColour, QStringLiteral("Font highlight colour")},
        {ListFont, QStringLiteral("List font")},
        {TimeFont, QStringLiteral("Time font")},
        {TimeFontColour, QStringLiteral("Time font colour")},
        {SimpleMenu, QStringLiteral("Simple menu")},
    };
    return s_labels.value(key);
}

#pragma once

#include <QList>
#include <QString>

// The keys of a styling. The numbers are fixed: they appear in style files and in the device's
// UI table.
class VYRStylingTraits
{
public:
    enum Key : int {
        StyleFolder = 0,
        SplashScreen = 1,
        BackgroundColour = 30,
        SeparatorColour = 31,
        SliderColour = 32,
        SliderVolColour = 33,
        FontColour = 60,
        FontHighlightColour = 61,
        ListFont = 62,
        TimeFont = 90,
        TimeFontColour = 91,
        SimpleMenu = 120,
    };

    // Every key, in ascending order.
    static const QList<int>& allKeys();

    // The label the UI tab shows for a key (never translated); empty for an unknown key.
    static QString getLabel(int key);
};

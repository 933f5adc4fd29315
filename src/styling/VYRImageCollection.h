#pragma once

#include "styling/VYRImage.h"

#include <QList>

// The splash picture and the icons of one device model, loaded from a style folder.
class VYRImageCollection
{
public:
    VYRImageCollection() = default;
    VYRImageCollection(const VYRIconDescriptor& splash, const QList<VYRIconDescriptor>& icons,
                       const VYRStyling& styling);

    // The splash and every icon are valid, and there is at least one icon.
    bool isValid() const;
    // The first problem found: splash, "No icons found.", the first invalid icon; else "No errors.".
    QString getErrorString() const;
    // The same, naming the file of the picture (VYRImage::getErrorDetail).
    QString getErrorDetail() const;

    const VYRImage& getSplash() const { return m_splash; }
    const QList<VYRImage>& getIcons() const { return m_icons; }

    // The splash pixels, then each icon's in order, without sizes or separators: the device
    // knows the sizes. Only for a valid collection.
    void format(QByteArray& out) const;

private:
    // The splash when invalid, else the first invalid icon; null when all are valid.
    const VYRImage* firstInvalid() const;

    VYRImage m_splash;
    QList<VYRImage> m_icons;
};

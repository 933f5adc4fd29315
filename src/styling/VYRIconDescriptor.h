#pragma once

#include <QSize>
#include <QString>

// What the device expects of one picture: its file name in the style folder, its exact pixel
// size and the pixel format it is stored in.
class VYRIconDescriptor
{
public:
    enum PixelFormat : int { Rgb888 = 0, Rgb565 = 1 };

    VYRIconDescriptor() = default;
    VYRIconDescriptor(const QString& filename, int width, int height, int pixelFormat = Rgb888);

    QString getFilename() const { return m_filename; }
    int getWidth() const { return m_width; }
    int getHeight() const { return m_height; }
    QSize getSize() const { return QSize(m_width, m_height); }
    int getPixelFormat() const { return m_pixelFormat; }

    bool operator==(const VYRIconDescriptor& other) const;
    bool operator!=(const VYRIconDescriptor& other) const { return !(*this == other); }

private:
    QString m_filename;
    int m_width = 0;
    int m_height = 0;
    int m_pixelFormat = Rgb888;
};

#pragma once

#include "styling/VYRIconDescriptor.h"

#include <QByteArray>
#include <QImage>
#include <QString>

class VYRStyling;

// One picture of a style folder, loaded for its descriptor and checked against its size.
// Valid exactly when the error text is empty.
class VYRImage
{
public:
    // An image without picture: "Invalid image".
    VYRImage();
    // Loads the descriptor's file from the styling's style folder.
    VYRImage(const VYRIconDescriptor& descriptor, const VYRStyling& styling);

    bool isValid() const { return m_errorString.isEmpty(); }
    QString getErrorString() const { return m_errorString; }
    const QImage& getImage() const { return m_image; }
    const VYRIconDescriptor& getDescriptor() const { return m_descriptor; }
    // Where the picture was looked for; empty for an image without picture.
    QString getFilePath() const { return m_path; }
    // The error text with what the operator needs to find the picture: its file, and for a
    // file that exists but cannot be decoded (which reports a 0 x 0 size), that it is
    // unreadable. Empty for a valid image.
    QString getErrorDetail() const;
    // The file is there but is no picture this system can decode.
    bool isUnreadable() const { return m_unreadable; }

    // Appends the pixels, rows from the top, left to right, in the descriptor's pixel format:
    // red, green, blue bytes, or the 5-6-5 word high byte first. Only for a valid image.
    void format(QByteArray& out) const;

private:
    void load(const QString& path);

    VYRIconDescriptor m_descriptor;
    QImage m_image;
    QString m_errorString;
    QString m_path;
    bool m_unreadable = false;
};

#pragma once

#include <QColor>
#include <QImage>
#include <QVector>

// An overview of everything drawn, one band per group, for looking the artwork over at once.
class ArtContactSheet
{
public:
    // Starts a new band; `background` is what the pictures of the band are meant to be seen on.
    void startRow(const QColor& background);
    void add(const QImage& image);
    QImage render() const;

private:
    struct Row
    {
        QColor background;
        QVector<QImage> images;
    };
    QVector<Row> m_rows;
};

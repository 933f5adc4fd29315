#pragma once

#include <QSize>
#include <QString>
#include <QVector>

// The pictures one device UI layout needs: the splash picture and every icon with its exact
// pixel size. A sample style folder serves every model and firmware of its layout, so it holds
// the union of their icons (the firmware-dependent ones included).
class ArtStyleLayout
{
public:
    struct Icon
    {
        QString fileName;
        QSize size;
    };

    ArtStyleLayout(const QString& folder, const QSize& splashSize);

    static QVector<ArtStyleLayout> all();
    static QString splashFileName();

    const QString& folder() const { return m_folder; }
    const QSize& splashSize() const { return m_splashSize; }
    const QVector<Icon>& icons() const { return m_icons; }

private:
    static ArtStyleLayout layoutA();
    static ArtStyleLayout layoutC();
    static ArtStyleLayout layoutD();
    void add(const QStringList& fileNames, int width, int height);

    QString m_folder;
    QSize m_splashSize;
    QVector<Icon> m_icons;
};

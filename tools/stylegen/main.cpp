// Writes one style file per supported (model, firmware major) pair into the sample style
// folder of the model's UI layout, then reads each back and checks that the resulting UI table
// is complete. Usage: tarvo-stylegen SAMPLES_DIR (the folder holding A/, C/ and D/).
#include "styling/VYRStyling.h"
#include "styling/VYRSupportedPairs.h"
#include "vyr/VYRApplicationDescriptor.h"
#include "vyr/VYRApplicationRegistry.h"

#include <QColor>
#include <QDir>
#include <QFont>
#include <QGuiApplication>
#include <cstdio>

namespace {

// The layout folder of a model: A for VYR-A, VYR-B and VYR-E, C for VYR-C, D for VYR-D.
QString layoutFolder(const DeviceDescriptor& descriptor)
{
    switch (descriptor.productNumber()) {
    case 16:
        return QStringLiteral("C");
    case 51:
        return QStringLiteral("D");
    default:
        return QStringLiteral("A");
    }
}

// DejaVu Sans in its condensed width: the list font stays within the device's width and size
// limits, and the time font's digits fit the 32-pixel glyph cells.
QFont sampleFont()
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setStretch(QFont::SemiCondensed);
    return font;
}

// Light text on the dark screen colour the sample pictures are drawn on.
VYRStyling sampleStyling(const QString& folder)
{
    VYRStyling styling;
    styling.setValue(VYRStyling::StyleFolder, folder);
    styling.setValue(VYRStyling::SplashScreen, QStringLiteral("splashScreen.png"));
    styling.setValue(VYRStyling::BackgroundColour, QColor(0x0F, 0x15, 0x1C));
    styling.setValue(VYRStyling::SeparatorColour, QColor(0x3A, 0x47, 0x56));
    styling.setValue(VYRStyling::SliderColour, QColor(0x2F, 0x8F, 0xEF));
    styling.setValue(VYRStyling::SliderVolColour, QColor(0x45, 0xC4, 0x6A));
    styling.setValue(VYRStyling::FontColour, QColor(0xE8, 0xEE, 0xF4));
    styling.setValue(VYRStyling::FontHighlightColour, QColor(0x1F, 0x5F, 0xAF));
    styling.setValue(VYRStyling::TimeFontColour, QColor(Qt::white));
    styling.setValue(VYRStyling::ListFont, sampleFont());
    styling.setValue(VYRStyling::TimeFont, sampleFont());
    return styling;
}

// Writes the pair's style file and reads it back; true when the UI table can be built.
bool writeStyle(const QDir& samples, const VYRSupportedPair& pair)
{
    const FirmwareVersion version(pair.firmwareMajor, 0);
    const QString folder = samples.absoluteFilePath(layoutFolder(pair.descriptor));
    const QString name = VYRStyling::getStyleFileName(pair.descriptor, version);
    QString error;
    if (!sampleStyling(folder).save(pair.descriptor, version, error)) {
        std::fprintf(stderr, "%s: %s\n", qPrintable(name), qPrintable(error));
        return false;
    }
    VYRStyling loaded;
    loaded.setValue(VYRStyling::StyleFolder, folder);
    loaded.load(pair.descriptor, version);
    const VYRApplicationDescriptor descriptor(pair.descriptor, version, loaded);
    const bool complete = loaded.isLoaded() && descriptor.isValid();
    std::printf("%-20s %-10s %s\n", qPrintable(layoutFolder(pair.descriptor) + "/" + name),
                qPrintable(VYRApplicationRegistry::getModelName(pair.descriptor)),
                qPrintable(loaded.isLoaded() ? descriptor.getErrorString() : loaded.getStatusText()));
    return complete;
}

} // namespace

int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: tarvo-stylegen SAMPLES_DIR\n");
        return 2;
    }
    const QDir samples(QString::fromLocal8Bit(argv[1]));
    bool complete = true;
    for (const VYRSupportedPair& pair : VYRSupportedPairs::all())
        complete = writeStyle(samples, pair) && complete;
    return complete ? 0 : 1;
}

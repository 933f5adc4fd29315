// The style-file reader; the values it accepts are then used as the styling uses them.
#include "core/StreamableUnexpectedContentsException.h"
#include "core/StreamableVersionException.h"
#include "styling/VYRStyleFile.h"

#include <QBuffer>
#include <QColor>
#include <QFont>
#include <QGuiApplication>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    // The offscreen platform lets the GUI application start without a display; colours and fonts
    // need a QGuiApplication.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication app(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const quint8* data, size_t size)
{
    // The buffer reads this array in place, so it is a real copy that lives until the buffer is
    // gone.
    QByteArray bytes(reinterpret_cast<const char*>(data), int(size));
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    qint32 version = 0;
    try {
        // The reader throws on unexpected contents or an unsupported version; only those two
        // exceptions end a run quietly, any other escapes as a crash.
        for (const auto& entry : VYRStyleFile::read(buffer, version)) {
            const QVariant copy = entry.second;
            // Colours and fonts are turned into text through their own types; any other value
            // through QVariant's string conversion.
            if (copy.userType() == QMetaType::QColor)
                (void)copy.value<QColor>().name(QColor::HexArgb);
            else if (copy.userType() == QMetaType::QFont)
                (void)copy.value<QFont>().toString();
            else
                (void)copy.toString();
        }
    } catch (const StreamableUnexpectedContentsException&) {
    } catch (const StreamableVersionException&) {
    }
    return 0;
}

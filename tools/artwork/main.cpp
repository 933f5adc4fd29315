// tarvo-artwork: draws the tool's own pictures into the source tree. Every picture is made
// here from shapes, so the artwork can be changed and redrawn at any size without an editor.

#include "ArtContactSheet.h"
#include "ArtDesktopIcons.h"
#include "ArtDeviceIcons.h"
#include "ArtPalette.h"
#include "ArtSplash.h"
#include "ArtStyleLayout.h"
#include "ArtWriter.h"

#include <QCommandLineParser>
#include <QGuiApplication>
#include <QMap>
#include <QTextStream>

namespace {

QByteArray resourceFile(const QVector<ArtDesktopIcons::Icon>& icons)
{
    QMap<QString, QStringList> byPrefix;
    for (const ArtDesktopIcons::Icon& icon : icons) {
        byPrefix[icon.prefix].append(icon.fileName);
    }
    QString text;
    QTextStream out(&text);
    out << "<!DOCTYPE RCC>\n<!-- Written by tools/artwork; redraw instead of editing. -->\n"
        << "<RCC version=\"1.0\">\n";
    for (auto it = byPrefix.constBegin(); it != byPrefix.constEnd(); ++it) {
        QStringList names = it.value();
        names.sort();
        out << "  <qresource prefix=\"" << it.key() << "\">\n";
        for (const QString& name : names) {
            out << "    <file alias=\"" << name << "\">icons/" << name << "</file>\n";
        }
        out << "  </qresource>\n";
    }
    out << "</RCC>\n";
    out.flush();
    return text.toUtf8();
}

// Writes each catalogue icon and adds it to one light-grey sheet row, then writes the resource
// list. An image that fails is only recorded by the writer, so its entry still appears in the
// list.
void drawDesktopIcons(ArtWriter& writer, ArtContactSheet& sheet)
{
    sheet.startRow(QColor(0xf2, 0xf4, 0xf6));
    const QVector<ArtDesktopIcons::Icon> icons = ArtDesktopIcons::catalogue();
    for (const ArtDesktopIcons::Icon& icon : icons) {
        const QImage image = ArtDesktopIcons::render(icon);
        writer.writeImage(QStringLiteral("resources/icons/") + icon.fileName, image);
        sheet.add(image);
    }
    writer.writeText(QStringLiteral("resources/icons.qrc"), resourceFile(icons));
}

// One sheet row per layout on the device background: the splash first, at the layout's size, then
// every icon in the layout's order, all written into samples/styles/<folder>/.
void drawStyles(ArtWriter& writer, ArtContactSheet& sheet)
{
    for (const ArtStyleLayout& layout : ArtStyleLayout::all()) {
        const QString folder = QStringLiteral("samples/styles/%1/").arg(layout.folder());
        sheet.startRow(ArtPalette::deviceBackground());
        const QImage splash = ArtSplash::render(layout.splashSize());
        writer.writeImage(folder + ArtStyleLayout::splashFileName(), splash);
        sheet.add(splash);
        for (const ArtStyleLayout::Icon& icon : layout.icons()) {
            const QImage image = ArtDeviceIcons::render(icon.fileName, icon.size);
            writer.writeImage(folder + icon.fileName, image);
            sheet.add(image);
        }
    }
}

// Both %1 take the size, giving packaging/icons/hicolor/48x48/apps/tarvo-programmer.png and the
// 256 one; these pictures are not put on the sheet.
void drawPackagingIcons(ArtWriter& writer)
{
    for (const int size : {48, 256}) {
        const QString path =
            QStringLiteral("packaging/icons/hicolor/%1x%1/apps/tarvo-programmer.png").arg(size);
        writer.writeImage(path, ArtDesktopIcons::applicationIcon(size));
    }
}

} // namespace

int main(int argc, char* argv[])
{
    // Nothing is shown, so no display is needed.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        // Set only when the variable is empty, so a platform the caller chose still wins.
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QGuiApplication application(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Draws the application icons, the sample style pictures and the desktop icons."));
    parser.addHelpOption();
    parser.addPositionalArgument(QStringLiteral("root"),
                                 QStringLiteral("Repository to draw into (default: this build's sources)."));
    const QCommandLineOption sheetOption(QStringLiteral("sheet"),
                                         QStringLiteral("Also write an overview of every picture to <file>."),
                                         QStringLiteral("file"));
    parser.addOption(sheetOption);
    parser.process(application);

    const QStringList positional = parser.positionalArguments();
    // showHelp prints the help and ends the process with exit code 2, so more than one root never
    // reaches the writer.
    if (positional.size() > 1) {
        parser.showHelp(2);
    }
    // With no argument, the root is the source tree named by the TARVO_SOURCE_DIR build
    // definition.
    ArtWriter writer(positional.isEmpty() ? QStringLiteral(TARVO_SOURCE_DIR) : positional.first());
    ArtContactSheet sheet;
    // The sheet rows follow this call order: desktop icons first, then one row per style layout.
    drawDesktopIcons(writer, sheet);
    drawStyles(writer, sheet);
    drawPackagingIcons(writer);

    QTextStream err(stderr);
    // The sheet is rendered only when asked for; if it cannot be saved, the run ends with 1 before
    // the writer's errors are printed.
    if (parser.isSet(sheetOption) && !sheet.render().save(parser.value(sheetOption), "PNG")) {
        err << "Cannot write the overview " << parser.value(sheetOption) << "\n";
        return 1;
    }
    for (const QString& error : writer.errors()) {
        err << error << "\n";
    }
    QTextStream(stdout) << writer.written() << " files written, " << writer.errors().size() << " failed\n";
    // Any failed file makes the exit code 1, even when every other file was written.
    return writer.errors().isEmpty() ? 0 : 1;
}

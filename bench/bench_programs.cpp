// Program lists and program tables with the built-in extended list (1920 programs): parsing
// the list text, saving it as a list file, and building each table image.
// Goal: each under 20 ms.
#include "BenchUtil.h"
#include "programs/VYRBasicProgramFormatter.h"
#include "programs/VYRDocument.h"
#include "programs/VYRExtendedProgramFormatter.h"
#include "programs/VYRFixedEntryProgramFormatter.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    const int runs = 15;

    QFile resource(QStringLiteral(":/extendedlist.txt"));
    if (!resource.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "built-in extended list missing\n");
        return 1;
    }
    const QString text = QString::fromUtf8(resource.readAll());

    VYRDocument document;
    QString errors;
    document.parseList(text, errors);
    printFigure("programs in the list", document.getProgramCount(), "programs");

    // Parsing again replaces every program by name: the same work as into an empty document.
    printFigure("parse list text (1920 programs)", medianMs(runs, [&] { document.parseList(text, errors); }),
                "ms");

    QTemporaryDir dir;
    const QString fileName = dir.filePath(QStringLiteral("list.txt"));
    printFigure("save list file (1920 programs)",
                medianMs(runs, [&] { document.saveListFile(fileName, errors); }), "ms");

    const VYRExtendedProgramFormatter extended(0xE37C5B);
    const VYRBasicProgramFormatter basic(0xE373AB);
    const VYRFixedEntryProgramFormatter fixed(0xE3733B);
    printFigure("extended table image (1920 programs)",
                medianMs(runs, [&] { extended.buildImage(document); }), "ms");
    printFigure("basic table image (1920 programs)", medianMs(runs, [&] { basic.buildImage(document); }),
                "ms");
    printFigure("fixed-entry table image (1920 programs)",
                medianMs(runs, [&] { fixed.buildImage(document); }), "ms");
    printFigure("extended table image size", extended.buildImage(document).size() / 1024.0, "KiB");
    return 0;
}

// The programs tab and the start-up: refreshing the table with the built-in extended list
// (1920 programs), and building and showing the main window with its document and the 13
// application descriptors. Goals: refreshTable under 100 ms, start-up under 500 ms.
#include "BenchStartUp.h"
#include "BenchUtil.h"
#include "gui/VYRMainWindow.h"
#include "gui/VYRProgramListBar.h"
#include "gui/VYRTableTab.h"
#include "programs/VYRDocument.h"
#include "vyr/VYRSession.h"

#include <QFile>
#include <QTableWidget>
#include <memory>

int main(int argc, char* argv[])
{
    BenchGuiApplication application(argc, argv, QStringLiteral("bench_gui"));
    const int runs = 15;

    // The first start-up of the process pays for fonts and resources once, as a real start does.
    printFigure("start-up: main window shown, first in the process", startUpMs(), "ms");
    printFigure("start-up: main window shown, median of later ones", medianMs(runs, [] { startUpMs(); }),
                "ms");
    printFigure("document with 13 stylings and descriptors", medianMs(runs, [] { VYRDocument document; }),
                "ms");

    QFile resource(QStringLiteral(":/extendedlist.txt"));
    if (!resource.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "built-in extended list missing\n");
        return 1;
    }
    const QString text = QString::fromUtf8(resource.readAll());

    VYRDocument document;
    VYRTableTab tab(nullptr, &document, nullptr, std::make_shared<VYRSession>(nullptr, false));
    tab.resize(850, 600);
    tab.show();
    QString errors;
    document.parseList(text, errors);
    printFigure("programs in the table", document.getProgramCount(), "programs");

    printFigure("refreshTable, 1920 programs into an empty table",
                medianAfter(
                    runs, [&] { tab.table()->setRowCount(0); }, [&] { tab.refreshTable(); }),
                "ms");
    printFigure("refreshTable, 1920 programs over the rows shown",
                medianMs(runs, [&] { tab.refreshTable(); }), "ms");
    printFigure("refreshTable and repaint, 1920 programs",
                medianMs(runs,
                         [&] {
                             tab.refreshTable();
                             QCoreApplication::processEvents();
                         }),
                "ms");
    printFigure("\"Extended list\" pressed: load, refresh, show first program",
                medianMs(runs, [&] { tab.listBar()->onOpenExtendedClicked(); }), "ms");
    return 0;
}

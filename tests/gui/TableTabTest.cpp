/*
 * Drives the program table tab through its widgets and compares what it shows with the document
 * behind it. Each private slot builds a TabUnderTest, which fills a VYRDocument with programs and
 * then shows a VYRTableTab over it. The slot then presses buttons, types into the filter or calls
 * edit-box and list-bar handlers directly. A ModalWatcher created before each action deals with
 * the dialogs the tab raises: it records message boxes, answers questions, picks files and runs
 * the handlers queued with onDialog in order. initTestCase must run first, because it builds the
 * GuiFixture and the temporary folder that the file tests write into.
 */
#include "GuiFixture.h"
#include "ModalWatcher.h"
#include "TestRegistry.h"
#include "gui/VYRCombinationProgramDialog.h"
#include "gui/VYRProgramCreateDialog.h"
#include "gui/VYRProgramEditBox.h"
#include "gui/VYRProgramListBar.h"
#include "gui/VYRSaveDialog.h"
#include "gui/VYRSimpleProgramDialog.h"
#include "gui/VYRTableTab.h"
#include "programs/VYRCombinationProgram.h"

#include <QComboBox>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextDocument>
#include <QTextEdit>

namespace {

// A document with a fixed set of programs and the tab showing it.
struct TabUnderTest
{
    // Declared before pTab, so it is destroyed after the tab that holds its address.
    VYRDocument document;
    // Kept behind a pointer so the tab is built only after the document has been filled.
    std::unique_ptr<VYRTableTab> pTab;

    // Programs go in before the tab exists, so its first fill shows them. Tests that add programs
    // later call refreshTable themselves. The default empty list gives an empty table.
    explicit TabUnderTest(const QList<std::shared_ptr<VYRIProgram>>& programs = {})
    {
        for (const auto& pProgram : programs)
            document.addProgram(pProgram);
        // With a null parent the tab is a top-level window, owned only by pTab.
        pTab = std::make_unique<VYRTableTab>(nullptr, &document, nullptr, GuiFixture::plainSession());
        // Shown so that the clicks and item rectangles the tests use act on a laid-out widget.
        pTab->show();
    }

    // Returns the visible names in table order. The filter's effect is read through isRowHidden,
    // so hidden rows still count as rows.
    QStringList shownNames() const
    {
        QStringList names;
        for (int row = 0; row < pTab->table()->rowCount(); ++row) {
            if (!pTab->table()->isRowHidden(row))
                names << pTab->table()->item(row, 0)->text();
        }
        return names;
    }

    // Returns the text of every row at the given column, hidden rows included. It assumes each
    // cell holds an item.
    QStringList column(int column) const
    {
        QStringList texts;
        for (int row = 0; row < pTab->table()->rowCount(); ++row)
            texts << pTab->table()->item(row, column)->text();
        return texts;
    }

    // Returns an empty string when the tab reports no current row (-1).
    QString currentName() const
    {
        const int row = pTab->currentRow();
        return row < 0 ? QString() : pTab->table()->item(row, 0)->text();
    }

    // Sends only a left-button press, with no release. Every caller checks the tab's reaction
    // right after this returns.
    void press(QPushButton* pButton) { QTest::mousePress(pButton, Qt::LeftButton); }
};

// QString::split keeps empty parts by default, so the pane's blank separator lines come back as ""
// entries.
QStringList lines(const QString& text)
{
    return text.split(QLatin1Char('\n'));
}

// True only when the file opened and every byte was written. WriteOnly truncates an existing file,
// and QFile closes it on destruction.
bool writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

} // namespace

// Each private slot is one test. QtTest runs them in declaration order and pairs each X with its
// X_data table when one exists.
class TableTabTest : public QObject
{
    Q_OBJECT
private:
    // Created in initTestCase, with the test name, and kept for all slots.
    std::unique_ptr<GuiFixture> m_pFixture;
    // Removed with everything in it when the test object goes. All import and save tests write
    // here.
    QTemporaryDir m_files;

private slots:
    // A failing check here makes QtTest skip every later slot.
    void initTestCase()
    {
        m_pFixture = std::make_unique<GuiFixture>(QStringLiteral("TableTabTest"));
        QVERIFY(m_pFixture->isValid());
        QVERIFY(m_files.isValid());
    }

    // The list button order asserted here is the index used everywhere below: 0 Options, 1 Clear,
    // 2 Extended, 3 Standard, 4 Import, 5 Save.
    void startsWithListButtonsAndNothingToDo()
    {
        TabUnderTest tab;
        const QList<QPushButton*> buttons = tab.pTab->listButtons();
        QStringList texts, toolTips;
        for (QPushButton* pButton : buttons) {
            texts << pButton->text();
            toolTips << pButton->toolTip();
            QCOMPARE(pButton->iconSize(), QSize(32, 32));
            QVERIFY(!pButton->icon().isNull());
        }
        QCOMPARE(texts, QStringList({"Options", "Clear list", "Extended list", "Standard list", "Import list",
                                     "Save to file"}));
        QCOMPARE(toolTips, QStringList({"", "Clear table.", "Load extended list of treatments.",
                                        "Load standard list of treatments.",
                                        "Load frequency table from an external file.",
                                        "Save frequency table to an external file."}));
        // With no device and no current row, Add is the only enabled edit-box button.
        QCOMPARE(tab.pTab->statusLabel()->text(), QStringLiteral("No devices available"));
        QCOMPARE(tab.pTab->connectButton()->text(), QStringLiteral("Connect"));
        QVERIFY(!tab.pTab->connectButton()->isEnabled());
        QVERIFY(tab.pTab->addButton()->isEnabled());
        QVERIFY(!tab.pTab->editButton()->isEnabled());
        QVERIFY(!tab.pTab->deleteButton()->isEnabled());
        QVERIFY(!tab.pTab->uploadButton()->isEnabled());
        QVERIFY(!tab.pTab->downloadButton()->isEnabled());
        QCOMPARE(tab.pTab->uploadButton()->toolTip(), QStringLiteral("Upload programs."));
        QCOMPARE(tab.pTab->table()->columnWidth(0), 400);
        // The table takes no selection or focus, so the current row is kept by the tab itself, as
        // currentRow() returning -1 shows.
        QCOMPARE(tab.pTab->table()->selectionMode(), QAbstractItemView::NoSelection);
        QCOMPARE(tab.pTab->table()->focusPolicy(), Qt::NoFocus);
        QCOMPARE(tab.pTab->table()->editTriggers(), QAbstractItemView::NoEditTriggers);
        QCOMPARE(tab.pTab->currentRow(), -1);
        QVERIFY(tab.pTab->filterEdit()->text().isEmpty());
    }

    // Matching is a case-insensitive substring test on plain text. "N A" matches only "Pain A",
    // through its "n A". "<b>" matches the literal "<b>x".
    void filterNarrowsTheRowsAsOneTypes_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("shown");
        QTest::newRow("any case") << "pain" << QStringList{".Pain", "Pain A", "pain b"};
        QTest::newRow("inside the name") << "N A" << QStringList{"Pain A"};
        QTest::newRow("markup is text") << "<b>" << QStringList{"<b>x"};
        QTest::newRow("nothing matches") << "zzz" << QStringList{};
    }

    // The document keeps every program; a current program the filter hides is no longer current,
    // and clearing the filter shows every row again.
    void filterNarrowsTheRowsAsOneTypes()
    {
        QFETCH(QString, typed);
        QFETCH(QStringList, shown);
        TabUnderTest tab({GuiFixture::program(".Pain", 1), GuiFixture::program("ALS", 1),
                          GuiFixture::program("Pain A", 1), GuiFixture::program("pain b", 1),
                          GuiFixture::program("<b>x", 1)});
        // "ALS" is current before typing. None of the typed strings occur in it, so every row
        // hides it.
        tab.pTab->selectProgram("ALS");
        QTest::keyClicks(tab.pTab->filterEdit(), typed);
        QCOMPARE(tab.shownNames(), shown);
        QCOMPARE(tab.document.getProgramCount(), 5);
        QCOMPARE(tab.pTab->currentRow(), -1);
        QVERIFY(!tab.pTab->editButton()->isEnabled());

        // A list loaded while filtering is filtered as well (after the question: it replaces
        // the five programs).
        ModalWatcher watcher;
        // Button 3 loads the standard list. It would drop the five programs, so it asks "Replace
        // list" first, and the watcher's answer lets the load go on.
        tab.press(tab.pTab->listButtons().at(3));
        QCOMPARE(watcher.titles(), QStringList{"Replace list"});
        // The filter text stays in place across the load. For "zzz" nothing is shown and the loop
        // checks nothing.
        for (const QString& name : tab.shownNames())
            QVERIFY2(name.contains(typed, Qt::CaseInsensitive), qPrintable(name));
        QCOMPARE(tab.document.getProgramCount(), 785);

        // clear() emits textChanged, which shows every row again.
        tab.pTab->filterEdit()->clear();
        QCOMPARE(tab.shownNames().size(), 785);
    }

    void tableShowsNamesOptionsAndEntries()
    {
        // Arguments after the name are the entry count, the seconds per entry and the flags. The
        // entries start at 100 Hz and step by 1 Hz, as the Dwell tool tip shows.
        TabUnderTest tab(
            {GuiFixture::program("All", 1, 180, 7), GuiFixture::program("None", 1),
             GuiFixture::program("Dwell", 2, 61, VYRIProgram::Dwell),
             GuiFixture::program(".Pain", 1, 60, VYRIProgram::Bipolar | VYRIProgram::Modulated)});
        // Rows are sorted by name, and "." sorts before letters.
        QCOMPARE(tab.column(0), QStringList({".Pain", "All", "Dwell", "None"}));
        // One position each for B(ipolar), M(odulated) and D(well), with "-" where the flag is
        // unset. Flags 7 give "BMD".
        QCOMPARE(tab.column(1), QStringList({"BM-", "BMD", "--D", "---"}));
        QCOMPARE(tab.pTab->table()->horizontalHeaderItem(1)->text(), QStringLiteral("Options"));
        // The tool tip holds the name, then one line per entry with two decimals and m:ss, so 61
        // seconds reads "1:01".
        QCOMPARE(tab.pTab->table()->item(2, 0)->toolTip(),
                 QStringLiteral("Dwell\n100.00 Hz, 1:01\n101.00 Hz, 1:01"));
        // Row 0 is shown from the start.
        QCOMPARE(tab.pTab->currentRow(), 0);
        QVERIFY(tab.pTab->editButton()->isEnabled());

        // Fewer programs: the surplus rows go.
        tab.document.removeProgram("All");
        tab.document.removeProgram("None");
        tab.pTab->refreshTable();
        QCOMPARE(tab.column(0), QStringList({".Pain", "Dwell"}));
        QCOMPARE(tab.column(1), QStringList({"BM-", "--D"}));
    }

    void informationPaneListsFlagsEntriesAndTotal_data()
    {
        QTest::addColumn<int>("flags");
        QTest::addColumn<QStringList>("flagLines");
        QTest::newRow("none") << 0 << QStringList({"Polarity: Unipolar", "Modulation: None", "Dwell: None"});
        QTest::newRow("all") << 7 << QStringList({"Polarity: Bipolar", "Modulation: 5 Hz", "Dwell: +/-1%"});
        // Each flag is reported on its own line whether it is set or not.
        QTest::newRow("modulated") << int(VYRIProgram::Modulated)
                                   << QStringList({"Polarity: Unipolar", "Modulation: 5 Hz", "Dwell: None"});
    }

    void informationPaneListsFlagsEntriesAndTotal()
    {
        QFETCH(int, flags);
        QFETCH(QStringList, flagLines);
        auto pProgram = std::make_shared<VYRSimpleProgram>("Mixed", flags);
        // Entries are (frequency, seconds). 3725 s is 1:02:05 and 59 s is 0:00:59. The pane always
        // shows hours, and the total 3784 s reads 1:03:04.
        pProgram->addEntry(12.5, 3725);
        pProgram->addEntry(200000.0, 59);
        TabUnderTest tab({pProgram});
        // Layout: name, blank, three flag lines, blank, tab-separated entries, blank, total.
        QStringList expected{"Mixed", ""};
        expected << flagLines;
        expected << ""
                 << "12.50 Hz\t1:02:05"
                 << "200000.00 Hz\t0:00:59"
                 << ""
                 << "Total duration:\t1:03:04";
        QCOMPARE(lines(tab.pTab->informationPane()->toPlainText()), expected);
    }

    // Names come from files and devices: they show as written, never as markup.
    void namesNeverRenderAsMarkup()
    {
        const QString name = QStringLiteral("<b>Bold</b> & <i>co</i>");
        TabUnderTest tab({GuiFixture::program(name, 1)});
        QCOMPARE(lines(tab.pTab->informationPane()->toPlainText()).first(), name);
        // A literal tag in the HTML would mean the name was rendered as markup. Escaped text has
        // none.
        QVERIFY(!tab.pTab->informationPane()->toHtml().contains("<b>"));
        // What the tool tip shows is the text as written.
        QTextDocument shown;
        // Parsing the tool tip as HTML must give the name back, so the tab escapes it before use.
        shown.setHtml(tab.pTab->table()->item(0, 0)->toolTip());
        QCOMPARE(shown.toPlainText(), name + "\n100.00 Hz, 3:00");
    }

    void clickingRowShowsItAndRepaintsTheOldOne()
    {
        TabUnderTest tab(
            {GuiFixture::program("A", 1), GuiFixture::program("B", 1), GuiFixture::program("C", 1)});
        QTableWidget* pTable = tab.pTab->table();
        // The current row is painted light gray and the others white. Row 0 starts current.
        QCOMPARE(pTable->item(0, 0)->background().color(), QColor(Qt::lightGray));
        // The click lands on column 1 of row 2, which is enough to make the whole row current.
        QTest::mouseClick(pTable->viewport(), Qt::LeftButton, Qt::NoModifier,
                          pTable->visualItemRect(pTable->item(2, 1)).center());
        QCOMPARE(tab.pTab->currentRow(), 2);
        QCOMPARE(pTable->item(0, 0)->background().color(), QColor(Qt::white));
        QCOMPARE(pTable->item(2, 0)->background().color(), QColor(Qt::lightGray));
        QCOMPARE(lines(tab.pTab->informationPane()->toPlainText()).first(), QStringLiteral("C"));
        tab.pTab->selectProgram("B");
        QCOMPARE(tab.pTab->currentRow(), 1);
        // An unknown name leaves the current row as it was.
        tab.pTab->selectProgram("missing");
        QCOMPARE(tab.pTab->currentRow(), 1);
        // Row 7 is past the last row. The tab then has no current row, repaints the old one and
        // empties the pane.
        tab.pTab->showProgramInfo(7);
        QCOMPARE(tab.pTab->currentRow(), -1);
        QCOMPARE(pTable->item(1, 0)->background().color(), QColor(Qt::white));
        QVERIFY(tab.pTab->informationPane()->toPlainText().isEmpty());
    }

    void deletingRowsMovesTheCurrentRow()
    {
        TabUnderTest tab(
            {GuiFixture::program("A", 1), GuiFixture::program("B", 1), GuiFixture::program("C", 1)});
        // Answers the delete questions so each press goes through.
        ModalWatcher watcher;
        tab.pTab->selectProgram("C");
        tab.press(tab.pTab->deleteButton());
        QCOMPARE(tab.column(0), QStringList({"A", "B"}));
        QVERIFY(!tab.document.containsProgram("C"));
        // Deleting the last row moves the current row up to the one before it.
        QCOMPARE(tab.currentName(), QStringLiteral("B"));
        tab.pTab->selectProgram("A");
        tab.press(tab.pTab->deleteButton());
        // Deleting the first row keeps "B" current, now at row 0.
        QCOMPARE(tab.currentName(), QStringLiteral("B"));
        tab.press(tab.pTab->deleteButton());
        QCOMPARE(tab.pTab->table()->rowCount(), 0);
        QCOMPARE(tab.pTab->currentRow(), -1);
        QVERIFY(tab.pTab->informationPane()->toPlainText().isEmpty());
        QVERIFY(!tab.pTab->deleteButton()->isEnabled());
        // Without a current row both do nothing.
        tab.pTab->editBox()->onRemoveProgramClicked();
        tab.pTab->editBox()->onEditProgramClicked();
        QCOMPARE(tab.document.getProgramCount(), 0);
    }

    void builtInListsReplaceTheTable()
    {
        TabUnderTest tab({GuiFixture::program("Mine", 1)});
        ModalWatcher watcher;
        tab.press(tab.pTab->listButtons().at(2));
        // Button 2 loads the extended list, which replaces "Mine" instead of merging with it.
        QCOMPARE(tab.document.getProgramCount(), 1920);
        QCOMPARE(tab.pTab->table()->rowCount(), 1920);
        QVERIFY(!tab.document.containsProgram("Mine"));
        QCOMPARE(tab.pTab->currentRow(), 0);
        tab.press(tab.pTab->listButtons().at(3));
        QCOMPARE(tab.pTab->table()->rowCount(), 785);
        // The table order matches the document's own name order.
        QCOMPARE(tab.column(0), tab.document.getProgramNames());
        tab.press(tab.pTab->listButtons().at(1));
        QCOMPARE(tab.pTab->table()->rowCount(), 0);
        QCOMPARE(tab.document.getProgramCount(), 0);
        QCOMPARE(tab.pTab->currentRow(), -1);
    }

    void importReplacesAndImportAddMerges()
    {
        const QString path = m_files.filePath("import.txt");
        // Format, as used by these tests: name, an optional "::" with flag letters, then
        // tab-separated entries. "Shared::B" gives the B flag.
        QVERIFY(writeFile(path, "Shared::B\t50:60\nNew\t7"));
        TabUnderTest tab({GuiFixture::program("Shared", 1), GuiFixture::program("Kept", 1)});

        ModalWatcher watcher;
        watcher.chooseFile(path);
        // Adding merges: "Shared" takes the file's version with flags "B--", "Kept" stays and
        // "New" is added.
        tab.pTab->listBar()->onOpenAddExternalClicked();
        QCOMPARE(tab.column(0), QStringList({"Kept", "New", "Shared"}));
        QCOMPARE(tab.column(1), QStringList({"---", "---", "B--"}));

        // Replacing loses "Kept", which the file does not hold: asked first.
        watcher.chooseFile(path);
        // Button 4 imports by replacing. The document now holds Kept, New and Shared, and only
        // Kept is missing from the file, hence "1 of its 3 programs".
        tab.press(tab.pTab->listButtons().at(4));
        QCOMPARE(tab.column(0), QStringList({"New", "Shared"}));
        QCOMPARE(watcher.titles(), QStringList{"Replace list"});
        QVERIFY(watcher.boxes.first().text.contains("1 of its 3 programs"));
        // Both queued file choices were used up.
        QCOMPARE(watcher.pendingHandlers(), 0);
    }

    // The good programs load; the lines that gave none are named in a warning.
    void lostLinesAreNamedAfterTheLoad()
    {
        const QString path = m_files.filePath("spaces.txt");
        QVERIFY(writeFile(path, "Good\t10\nProg A 100:60\nAlso\t20"));
        TabUnderTest tab({GuiFixture::program("Mine", 1)});
        ModalWatcher watcher;
        watcher.chooseFile(path);
        tab.press(tab.pTab->listButtons().at(4));
        QCOMPARE(tab.column(0), QStringList({"Also", "Good"}));
        // "Mine" is not in the file: the replacement asked first.
        QCOMPARE(watcher.titles(), QStringList({"Replace list", "Load"}));
        QCOMPARE(
            watcher.boxes.last().text,
            QStringLiteral("2 programs were loaded. These lines of the list give no program and were left "
                           "out:\nline 2 has no frequency entry (entries are separated by tabs)"));
    }

    void failedLoadsLeaveTheDocumentAlone()
    {
        const QString bad = m_files.filePath("bad.txt");
        QVERIFY(writeFile(bad, "Good\t10\nBad\t10:abc"));
        TabUnderTest tab({GuiFixture::program("Mine", 1)});
        ModalWatcher watcher;
        watcher.chooseFile(bad);
        tab.pTab->listBar()->onOpenExternalClicked();
        QCOMPARE(watcher.titles(), QStringList{"Load error"});
        QCOMPARE(watcher.boxes.first().text, QStringLiteral("Invalid duration entry [line 2].\n"));
        QCOMPARE(tab.document.getProgramNames(), QStringList{"Mine"});
        QCOMPARE(tab.column(0), QStringList{"Mine"});

        // A cancelled file dialog changes nothing and shows nothing.
        watcher.onDialog([](QWidget* pModal) { static_cast<QDialog*>(pModal)->reject(); });
        tab.pTab->listBar()->onOpenExternalClicked();
        QCOMPARE(watcher.boxes.size(), 1);
        QCOMPARE(tab.document.getProgramNames(), QStringList{"Mine"});
    }

    void savesListAndReportsFailure()
    {
        TabUnderTest tab({GuiFixture::program("P", 2, 60, VYRIProgram::Dwell)});
        const QString path = m_files.filePath("saved.txt");
        ModalWatcher watcher;
        watcher.chooseFile(path);
        tab.press(tab.pTab->listButtons().at(5));
        QFile saved(path);
        QVERIFY(saved.open(QIODevice::ReadOnly));
        // The whole file is exactly one line with no trailing newline. Each entry is written as
        // frequency:seconds.
        QCOMPARE(saved.readAll(), QByteArray("P::D\t100:60\t101:60"));

        const QString unreachable = m_files.filePath("missing/dir/list.txt");
        watcher.chooseFile(unreachable);
        tab.pTab->listBar()->onSaveExternalClicked();
        // Either the dialog refuses the missing folder itself, or the tab reports that it cannot
        // open the file.
        if (watcher.boxes.isEmpty())
            QSKIP("the file dialog refused the unreachable folder itself");
        QCOMPARE(watcher.titles(), QStringList{"Save frequency table"});
        QVERIFY(watcher.boxes.first().text.startsWith("Unable to open"));
    }

    // What would lose programs asks first, naming how many; Cancel keeps everything, OK acts.
    void destructiveButtonsAsk_data()
    {
        QTest::addColumn<int>("button"); // -1: Delete, else a list button
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QString>("asked");
        QTest::addColumn<int>("programsAfter");
        for (bool ok : {false, true}) {
            const char* answer = ok ? "OK" : "Cancel";
            // "Mine" has 3 entries and the document 2 programs. Neither is in a built-in list,
            // hence "2 of its 2".
            QTest::addRow("clear, %s", answer) << 1 << ok << "Remove all 2 programs" << (ok ? 0 : 2);
            QTest::addRow("delete, %s", answer) << -1 << ok << "\"Mine\" with its 3 entries" << (ok ? 1 : 2);
            QTest::addRow("extended list, %s", answer)
                << 2 << ok << "2 of its 2 programs are not in it" << (ok ? 1920 : 2);
            QTest::addRow("standard list, %s", answer)
                << 3 << ok << "2 of its 2 programs are not in it" << (ok ? 785 : 2);
        }
    }

    void destructiveButtonsAsk()
    {
        QFETCH(int, button);
        QFETCH(bool, ok);
        QFETCH(QString, asked);
        QFETCH(int, programsAfter);
        TabUnderTest tab({GuiFixture::program("Mine", 3), GuiFixture::program("Other", 1)});
        ModalWatcher watcher;
        // Every question box gets this answer, so OK runs the action and Cancel keeps all
        // programs.
        watcher.answerQuestions(ok ? QMessageBox::Ok : QMessageBox::Cancel);
        tab.pTab->selectProgram("Mine");
        tab.press(button < 0 ? tab.pTab->deleteButton() : tab.pTab->listButtons().at(button));
        // Exactly one question is asked per action.
        QCOMPARE(watcher.boxes.size(), 1);
        QVERIFY2(watcher.boxes.first().text.contains(asked), qPrintable(watcher.boxes.first().text));
        QCOMPARE(tab.document.getProgramCount(), programsAfter);
        QCOMPARE(tab.pTab->table()->rowCount(), programsAfter);
        // Cancel also leaves the current row where it was.
        if (!ok)
            QCOMPARE(tab.currentName(), QStringLiteral("Mine"));
    }

    // A list that holds every program as it is loses nothing: no question.
    void reloadingTheSameListAsksNothing()
    {
        TabUnderTest tab;
        ModalWatcher watcher;
        // The first load into an empty document loses nothing. The second loads the same list
        // again.
        tab.press(tab.pTab->listButtons().at(3));
        tab.press(tab.pTab->listButtons().at(3));
        QVERIFY(watcher.boxes.isEmpty());
        QCOMPARE(tab.document.getProgramCount(), 785);
        QVERIFY(!tab.pTab->hasUnsavedPrograms());
    }

    // Each success says what was done, and where, in the status line.
    void successesAreConfirmed()
    {
        TabUnderTest tab({GuiFixture::program("Mine", 3)});
        // Records every statusMessage emission. Its first argument is the message text.
        QSignalSpy status(tab.pTab.get(), &VYRTableTab::statusMessage);
        ModalWatcher watcher;
        tab.pTab->selectProgram("Mine");
        tab.press(tab.pTab->deleteButton());
        tab.press(tab.pTab->listButtons().at(2));
        const QString path = m_files.filePath("confirmed.txt");
        watcher.chooseFile(path);
        tab.press(tab.pTab->listButtons().at(5));
        tab.press(tab.pTab->listButtons().at(1));
        QStringList texts;
        for (const QList<QVariant>& signal : status)
            texts << signal.first().toString();
        // Save reports the path with native separators. The clear message counts the programs it
        // removed.
        QCOMPARE(texts, QStringList({"Program \"Mine\" deleted", "The extended list loaded: 1920 programs",
                                     "1920 programs saved to " + QDir::toNativeSeparators(path),
                                     "List cleared: 1920 programs removed"}));
    }

    // Unsaved: what the operator made or changed since the list was loaded or saved.
    void unsavedProgramsAreTracked()
    {
        TabUnderTest tab({GuiFixture::program("Mine", 1)});
        ModalWatcher watcher;
        tab.press(tab.pTab->listButtons().at(3));
        // A freshly loaded list counts as saved.
        QVERIFY(!tab.pTab->hasUnsavedPrograms());
        tab.pTab->selectProgram(tab.document.getProgramNames().first());
        tab.press(tab.pTab->deleteButton());
        // Deleting counts as a change, and saving to a file clears it.
        QVERIFY(tab.pTab->hasUnsavedPrograms());
        watcher.chooseFile(m_files.filePath("kept.txt"));
        tab.press(tab.pTab->listButtons().at(5));
        QVERIFY(!tab.pTab->hasUnsavedPrograms());
        // Nothing to lose in an empty list.
        tab.press(tab.pTab->listButtons().at(1));
        // Clearing leaves nothing that could be lost.
        QVERIFY(!tab.pTab->hasUnsavedPrograms());
    }

    // The second save opens where the first saved, with a dated name filled in.
    void saveDialogSuggestsANameInTheLastFolder()
    {
        TabUnderTest tab({GuiFixture::program("P", 1)});
        QVERIFY(QDir(m_files.path()).mkpath("lists"));
        const QString folder = m_files.filePath("lists");
        ModalWatcher watcher;
        watcher.chooseFile(QDir(folder).filePath("first.txt"));
        tab.press(tab.pTab->listButtons().at(5));
        QString shownFolder, shownName;
        // Runs when the second save dialog opens. It records the folder and the filled-in name,
        // then cancels.
        watcher.onDialog([&](QWidget* pModal) {
            auto* pDialog = qobject_cast<QFileDialog*>(pModal);
            QVERIFY(pDialog);
            shownFolder = pDialog->directory().absolutePath();
            // Finds the name field by its object name. findChild returns null when no child has
            // it.
            shownName = pDialog->findChild<QLineEdit*>("fileNameEdit")->text();
            pDialog->reject();
        });
        tab.press(tab.pTab->listButtons().at(5));
        QCOMPARE(shownFolder, folder);
        QCOMPARE(shownName, "programs-" + QDate::currentDate().toString("yyyy-MM-dd") + ".txt");
        // Other kinds of file start in the same last-used folder.
        QCOMPARE(VYRSaveDialog::startFolder("some_report"), folder);
    }

    void suggestedNamesAreSafeFileNames_data()
    {
        QTest::addColumn<QStringList>("parts");
        QTest::addColumn<QString>("name");
        // Non-blank parts are joined with "-" and the extension is added.
        QTest::newRow("serial, date, outcome")
            << QStringList{"ZVBH016010005", "2026-12-13", "PASS"} << "ZVBH016010005-2026-12-13-PASS.html";
        // Whitespace-only parts are dropped like empty ones.
        QTest::newRow("empty parts dropped") << QStringList{"", "  ", "PASS"} << "PASS.html";
        // The leading dot, "/", spaces, "<" and ">" each become "_", while the inner dot stays.
        QTest::newRow("separators and markup")
            << QStringList{"../etc/pass wd", "<b>"} << "_._etc_pass_wd-_b_.html";
        // With no parts left the name is "untitled".
        QTest::newRow("nothing") << QStringList{} << "untitled.html";
    }

    void suggestedNamesAreSafeFileNames()
    {
        QFETCH(QStringList, parts);
        QFETCH(QString, name);
        QCOMPARE(VYRSaveDialog::suggestedName(parts, "html"), name);
    }

    void optionsOpensTheLanguageChoice()
    {
        TabUnderTest tab;
        ModalWatcher watcher;
        QString title;
        watcher.onDialog([&title](QWidget* pModal) {
            title = pModal->windowTitle();
            static_cast<QDialog*>(pModal)->reject();
        });
        // Button 0 opens a dialog, which the handler cancels after reading its title.
        tab.press(tab.pTab->listButtons().at(0));
        QCOMPARE(title, QStringLiteral("Options"));
    }

    void addCreatesAndSelectsAFrequencyTable()
    {
        TabUnderTest tab({GuiFixture::program("A", 1)});
        ModalWatcher watcher;
        // Handlers run in queue order: this one for the type choice, the next for the program
        // dialog that follows it.
        watcher.onDialog([](QWidget* pModal) {
            auto* pDialog = qobject_cast<VYRProgramCreateDialog*>(pModal);
            QVERIFY(pDialog);
            pDialog->createButton()->click();
        });
        watcher.onDialog([](QWidget* pModal) {
            auto* pDialog = qobject_cast<VYRSimpleProgramDialog*>(pModal);
            QVERIFY(pDialog);
            QCOMPARE(pDialog->nameEdit()->text(), QStringLiteral("My program"));
            // The new program starts with one entry. Its duration cell reads "3", and the test
            // expects a total duration of 180 afterwards.
            QCOMPARE(pDialog->table()->item(0, 0)->text(), QStringLiteral("100.00"));
            QCOMPARE(pDialog->table()->item(0, 1)->text(), QStringLiteral("3"));
            pDialog->nameEdit()->setText("Zeta");
            pDialog->confirmButton()->click();
        });
        tab.press(tab.pTab->addButton());
        QCOMPARE(tab.column(0), QStringList({"A", "Zeta"}));
        // The new program is sorted into place and made current.
        QCOMPARE(tab.currentName(), QStringLiteral("Zeta"));
        QCOMPARE(tab.document.getProgram("Zeta")->getTotalDuration(), 180);
    }

    void addCombinationStartsWithFirstFrequencyTable_data()
    {
        QTest::addColumn<bool>("withTable");
        QTest::newRow("frequency table present") << true;
        QTest::newRow("only combinations") << false;
    }

    void addCombinationStartsWithFirstFrequencyTable()
    {
        QFETCH(bool, withTable);
        TabUnderTest tab;
        // Added after the tab was built, so refreshTable is needed below.
        tab.document.addProgram(std::make_shared<VYRCombinationProgram>(".Combo"));
        if (withTable)
            tab.document.addProgram(GuiFixture::program("Table", 1));
        tab.pTab->refreshTable();
        ModalWatcher watcher;
        watcher.onDialog([](QWidget* pModal) {
            auto* pDialog = qobject_cast<VYRProgramCreateDialog*>(pModal);
            // Index 1 of the type box leads to the combination dialog, as the next handler
            // requires.
            pDialog->typeComboBox()->setCurrentIndex(1);
            pDialog->createButton()->click();
        });
        QStringList members;
        watcher.onDialog([&members](QWidget* pModal) {
            auto* pDialog = qobject_cast<VYRCombinationProgramDialog*>(pModal);
            QVERIFY(pDialog);
            for (int row = 0; row < pDialog->table()->rowCount(); ++row)
                members << pDialog->table()->item(row, 0)->text();
            pDialog->reject();
        });
        tab.pTab->editBox()->onAddProgramClicked();
        // The first member is the first frequency table, or one empty row when only combinations
        // exist.
        QCOMPARE(members, withTable ? QStringList{"Table"} : QStringList{""});
        // Rejecting the dialog adds nothing.
        QCOMPARE(tab.document.getProgramCount(), withTable ? 2 : 1);
    }

    void editRenamesOrKeepsTheProgram()
    {
        auto pProgram = GuiFixture::program("B", 1);
        TabUnderTest tab({GuiFixture::program("A", 1), pProgram});
        tab.pTab->selectProgram("B");
        ModalWatcher watcher;
        watcher.onDialog([](QWidget* pModal) { static_cast<QDialog*>(pModal)->reject(); });
        // A rejected edit keeps the same program object under the same name.
        tab.press(tab.pTab->editButton());
        QCOMPARE(tab.document.getProgramNames(), QStringList({"A", "B"}));
        QCOMPARE(tab.document.getProgram("B"), std::shared_ptr<VYRIProgram>(pProgram));

        watcher.onDialog([](QWidget* pModal) {
            auto* pDialog = qobject_cast<VYRSimpleProgramDialog*>(pModal);
            QVERIFY(pDialog);
            // Editing an existing program labels the confirm button "Ok".
            QCOMPARE(pDialog->confirmButton()->text(), QStringLiteral("Ok"));
            pDialog->nameEdit()->setText(".First");
            pDialog->confirmButton()->click();
        });
        tab.press(tab.pTab->editButton());
        // The rename is resorted into place, and the current row follows it.
        QCOMPARE(tab.column(0), QStringList({".First", "A"}));
        QCOMPARE(tab.currentName(), QStringLiteral(".First"));
        // The edit renames the object the test holds, without swapping it for a new one.
        QCOMPARE(pProgram->getName(), QStringLiteral(".First"));
    }
};

// The generated moc file included after this line supplies the meta-object code for the Q_OBJECT
// class defined in this .cpp.
TARVO_TEST_CLASS(TableTabTest)
#include "TableTabTest.moc"

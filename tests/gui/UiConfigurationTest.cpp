/*
 * Tests for the UI configuration widget, each built on a copied sample style and a ConfiguredPair
 * (a document, its registry and the widget for VYR-B firmware 1). A folder is chosen the way a
 * user does it, by typing it and pressing Return. Each test then reads the result back through the
 * document's styling, the status pane or the preview labels. ModalWatcher records any message box
 * and drives the colour and folder choosers, so every test runs without a person at the screen.
 */
#include "GuiFixture.h"
#include "ModalWatcher.h"
#include "SampleStyle.h"
#include "TestRegistry.h"
#include "gui/VYRColourWidget.h"
#include "gui/VYRIconPreview.h"
#include "gui/VYRStyleFolderRow.h"
#include "gui/VYRUIConfigurationWidget.h"
#include "styling/VYRModelTable.h"
#include "styling/VYRSupportedPairs.h"
#include "toolkit/UIHistoryLineEdit.h"
#include "toolkit/UISignalRelay.h"
#include "toolkit/UIWidgetFor.h"
#include "vyr/VYRApplicationDescriptor.h"
#include "vyr/VYRApplicationRegistry.h"

#include <QAbstractItemView>
#include <QColorDialog>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTextEdit>
#include <QToolButton>

namespace {
// VYR-B: layout A, 23 icons in cells of 120 x 80, five to a row.
const DeviceDescriptor s_vyrB(32, 1);
// Firmware 1.0, the generation ConfiguredPair edits; saveStyle builds its history key from the
// same major number.
const FirmwareVersion s_major1(1, 0);

// What the user does to choose a style folder: type it and press Return.
void chooseFolder(VYRUIConfigurationWidget& widget, const QString& folder)
{
    // All of the current text is selected first, so the typed folder replaces it rather than being
    // appended to it.
    QLineEdit* pEdit = widget.styleFolderEdit()->lineEdit();
    pEdit->selectAll();
    QTest::keyClicks(pEdit, folder);
    // Return is what commits the folder, so the tests read the styling straight after this call.
    QTest::keyClick(pEdit, Qt::Key_Return);
}

// The colour a text is shown in; invalid when the text is not there.
QColor colourOf(const QTextEdit* pane, const QString& text)
{
    // A null cursor means no match, which gives an invalid colour; otherwise the format is the one
    // at the end of the match, so the last character decides the colour.
    const QTextCursor found = pane->document()->find(text);
    return found.isNull() ? QColor() : found.charFormat().foreground().color();
}

// The label's pixmap is copied to an image so one pixel can be read, with coordinates in pixmap
// pixels.
QColor previewPixel(const QLabel* label, int x, int y)
{
    return label->pixmap(Qt::ReturnByValue).toImage().pixelColor(x, y);
}

// The middle of a cell of the VYR-B icon preview.
QPoint cellMiddle(int index)
{
    // Cells are 120 by 80 and five to a row; for example, index 22 is column 2 and row 4, which
    // gives (300, 360).
    return QPoint((index % 5) * 120 + 60, (index / 5) * 80 + 40);
}

// Member order matters: the document is built first because the registry and the widget both take
// it, and it is destroyed last.
struct ConfiguredPair
{
    VYRDocument document;
    std::shared_ptr<VYRApplicationRegistry> pRegistry = std::make_shared<VYRApplicationRegistry>(document);
    VYRUIConfigurationWidget widget{nullptr, &document, pRegistry, s_vyrB, s_major1};
    // Returns the document's styling for the same descriptor and firmware the widget edits, so a
    // test sees exactly what the widget wrote.
    VYRStyling& styling() { return document.getStyling(s_vyrB, s_major1); }
};
} // namespace

class UiConfigurationTest : public QObject
{
    Q_OBJECT
private:
    // Created once for the whole class; a failed QVERIFY in initTestCase skips every test
    // function.
    std::unique_ptr<GuiFixture> m_pFixture;

private slots:
    void initTestCase()
    {
        m_pFixture = std::make_unique<GuiFixture>(QStringLiteral("UiConfigurationTest"));
        QVERIFY(m_pFixture->isValid());
    }

    // The preview grows from 600 x 600 by up to two columns, then up to two rows.
    void iconGrid_data()
    {
        QTest::addColumn<QSize>("cell");
        QTest::addColumn<int>("icons");
        QTest::addColumn<QSize>("grid");
        // 600 / 68 gives 8 columns and 8 rows, room for 64 icons, so 40 icons need no growth.
        QTest::newRow("40 of 68x68 in the start area") << QSize(68, 68) << 40 << QSize(8, 8);
        QTest::newRow("64 of 68x68 fill it") << QSize(68, 68) << 64 << QSize(8, 8);
        // 70 is more than 64, so one more column gives 9 x 8 = 72.
        QTest::newRow("70 of 68x68 need a column") << QSize(68, 68) << 70 << QSize(9, 8);
        // 600 / 100 and 600 / 80 give 6 x 7 = 42; 7 x 7 = 49 is still short, so 8 x 7 = 56.
        QTest::newRow("50 of 100x80 need two columns") << QSize(100, 80) << 50 << QSize(8, 7);
        // 2 x 2 = 4; two more columns give 4 x 2 = 8, which is still short of 9, so a row is added
        // to reach 4 x 3.
        QTest::newRow("9 of 300x300 need a row too") << QSize(300, 300) << 9 << QSize(4, 3);
        // A single small icon still gets the whole 600 x 600 start area: 600 / 24 = 25 each way.
        QTest::newRow("one icon") << QSize(24, 24) << 1 << QSize(25, 25);
    }

    void iconGrid()
    {
        QFETCH(QSize, cell);
        QFETCH(int, icons);
        QFETCH(QSize, grid);
        auto pDescriptor = std::make_shared<VYRApplicationDescriptor>();
        for (int i = 0; i < icons; ++i)
            pDescriptor->addIcon(
                VYRIconDescriptor(QStringLiteral("icon%1.png").arg(i), cell.width(), cell.height()));
        VYRIconPreview preview(pDescriptor);
        QCOMPARE(QSize(preview.columns(), preview.rows()), grid);
        // The preview's size is the grid times the cell; for the 70-icon row that is 9 x 68 by 8 x
        // 68, or 612 x 544.
        QCOMPARE(preview.size(), QSize(grid.width() * cell.width(), grid.height() * cell.height()));
    }

    // Each picture has its row in the status pane; the unusable ones are red there and in the
    // preview.
    void statusAndPreview_data()
    {
        QTest::addColumn<QString>("shrunk");
        QTest::addColumn<QStringList>("removed");
        QTest::addColumn<QString>("redText");
        // shrunk names a file replaced by a 64 x 64 picture, removed holds file patterns to
        // delete, redText is a message expected in red, and redCells are the preview cells
        // expected to be red.
        QTest::addColumn<QList<int>>("redCells");
        QTest::newRow("sample style") << QString() << QStringList() << QString() << QList<int>();
        QTest::newRow("80x80 icon from a 64x64 file")
            << "upIcon.png" << QStringList() << "Size mismatch, expected (80,80) and loaded (64,64)."
            << QList<int>{0};
        QTest::newRow("only the splash") << QString() << QStringList{"*Icon.png"}
                                         << "Unable to find file \"upIcon.png\"." << QList<int>{0, 1, 22};
        QTest::newRow("no style file")
            << QString() << QStringList{"*.vsf"} << "Unable to open style file." << QList<int>();
    }

    void statusAndPreview()
    {
        QFETCH(QString, shrunk);
        QFETCH(QStringList, removed);
        QFETCH(QString, redText);
        QFETCH(QList<int>, redCells);
        SampleStyle style;
        QVERIFY(style.copy("A"));
        if (!shrunk.isEmpty())
            QVERIFY(style.replace(shrunk, QSize(64, 64)));
        // The style is damaged before the widget is built, so the first load already sees the
        // damage.
        style.remove(removed);
        ConfiguredPair pair;
        chooseFolder(pair.widget, style.path());
        QCOMPARE(pair.styling().getValue(VYRStyling::StyleFolder).toString(), style.path());

        const QTextEdit* pPane = pair.widget.statusPane();
        const QString text = pPane->toPlainText();
        QVERIFY2(text.startsWith("Status\nVYR-B-1.1.vsf"), qPrintable(text));
        QVERIFY(text.contains("upIcon.png (80x80)"));
        QVERIFY(text.contains("splashScreen.png (200x200)"));
        if (redText.isEmpty())
            QVERIFY2(text.count("OK") == 2 + 23, qPrintable(text));
        else
            QCOMPARE(colourOf(pPane, redText), QColor(Qt::red));

        const QLabel* pPreview = pair.widget.iconPreview();
        // Only the first, second and last (index 22) of the 23 icon cells are checked.
        for (int cell : {0, 1, 22}) {
            const QPoint middle = cellMiddle(cell);
            // A cell counts as red only if its middle pixel is exactly red.
            const bool red = previewPixel(pPreview, middle.x(), middle.y()) == QColor(Qt::red);
            QVERIFY2(red == redCells.contains(cell), qPrintable(QStringLiteral("cell %1").arg(cell)));
        }
        // Red cells keep a white margin; drawn icons sit in the middle of their cell.
        QCOMPARE(previewPixel(pPreview, 1, 1), QColor(Qt::white));
        if (!redCells.contains(0))
            QCOMPARE(previewPixel(pPreview, 19, 40), QColor(Qt::white));
    }

    // Every model, on the sample style of its layout, finds its style file and every picture.
    void sampleStylesAreComplete_data()
    {
        QTest::addColumn<DeviceDescriptor>("descriptor");
        QTest::addColumn<int>("major");
        QTest::addColumn<QString>("layout");
        for (const VYRSupportedPair& pair : VYRSupportedPairs::all()) {
            const VYRModel* pModel = VYRModelTable::find(pair.descriptor);
            // The model's layout value indexes the letters "ACD" to pick the sample folder, so 0
            // gives A and 1 gives C.
            const QString layout = QStringLiteral("ACD").mid(int(pModel->layout), 1);
            QTest::addRow("%s firmware %d", qPrintable(pModel->name), pair.firmwareMajor)
                << pair.descriptor << pair.firmwareMajor << layout;
        }
    }

    void sampleStylesAreComplete()
    {
        QFETCH(DeviceDescriptor, descriptor);
        QFETCH(int, major);
        QFETCH(QString, layout);
        if (qEnvironmentVariableIsEmpty("TARVO_SOURCE_DIR"))
            QSKIP("TARVO_SOURCE_DIR not set (run through ctest)");
        VYRDocument document;
        auto pRegistry = std::make_shared<VYRApplicationRegistry>(document);
        VYRUIConfigurationWidget widget(nullptr, &document, pRegistry, descriptor, FirmwareVersion(major, 0));
        chooseFolder(widget,
                     QDir(qEnvironmentVariable("TARVO_SOURCE_DIR")).filePath("samples/styles/" + layout));
        const QString text = widget.statusPane()->toPlainText();
        const int rows =
            2 + pRegistry->getApplicationDescriptor(descriptor, FirmwareVersion(major, 0))->getIconCount();
        QVERIFY2(text.count("OK") == rows, qPrintable(text));
    }

    // The splash name is the operator's text: it shows literally, never as markup.
    void splashPreviewFollowsTheSplashName()
    {
        SampleStyle style;
        QVERIFY(style.copy("A"));
        ConfiguredPair pair;
        chooseFolder(pair.widget, style.path());
        const QImage splash(style.filePath("splashScreen.png"));
        QCOMPARE(pair.widget.splashPreview()->pixmap(Qt::ReturnByValue).size(), QSize(200, 200));
        // Before the rename, the preview shows the sample's own splash picture, pixel for pixel.
        QCOMPARE(previewPixel(pair.widget.splashPreview(), 100, 100), splash.pixelColor(100, 100));

        auto* pSplashEdit =
            dynamic_cast<QLineEdit*>(pair.widget.editor(VYRStyling::SplashScreen)->getWidget());
        QVERIFY(pSplashEdit);
        pSplashEdit->selectAll();
        // If this name were read as markup it would show differently, so finding it unchanged in
        // the pane proves it is shown literally.
        const QString name = QStringLiteral("<b>x</b>&amp;.png");
        QTest::keyClicks(pSplashEdit, name);
        QTest::keyClick(pSplashEdit, Qt::Key_Return);
        QCOMPARE(pair.styling().getValue(VYRStyling::SplashScreen).toString(), name);
        // No file has this name, so the splash preview turns red.
        QCOMPARE(previewPixel(pair.widget.splashPreview(), 100, 100), QColor(Qt::red));
        const QTextEdit* pPane = pair.widget.statusPane();
        QVERIFY2(pPane->toPlainText().contains(name + " (200x200)"), qPrintable(pPane->toPlainText()));
        QCOMPARE(colourOf(pPane, QStringLiteral("Unable to find file \"%1\".").arg(name)), QColor(Qt::red));
    }

    // A colour picked in the chooser reaches the styling once; a cancelled chooser changes
    // and emits nothing.
    void colourChooser_data()
    {
        QTest::addColumn<bool>("accept");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<int>("signals");
        // "#123456" is QColor(0x12, 0x34, 0x56).name(); the cancelled row keeps the white that was
        // set before the click.
        QTest::newRow("picked") << true << "#123456" << 1;
        QTest::newRow("cancelled") << false << "#ffffff" << 0;
    }

    void colourChooser()
    {
        QFETCH(bool, accept);
        QFETCH(QString, expected);
        ConfiguredPair pair;
        // Starting from white gives the cancelled row a known value to keep.
        pair.styling().setValue(VYRStyling::BackgroundColour, QColor(Qt::white));
        auto* pButton = dynamic_cast<VYRColourWidget*>(pair.widget.editor(VYRStyling::BackgroundColour));
        QVERIFY(pButton);
        QSignalSpy changed(pButton, &VYRColourWidget::colourChanged);
        QSignalSpy commits(pButton->relay(UIIUserInput::Commit), &UISignalRelay::signal);
        ModalWatcher watcher;
        QString title;
        watcher.onDialog([&](QWidget* pDialog) {
            auto* pChooser = qobject_cast<QColorDialog*>(pDialog);
            title = pDialog->windowTitle();
            pChooser->setCurrentColor(QColor(0x12, 0x34, 0x56));
            // The colour is set in the chooser in both rows, so the cancelled row shows that a
            // colour picked and then cancelled is thrown away.
            accept ? pChooser->accept() : pChooser->reject();
        });
        QTest::mouseClick(pButton, Qt::LeftButton);
        QCOMPARE(title, QStringLiteral("Select colour"));
        QCOMPARE(pButton->getText(), expected);
        QCOMPARE(pair.styling().getValue(VYRStyling::BackgroundColour).value<QColor>().name(), expected);
        // QTEST compares against the current row's "signals" column, so both spies must match the
        // same count.
        QTEST(int(changed.count()), "signals");
        QTEST(int(commits.count()), "signals");
    }

    // A colour set by the program reaches the swatch without counting as the user's edit.
    void programmaticColourIsNoUserEdit()
    {
        ConfiguredPair pair;
        auto* pButton = dynamic_cast<VYRColourWidget*>(pair.widget.editor(VYRStyling::SeparatorColour));
        QSignalSpy edited(pButton->relay(UIIUserInput::Edited), &UISignalRelay::signal);
        QSignalSpy commits(pButton->relay(UIIUserInput::Commit), &UISignalRelay::signal);
        QSignalSpy changed(pButton->relay(UIIUserInput::Changed), &UISignalRelay::signal);
        QSignalSpy valueSet(pButton->relay(UIIUserInput::ValueSet), &UISignalRelay::signal);
        // Set through the styling rather than the button: the swatch must follow while the Edited
        // and Commit relays stay silent.
        pair.styling().setValue(VYRStyling::SeparatorColour, QColor(Qt::green));
        QCOMPARE(pButton->colour(), QColor(Qt::green));
        QCOMPARE(pButton->icon().pixmap(50, 50).toImage().pixelColor(25, 25), QColor(Qt::green));
        QCOMPARE(edited.count(), 0);
        QCOMPARE(commits.count(), 0);
        // Changed and ValueSet are required to fire, but their exact counts are not checked.
        QVERIFY(changed.count() >= 1);
        QVERIFY(valueSet.count() >= 1);
    }

    // A colour changed but not saved is not lost to a folder change without a question:
    // Cancel keeps the colour and the folder, OK loads the new folder's style.
    void folderChangeAsksBeforeLosingChanges_data()
    {
        QTest::addColumn<bool>("ok");
        QTest::newRow("Cancel") << false;
        QTest::newRow("OK") << true;
    }

    void folderChangeAsksBeforeLosingChanges()
    {
        QFETCH(bool, ok);
        SampleStyle first, second;
        QVERIFY(first.copy("A") && second.copy("A"));
        ConfiguredPair pair;
        chooseFolder(pair.widget, first.path());
        const QColor loaded = pair.styling().getValue(VYRStyling::BackgroundColour).value<QColor>();
        const QColor picked =
            loaded == QColor(0x12, 0x34, 0x56) ? QColor(0x65, 0x43, 0x21) : QColor(0x12, 0x34, 0x56);
        ModalWatcher watcher;
        watcher.onDialog([picked](QWidget* pDialog) {
            auto* pChooser = qobject_cast<QColorDialog*>(pDialog);
            pChooser->setCurrentColor(picked);
            pChooser->accept();
        });
        QTest::mouseClick(pair.widget.editor(VYRStyling::BackgroundColour)->getWidget(), Qt::LeftButton);
        QVERIFY(pair.widget.hasUnsavedChanges());
        // Leaving the folder field unchanged asks nothing and keeps the colour.
        QTest::keyClick(pair.widget.styleFolderEdit()->lineEdit(), Qt::Key_Return);
        QVERIFY(watcher.boxes.isEmpty());

        // The answer is set up before the folder change, so the box is answered as soon as it
        // appears.
        watcher.answerQuestions(ok ? QMessageBox::Ok : QMessageBox::Cancel);
        chooseFolder(pair.widget, second.path());
        QCOMPARE(watcher.titles(), QStringList{"Style folder"});
        QVERIFY(watcher.boxes.first().text.contains("changes for firmware 1 are not saved"));
        // Both folders are copies of layout A, so after OK the colour equals the one first loaded.
        QCOMPARE(pair.styling().getValue(VYRStyling::BackgroundColour).value<QColor>(), ok ? loaded : picked);
        QCOMPARE(pair.styling().getValue(VYRStyling::StyleFolder).toString(),
                 ok ? second.path() : first.path());
        QCOMPARE(pair.widget.styleFolderEdit()->currentText(), ok ? second.path() : first.path());
        // OK drops the picked colour along with the old folder; Cancel keeps it unsaved.
        QCOMPARE(pair.widget.hasUnsavedChanges(), !ok);
    }

    // The folder row names its generation; Browse takes a folder from the folder chooser.
    void browseChoosesTheFolderOfThisGeneration()
    {
        SampleStyle style;
        QVERIFY(style.copy("A"));
        ConfiguredPair pair;
        VYRStyleFolderRow* pRow = pair.widget.folderRow();
        QVERIFY(pRow);
        QCOMPARE(pRow->generationLabel()->text(), QStringLiteral("firmware 1"));
        ModalWatcher watcher;
        // The watcher answers the next folder chooser with this path; no pending handlers left
        // means the chooser really opened and took it.
        watcher.chooseFile(style.path());
        QTest::mouseClick(pRow->browseButton(), Qt::LeftButton);
        QCOMPARE(watcher.pendingHandlers(), 0);
        QCOMPARE(pair.styling().getValue(VYRStyling::StyleFolder).toString(), style.path());
        QVERIFY(pair.styling().isLoaded());
        // The browsed folder is loaded at once, and every row reads OK as in the sample case.
        QVERIFY2(pair.widget.statusPane()->toPlainText().count("OK") == 2 + 23,
                 qPrintable(pair.widget.statusPane()->toPlainText()));
    }

    // A folder typed (and there) is the one the next start takes, without a save; the
    // model's other generations offer it, named as used for this one.
    void typedFolderIsKeptAndOfferedToTheOtherGenerations()
    {
        SampleStyle style;
        QVERIFY(style.copy("C"));
        // A VYR-C device with the layout C sample.
        const DeviceDescriptor vyrC(16, 1);
        {
            VYRDocument document;
            auto pRegistry = std::make_shared<VYRApplicationRegistry>(document);
            VYRUIConfigurationWidget third(nullptr, &document, pRegistry, vyrC, FirmwareVersion(3, 0));
            chooseFolder(third, style.path());
        }
        VYRDocument restarted;
        // A fresh document reads back the stored stylings, as at the next start of the program.
        restarted.restoreStylings();
        QCOMPARE(
            restarted.getStyling(vyrC, FirmwareVersion(3, 0)).getValue(VYRStyling::StyleFolder).toString(),
            style.path());

        auto pRegistry = std::make_shared<VYRApplicationRegistry>(restarted);
        VYRUIConfigurationWidget second(nullptr, &restarted, pRegistry, vyrC, FirmwareVersion(2, 0));
        UIHistoryLineEdit* pEdit = second.styleFolderEdit();
        // Another generation lists the folder with this suffix; the styling must get the bare
        // path.
        const int offered = pEdit->findText(style.path() + "   (used for firmware 3)");
        QVERIFY(offered >= 0);
        second.show();
        // The popup only opens on a shown widget, and clicking its entry is the user's path.
        pEdit->showPopup();
        QAbstractItemView* pList = pEdit->view();
        QTest::mouseClick(pList->viewport(), Qt::LeftButton, {},
                          pList->visualRect(pList->model()->index(offered, 0)).center());
        QCOMPARE(
            restarted.getStyling(vyrC, FirmwareVersion(2, 0)).getValue(VYRStyling::StyleFolder).toString(),
            style.path());
        QCOMPARE(pEdit->currentText(), style.path());
    }

    // An unreadable picture names its file; the status names the problem beside the picture.
    void unreadablePictureNamesItsFile()
    {
        SampleStyle style;
        QVERIFY(style.copy("A"));
        QFile broken(style.filePath("upIcon.png"));
        QVERIFY(broken.open(QIODevice::WriteOnly | QIODevice::Truncate));
        broken.write("not a picture");
        // The file keeps its name but holds bytes that are not a picture.
        broken.close();
        ConfiguredPair pair;
        chooseFolder(pair.widget, style.path());
        // An unreadable file loads as 0 x 0, so a size mismatch is reported along with the file's
        // native path.
        const QString expected = "Size mismatch, expected (80,80) and loaded (0,0). The file \"" +
                                 QDir::toNativeSeparators(style.filePath("upIcon.png")) +
                                 "\" cannot be read as a picture.";
        QCOMPARE(colourOf(pair.widget.statusPane(), expected), QColor(Qt::red));
        QCOMPARE(pair.widget.pictureProblem(), expected);
    }

    // Saving writes the style file and remembers the folder; a folder that cannot take the
    // file says so in a box.
    void saveStyle_data()
    {
        QTest::addColumn<bool>("folderExists");
        QTest::newRow("folder exists") << true;
        QTest::newRow("folder missing") << false;
    }

    void saveStyle()
    {
        QFETCH(bool, folderExists);
        SampleStyle style;
        QVERIFY(style.copy("A"));
        // With the style file removed, saving has to create it.
        style.remove({"*.vsf"});
        // A subfolder that does not exist, so the save cannot open the file there.
        const QString folder = folderExists ? style.path() : style.filePath("missing");
        ConfiguredPair pair;
        chooseFolder(pair.widget, folder);
        ModalWatcher watcher;
        QTest::mouseClick(pair.widget.saveButton(), Qt::LeftButton);
        // QTRY waits until the expected number of boxes has appeared.
        QTRY_COMPARE(watcher.boxes.size(), folderExists ? 0 : 1);
        const QString historyKey = VYRSupportedPairs::styleHistoryKey(s_vyrB, 1);
        if (folderExists) {
            QVERIFY(QFile::exists(style.filePath("VYR-B-1.1.vsf")));
            QVERIFY2(pair.widget.saveStatus()->text().startsWith(
                         "Saved " + QDir::toNativeSeparators(style.filePath("VYR-B-1.1.vsf")) + " at "),
                     qPrintable(pair.widget.saveStatus()->text()));
            QCOMPARE(pair.document.getSettings().getHistory(historyKey).value(0), folder);
            // The saved folder becomes the first entry in both the stored history and the folder
            // field's list.
            QCOMPARE(pair.widget.styleFolderEdit()->itemText(0), folder);
        } else {
            QCOMPARE(watcher.boxes.first().title, QStringLiteral("Saving style"));
            QCOMPARE(watcher.boxes.first().text, QStringLiteral("Unable to open style file."));
            // A failed save leaves the history and the save status untouched.
            QVERIFY(!pair.document.getSettings().getHistory(historyKey).contains(folder));
            QVERIFY(pair.widget.saveStatus()->text().isEmpty());
        }
    }
};

TARVO_TEST_CLASS(UiConfigurationTest)
#include "UiConfigurationTest.moc"

/*
 * Tests the program-editing widgets on their own, without a main window: the name validator, the
 * three table delegates, the create dialog, the frequency-table dialog and the combination dialog.
 * Most tests build a fresh VYRDocument and a program from GuiFixture::program, open a dialog on it
 * and change widgets through the dialog's accessors. They then call onCreateClicked and check
 * three things: the dialog result, the message boxes recorded by a ModalWatcher, and whether the
 * program changed. A refused confirmation must leave the program's name, entries, flags and parts
 * as they were. The shared GuiFixture is created once in initTestCase.
 */
#include "GuiFixture.h"
#include "ModalWatcher.h"
#include "TestRegistry.h"
#include "gui/VYRCombinationProgramDialog.h"
#include "gui/VYRFrequencyDelegate.h"
#include "gui/VYRProgramCreateDialog.h"
#include "gui/VYRProgramDelegate.h"
#include "gui/VYRProgramNameValidator.h"
#include "gui/VYRSimpleProgramDialog.h"
#include "gui/VYRSpinBoxDelegate.h"
#include "programs/VYRCombinationProgram.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSpinBox>
#include <QStandardItemModel>
#include <QStyleOptionViewItem>
#include <QTableWidget>
#include <QTest>

namespace {

QStringList rowTexts(const QTableWidget* pTable, int row)
{
    QStringList texts;
    for (int column = 0; column < pTable->columnCount(); ++column)
        texts << (pTable->item(row, column) ? pTable->item(row, column)->text() : QStringLiteral("<none>"));
    return texts;
}

// Overwrites the first texts.size() cells of a row, relying on the dialog having already created
// an item in each of those cells.
void setRow(QTableWidget* pTable, int row, const QStringList& texts)
{
    for (int column = 0; column < texts.size(); ++column)
        pTable->item(row, column)->setText(texts.at(column));
}

// Keeps the order that getParts returns, so comparisons also check part order and repeated parts.
QStringList partNames(const VYRCombinationProgram& program)
{
    QStringList names;
    for (const auto& pPart : program.getParts())
        names << pPart->getName();
    return names;
}

} // namespace

class ProgramDialogsTest : public QObject
{
    Q_OBJECT
private:
    // Lives for the whole test class once initTestCase has created it.
    std::unique_ptr<GuiFixture> m_pFixture;

private slots:
    void initTestCase()
    {
        m_pFixture = std::make_unique<GuiFixture>(QStringLiteral("ProgramDialogsTest"));
        // If the fixture is invalid, initTestCase fails and QtTest skips every other slot of this
        // class.
        QVERIFY(m_pFixture->isValid());
    }

    // Each row pairs a name with the expected QValidator state, stored as int so QCOMPARE compares
    // plain numbers. The rows cover the length bound (45 characters are accepted, 46 are invalid),
    // the accepted signs, empty input as Intermediate, and characters outside the allowed set,
    // including non-ASCII letters and digits.
    void nameValidatorTakesOneTo45AllowedCharacters_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("state");
        QTest::newRow("ordinary") << "My program 2" << int(QValidator::Acceptable);
        QTest::newRow("every sign") << "a@#&()[]-?b" << int(QValidator::Acceptable);
        QTest::newRow("45 characters") << QString(45, 'x') << int(QValidator::Acceptable);
        QTest::newRow("46 characters") << QString(46, 'x') << int(QValidator::Invalid);
        QTest::newRow("empty") << "" << int(QValidator::Intermediate);
        QTest::newRow("semicolon") << "a;b" << int(QValidator::Invalid);
        // "]-?" are three characters, not a range between them.
        QTest::newRow("backslash") << "a\\b" << int(QValidator::Invalid);
        QTest::newRow("equals") << "a=b" << int(QValidator::Invalid);
        QTest::newRow("markup") << "<b>" << int(QValidator::Invalid);
        QTest::newRow("non-ASCII letter") << QString::fromUtf8("Ärger") << int(QValidator::Invalid);
        QTest::newRow("non-ASCII digit") << QString::fromUtf8("\u0663") << int(QValidator::Invalid);
    }

    void nameValidatorTakesOneTo45AllowedCharacters()
    {
        QFETCH(QString, name);
        QFETCH(int, state);
        VYRProgramNameValidator validator;
        // validate takes the cursor position by reference, so it needs a writable variable.
        int position = 0;
        QCOMPARE(int(validator.validate(name, position)), state);
    }

    // Expected model text after typing into the frequency editor. A comma counts as the decimal
    // mark, "1234.567" rounds to "1234.57", and values are clamped to 0.02 through 200000.00.
    // Zero, negative and empty input all store the minimum, 0.02.
    void frequencyDelegateStoresClampedTwoDecimals_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("stored");
        QTest::newRow("comma") << "12,5"
                               << "12.50";
        QTest::newRow("zero") << "0"
                              << "0.02";
        QTest::newRow("empty") << ""
                               << "0.02";
        QTest::newRow("just above the maximum") << "200000.01"
                                                << "200000.00";
        QTest::newRow("far above the maximum") << "9999999"
                                               << "200000.00";
        QTest::newRow("rounded") << "1234.567"
                                 << "1234.57";
        QTest::newRow("negative") << "-5"
                                  << "0.02";
    }

    void frequencyDelegateStoresClampedTwoDecimals()
    {
        QFETCH(QString, typed);
        QFETCH(QString, stored);
        // The cell starts at 100.00, so a write that stored nothing would leave that text and fail
        // the comparison.
        QStandardItemModel model(1, 1);
        model.setData(model.index(0, 0), QStringLiteral("100.00"));
        VYRFrequencyDelegate delegate;
        QWidget parent;
        std::unique_ptr<QWidget> pEditor(
            delegate.createEditor(&parent, QStyleOptionViewItem(), model.index(0, 0)));
        auto* pLineEdit = qobject_cast<QLineEdit*>(pEditor.get());
        QVERIFY(pLineEdit);
        // The editor draws no frame of its own inside the table cell.
        QVERIFY(!pLineEdit->hasFrame());
        pLineEdit->setText(typed);
        // Called directly without a view: the delegate reads the line edit's text here, so the
        // conversion under test happens in this call.
        delegate.setModelData(pEditor.get(), &model, model.index(0, 0));
        QCOMPARE(model.data(model.index(0, 0)).toString(), stored);
    }

    // Clamping already applies when the editor is filled from the model: a stored "0" appears as
    // "0.02".
    void frequencyDelegateShowsCellClamped()
    {
        QStandardItemModel model(1, 1);
        model.setData(model.index(0, 0), QStringLiteral("0"));
        VYRFrequencyDelegate delegate;
        QWidget parent;
        std::unique_ptr<QWidget> pEditor(
            delegate.createEditor(&parent, QStyleOptionViewItem(), model.index(0, 0)));
        delegate.setEditorData(pEditor.get(), model.index(0, 0));
        QCOMPARE(static_cast<QLineEdit*>(pEditor.get())->text(), QStringLiteral("0.02"));
    }

    // Typed into the real cell editor and confirmed with Enter, under several locales: the
    // editor must take what the cell stores, whatever the locale's decimal mark.
    void frequencyCellTakesTypedText_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("stored");
        // Every case runs under the C, en_US and de_DE default locales, and the row names are
        // prefixed with the locale so they stay unique. Under "letters refused", the editor's
        // input check drops the letters, so the cell keeps its starting 100.00.
        for (const QString locale : {"C", "en_US", "de_DE"}) {
            const QByteArray name = locale.toLatin1();
            QTest::newRow(name + ": decimal comma") << locale << "12,5"
                                                    << "12.50";
            QTest::newRow(name + ": decimal point") << locale << "12.5"
                                                    << "12.50";
            QTest::newRow(name + ": zero") << locale << "0"
                                           << "0.02";
            QTest::newRow(name + ": above the maximum") << locale << "300000"
                                                        << "200000.00";
            QTest::newRow(name + ": letters refused") << locale << "abc"
                                                      << "100.00";
        }
    }

    void frequencyCellTakesTypedText()
    {
        QFETCH(QString, locale);
        QFETCH(QString, typed);
        QFETCH(QString, stored);
        // The previous default locale is restored before the final comparison, so a mismatch there
        // does not leave a changed locale behind for later tests.
        const QLocale previous;
        QLocale::setDefault(QLocale(locale));
        VYRDocument document;
        // A one-entry program, so row 0 starts at 100.00, as checked below.
        auto pProgram = GuiFixture::program("P", 1, 60);
        VYRSimpleProgramDialog dialog(nullptr, &document, pProgram, VYRSimpleProgramDialog::CreateMode);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QTableWidget* pTable = dialog.table();
        // editItem opens the view's own delegate editor inside the viewport, which is why the line
        // edit is looked up there.
        pTable->editItem(pTable->item(0, 0));
        // QPointer because the view deletes the editor after committing; the guard then reads null
        // instead of dangling.
        QPointer<QLineEdit> pEditor = pTable->viewport()->findChild<QLineEdit*>();
        QVERIFY(pEditor);
        // The editor opens with a text its own check accepts.
        QCOMPARE(pEditor->text(), QStringLiteral("100.00"));
        QVERIFY(pEditor->hasAcceptableInput());
        // Selecting everything makes the typed keys replace "100.00" instead of being appended to
        // it.
        pEditor->selectAll();
        QTest::keyClicks(pEditor, typed);
        QTest::keyClick(pEditor, Qt::Key_Return);
        // Enter commits and closes the editor (both queued by the view).
        QTRY_VERIFY(!pEditor || !pEditor->isVisible());
        QLocale::setDefault(previous);
        QCOMPARE(pTable->item(0, 0)->text(), stored);
    }

    void spinBoxDelegateTakesTypedTextWithinRange()
    {
        QStandardItemModel model(1, 1);
        model.setData(model.index(0, 0), QStringLiteral("3"));
        // The bounds passed to the constructor become the spin box's minimum and maximum.
        VYRSpinBoxDelegate delegate(0, 59);
        QWidget parent;
        std::unique_ptr<QWidget> pEditor(
            delegate.createEditor(&parent, QStyleOptionViewItem(), model.index(0, 0)));
        auto* pSpinBox = qobject_cast<QSpinBox*>(pEditor.get());
        QVERIFY(pSpinBox);
        QCOMPARE(pSpinBox->minimum(), 0);
        QCOMPARE(pSpinBox->maximum(), 59);
        delegate.setEditorData(pEditor.get(), model.index(0, 0));
        QCOMPARE(pSpinBox->value(), 3);
        // Typed but not confirmed: the delegate reads the text before it stores the value.
        pSpinBox->findChild<QLineEdit*>()->setText(QStringLiteral("42"));
        delegate.setModelData(pEditor.get(), &model, model.index(0, 0));
        QCOMPARE(model.data(model.index(0, 0)).toInt(), 42);
    }

    // The cell text selects a combo entry only on an exact, case-sensitive match: "beta" gives
    // index 1, while "Beta" and "" give -1. Writing back stores the text of the chosen entry.
    void programDelegateMatchesNamesExactly_data()
    {
        QTest::addColumn<QString>("cell");
        QTest::addColumn<int>("current");
        QTest::newRow("match") << "beta" << 1;
        QTest::newRow("other case") << "Beta" << -1;
        QTest::newRow("empty") << "" << -1;
    }

    void programDelegateMatchesNamesExactly()
    {
        QFETCH(QString, cell);
        QFETCH(int, current);
        QStandardItemModel model(1, 1);
        model.setData(model.index(0, 0), cell);
        // The order of the names fixes the combo indexes: "Alpha" is 0 and "beta" is 1.
        VYRProgramDelegate delegate({"Alpha", "beta"});
        QWidget parent;
        std::unique_ptr<QWidget> pEditor(
            delegate.createEditor(&parent, QStyleOptionViewItem(), model.index(0, 0)));
        auto* pComboBox = qobject_cast<QComboBox*>(pEditor.get());
        QVERIFY(pComboBox);
        delegate.setEditorData(pEditor.get(), model.index(0, 0));
        QCOMPARE(pComboBox->currentIndex(), current);
        // After index 0 is chosen and written back, the cell holds "Alpha" whatever it held
        // before.
        pComboBox->setCurrentIndex(0);
        delegate.setModelData(pEditor.get(), &model, model.index(0, 0));
        QCOMPARE(model.data(model.index(0, 0)).toString(), QStringLiteral("Alpha"));
    }

    // The type combo and getData stay in step both ways. Changing the combo updates programType,
    // and setting ProgramType in the data moves the combo.
    void createDialogBindsTypeChoice()
    {
        VYRProgramCreateDialog dialog(nullptr);
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Create new program"));
        QCOMPARE(dialog.getData().programType(), 0);
        QCOMPARE(dialog.typeComboBox()->currentText(), QStringLiteral("Frequency table"));
        dialog.typeComboBox()->setCurrentIndex(1);
        QCOMPARE(dialog.getData().programType(), 1);
        dialog.getData().setValue(VYRProgramCreateData::ProgramType, 0);
        QCOMPARE(dialog.typeComboBox()->currentIndex(), 0);
        QCOMPARE(dialog.createButton()->text(), QStringLiteral("Create"));
    }

    void createDialogAcceptsOnEnter()
    {
        VYRProgramCreateDialog dialog(nullptr);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QVERIFY(dialog.createButton()->isDefault());
        // Return sent to the type combo reaches the create button, which is the default button, so
        // the dialog accepts without a click.
        QTest::keyClick(dialog.typeComboBox(), Qt::Key_Return);
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
    }

    // EditMode labels the confirm button "Ok" and CreateMode labels it "Create". The Bipolar and
    // Dwell flags tick their boxes and leave the modulated box clear. Row 1 of this two-entry,
    // 3725-second program reads "101.00", "62", "5", because 3725 s splits into 62 minutes and 5
    // seconds.
    void simpleDialogShowsProgram()
    {
        VYRDocument document;
        auto pProgram = GuiFixture::program("Pain", 2, 3725, VYRIProgram::Bipolar | VYRIProgram::Dwell);
        VYRSimpleProgramDialog dialog(nullptr, &document, pProgram, VYRSimpleProgramDialog::EditMode);
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Define frequency table"));
        QCOMPARE(dialog.confirmButton()->text(), QStringLiteral("Ok"));
        QCOMPARE(dialog.nameEdit()->text(), QStringLiteral("Pain"));
        QVERIFY(dialog.bipolarCheckBox()->isChecked());
        QVERIFY(!dialog.modulatedCheckBox()->isChecked());
        QVERIFY(dialog.dwellCheckBox()->isChecked());
        QCOMPARE(dialog.countSpinBox()->value(), 2);
        QCOMPARE(dialog.countSpinBox()->minimum(), 1);
        QCOMPARE(dialog.countSpinBox()->maximum(), 100);
        QCOMPARE(rowTexts(dialog.table(), 1), QStringList({"101.00", "62", "5"}));
        VYRSimpleProgramDialog create(nullptr, &document, pProgram, VYRSimpleProgramDialog::CreateMode);
        QCOMPARE(create.confirmButton()->text(), QStringLiteral("Create"));
    }

    // Raising the count appends rows of 100.00 Hz, 3 minutes and 0 seconds after the existing
    // entry, whose 60 s shows as 1 minute. Lowering the count removes rows from the end, so the
    // edited row 1 survives while row 2 goes.
    void frequencyCountAddsDefaultRowsAndRemovesFromEnd()
    {
        VYRDocument document;
        auto pProgram = GuiFixture::program("P", 1, 60);
        VYRSimpleProgramDialog dialog(nullptr, &document, pProgram, VYRSimpleProgramDialog::CreateMode);
        dialog.countSpinBox()->setValue(3);
        QCOMPARE(dialog.table()->rowCount(), 3);
        QCOMPARE(rowTexts(dialog.table(), 0), QStringList({"100.00", "1", "0"}));
        QCOMPARE(rowTexts(dialog.table(), 1), QStringList({"100.00", "3", "0"}));
        QCOMPARE(rowTexts(dialog.table(), 2), QStringList({"100.00", "3", "0"}));
        setRow(dialog.table(), 1, {"7.00", "1", "1"});
        dialog.countSpinBox()->setValue(2);
        QCOMPARE(dialog.table()->rowCount(), 2);
        QCOMPARE(rowTexts(dialog.table(), 1), QStringList({"7.00", "1", "1"}));
    }

    // Five rows of 100 minutes and one row that brings the total to 9 hours plus `extra` seconds.
    void simpleDialogLimitsDurationToNineHours_data()
    {
        // Worked total: five rows of 100 minutes give 30000 s, and the 40-minute row adds 2400 s,
        // which makes 32400 s, exactly 9 hours. Any extra second exceeds the limit.
        QTest::addColumn<int>("extra");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("exactly 9 hours") << 0 << true;
        QTest::newRow("one second more") << 1 << false;
    }

    void simpleDialogLimitsDurationToNineHours()
    {
        QFETCH(int, extra);
        QFETCH(bool, accepted);
        VYRDocument document;
        auto pProgram = GuiFixture::program("Long", 1, 60, VYRIProgram::Bipolar);
        VYRSimpleProgramDialog dialog(nullptr, &document, pProgram, VYRSimpleProgramDialog::EditMode);
        dialog.countSpinBox()->setValue(6);
        for (int row = 0; row < 5; ++row)
            setRow(dialog.table(), row, {"10.00", "100", "0"});
        setRow(dialog.table(), 5, {"12.50", "40", QString::number(extra)});
        dialog.nameEdit()->setText("Longer");
        dialog.dwellCheckBox()->setChecked(true);

        ModalWatcher watcher;
        // Called directly instead of clicking the button; message boxes raised during the call are
        // recorded by the watcher and checked afterwards.
        dialog.onCreateClicked();
        QCOMPARE(dialog.result() == QDialog::Accepted, accepted);
        if (accepted) {
            QVERIFY(watcher.boxes.isEmpty());
            QCOMPARE(pProgram->getName(), QStringLiteral("Longer"));
            QCOMPARE(pProgram->getFlags(), VYRIProgram::Bipolar | VYRIProgram::Dwell);
            QCOMPARE(pProgram->getTotalDuration(), 32400);
            // The last row's 40 minutes and 0 seconds are stored as 2400 s at 12.5 Hz.
            QCOMPARE(pProgram->getEntries().last(), (VYRIProgram::Entry{12.5, 2400}));
        } else {
            QCOMPARE(watcher.titles(), QStringList{"Program duration error"});
            QCOMPARE(
                watcher.boxes.first().text,
                QStringLiteral("The program duration is longer than 9 hours.\nPlease, reduce the duration."));
            // Name, entries and flags as before.
            QCOMPARE(pProgram->getName(), QStringLiteral("Long"));
            QCOMPARE(pProgram->getEntries(), GuiFixture::program("Long", 1, 60)->getEntries());
            QCOMPARE(pProgram->getFlags(), qint32(VYRIProgram::Bipolar));
        }
    }

    // An empty name and a name already in the document each refuse confirmation with exactly one
    // message box. For a taken name, the message quotes that name.
    void simpleDialogRefusesEmptyAndTakenNames_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("text");
        QTest::newRow("empty") << ""
                               << "No name"
                               << "No program was specified.\nPlease, specify a program name.";
        QTest::newRow("taken") << "Other"
                               << "Duplicate name"
                               << "The program \"Other\" already exists.\nPlease, use a different name.";
    }

    void simpleDialogRefusesEmptyAndTakenNames()
    {
        QFETCH(QString, name);
        QFETCH(QString, title);
        QFETCH(QString, text);
        VYRDocument document;
        // Only "Other" is in the document; "Mine" is never added, so the typed name alone decides
        // whether there is a collision.
        document.addProgram(GuiFixture::program("Other", 1));
        auto pProgram = GuiFixture::program("Mine", 1);
        VYRSimpleProgramDialog dialog(nullptr, &document, pProgram, VYRSimpleProgramDialog::CreateMode);
        dialog.nameEdit()->setText(name);
        ModalWatcher watcher;
        dialog.onCreateClicked();
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
        QCOMPARE(watcher.titles(), QStringList{title});
        QCOMPARE(watcher.boxes.first().text, text);
        // Plain-text format keeps a typed name from being read as markup in the message.
        QCOMPARE(watcher.boxes.first().format, Qt::PlainText);
        QCOMPARE(pProgram->getName(), QStringLiteral("Mine"));
    }

    // The programs tab takes the edited program out of the document first.
    void editingWithUnchangedNameIsAccepted()
    {
        VYRDocument document;
        auto pProgram = GuiFixture::program("Keep", 2);
        document.addProgram(pProgram);
        // Removing "Keep" first means the duplicate check does not find the program's own name.
        document.removeProgram("Keep");
        VYRSimpleProgramDialog dialog(nullptr, &document, pProgram, VYRSimpleProgramDialog::EditMode);
        ModalWatcher watcher;
        dialog.onCreateClicked();
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QVERIFY(watcher.boxes.isEmpty());
        QCOMPARE(pProgram->getName(), QStringLiteral("Keep"));
    }

    // A list file may hold more entries than the dialog creates; editing must not cut them off.
    void simpleDialogKeepsEntriesBeyondTheRowLimit()
    {
        VYRDocument document;
        // 120 entries is more than the count spin box's maximum of 100 checked in
        // simpleDialogShowsProgram. Even so, the table, the count and the saved program all keep
        // 120.
        auto pProgram = GuiFixture::program("Many", 120, 60);
        VYRSimpleProgramDialog dialog(nullptr, &document, pProgram, VYRSimpleProgramDialog::EditMode);
        QCOMPARE(dialog.table()->rowCount(), 120);
        QCOMPARE(dialog.countSpinBox()->value(), 120);
        ModalWatcher watcher;
        dialog.onCreateClicked();
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(pProgram->getEntries().size(), 120);
    }

    // Candidates for members are the document's programs that are not combinations: "C" is left
    // out, and ".A" is listed before "B" although it was added later. The first candidate, ".A",
    // is the default member name, and rows added by raising the count are filled with it. On
    // confirmation the parts follow the table rows, including the repeated ".A".
    void combinationDialogShowsMembersAndCandidates()
    {
        VYRDocument document;
        document.addProgram(GuiFixture::program("B", 1));
        document.addProgram(GuiFixture::program(".A", 1));
        auto pInner = std::make_shared<VYRCombinationProgram>("C");
        pInner->addPart(document.getProgram("B"));
        document.addProgram(pInner);
        auto pProgram = std::make_shared<VYRCombinationProgram>("New");
        pProgram->addPart(document.getProgram("B"));
        VYRCombinationProgramDialog dialog(nullptr, &document, pProgram,
                                           VYRCombinationProgramDialog::CreateMode);
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Define combination"));
        QCOMPARE(dialog.defaultMemberName(), QStringLiteral(".A"));
        auto* pDelegate = qobject_cast<VYRProgramDelegate*>(dialog.table()->itemDelegateForColumn(0));
        QVERIFY(pDelegate);
        QCOMPARE(pDelegate->names(), QStringList({".A", "B"}));
        QCOMPARE(rowTexts(dialog.table(), 0), QStringList{"B"});
        dialog.countSpinBox()->setValue(3);
        QCOMPARE(rowTexts(dialog.table(), 2), QStringList{".A"});
        ModalWatcher watcher;
        dialog.onCreateClicked();
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(partNames(*pProgram), QStringList({"B", ".A", ".A"}));
    }

    // The combination's entry count is the sum of its parts' entries: 40 + 40 + 20 = 100 is
    // accepted, while 40 + 40 + 21 = 101 is refused.
    void combinationDialogLimitsEntries_data()
    {
        QTest::addColumn<int>("lastCount");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("100 entries") << 20 << true;
        QTest::newRow("101 entries") << 21 << false;
    }

    void combinationDialogLimitsEntries()
    {
        QFETCH(int, lastCount);
        QFETCH(bool, accepted);
        VYRDocument document;
        document.addProgram(GuiFixture::program("A", 40, 10));
        document.addProgram(GuiFixture::program("B", 40, 10));
        document.addProgram(GuiFixture::program("C", lastCount, 10));
        auto pProgram = std::make_shared<VYRCombinationProgram>("Combo");
        pProgram->addPart(document.getProgram("A"));
        VYRCombinationProgramDialog dialog(nullptr, &document, pProgram,
                                           VYRCombinationProgramDialog::EditMode);
        // Row 0 already holds "A" from the program's existing part; rows 1 and 2 are filled by
        // hand.
        dialog.countSpinBox()->setValue(3);
        setRow(dialog.table(), 1, {"B"});
        setRow(dialog.table(), 2, {"C"});
        dialog.nameEdit()->setText("Renamed");
        ModalWatcher watcher;
        dialog.onCreateClicked();
        QCOMPARE(dialog.result() == QDialog::Accepted, accepted);
        if (accepted) {
            QCOMPARE(partNames(*pProgram), QStringList({"A", "B", "C"}));
            return;
        }
        QCOMPARE(watcher.titles(), QStringList{"Program entry count error"});
        QCOMPARE(watcher.boxes.first().text,
                 QStringLiteral("The resulting number of frequency entries exceeds 100.\nPlease, reduce the "
                                "number of programs."));
        // On refusal neither the rename nor the new rows reach the program.
        QCOMPARE(pProgram->getName(), QStringLiteral("Combo"));
        QCOMPARE(partNames(*pProgram), QStringList{"A"});
    }

    // Part A gives 3 × 3600 = 10800 s and part B gives 21601 s, for a total of 32401 s. That is
    // one second past 9 hours, so confirming is refused even though no widget was touched.
    void combinationDialogLimitsDuration()
    {
        VYRDocument document;
        document.addProgram(GuiFixture::program("A", 3, 3600));
        document.addProgram(GuiFixture::program("B", 1, 3600 * 6 + 1));
        auto pProgram = std::make_shared<VYRCombinationProgram>("Combo");
        pProgram->addPart(document.getProgram("A"));
        pProgram->addPart(document.getProgram("B"));
        VYRCombinationProgramDialog dialog(nullptr, &document, pProgram,
                                           VYRCombinationProgramDialog::CreateMode);
        ModalWatcher watcher;
        dialog.onCreateClicked();
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
        QCOMPARE(watcher.titles(), QStringList{"Program duration error"});
        QCOMPARE(partNames(*pProgram), QStringList({"A", "B"}));
    }

    // Only combinations in the document: the new rows name nothing, and confirming is refused
    // with a message instead of looking the empty name up.
    void combinationWithoutCandidatesRefusesEmptyMember()
    {
        VYRDocument document;
        document.addProgram(std::make_shared<VYRCombinationProgram>("Only combination"));
        auto pProgram = std::make_shared<VYRCombinationProgram>("My program");
        VYRCombinationProgramDialog dialog(nullptr, &document, pProgram,
                                           VYRCombinationProgramDialog::CreateMode);
        // With no program that is not a combination, there is no default member and the delegate
        // has no names.
        QCOMPARE(dialog.defaultMemberName(), QString());
        QCOMPARE(qobject_cast<VYRProgramDelegate*>(dialog.table()->itemDelegateForColumn(0))->names(),
                 QStringList());
        // The table still has as many rows as the count says, each naming nothing.
        QCOMPARE(dialog.table()->rowCount(), dialog.countSpinBox()->value());
        ModalWatcher watcher;
        dialog.onCreateClicked();
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
        QCOMPARE(watcher.titles(), QStringList{"Unknown program"});
        // The message points at the first offending row, numbered from 1.
        QVERIFY(watcher.boxes.first().text.startsWith("Row 1 "));
        QVERIFY(pProgram->getParts().isEmpty());
        QCOMPARE(pProgram->getName(), QStringLiteral("My program"));
    }
};

TARVO_TEST_CLASS(ProgramDialogsTest)
#include "ProgramDialogsTest.moc"

/*
 * Exercises the toolkit widgets through Qt Test: validators that correct edited text and show an
 * info tip, validation linked between fields, info tip lifetime and placement, the widget
 * enabler's modes, and the history combo box, alone and bound to a fixture property. Each test
 * builds its widgets on the stack or under a local form, drives them with simulated keys or direct
 * calls, and checks the resulting text, bound value, tip label or enabled state. The helper
 * classes stand in for a validator and a history store, so their call counts and stored lists can
 * be inspected.
 */
#include "TestRegistry.h"
#include "WidgetFixture.h"
#include "toolkit/UIHistoryLineEdit.h"
#include "toolkit/UIInfoTip.h"
#include "toolkit/UIWidgetEnabler.h"

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTest>
#include <QTimer>
#include <memory>

namespace {

// Refuses texts longer than three characters, offering their first three instead.
class ShortTextValidator : public UIIValueValidator
{
public:
    // Mutable because validate() is const; the tests read it to learn which validator actually
    // ran.
    mutable int calls = 0;

    Verdict validate(const QVariant& value) const override
    {
        ++calls;
        const QString text = value.toString();
        if (text.size() <= 3)
            return Verdict();
        // The third field is the offered correction: "abcdef" is refused and "abc" is offered in
        // its place.
        return Verdict{false, QStringLiteral("Too long: <%1>").arg(text), text.left(3)};
    }
};

// Keeps histories in memory, newest first, each text once.
class MemoryHistory : public UIHistoryLineEdit::IHistory
{
public:
    QMap<QString, QStringList> lists;

    QStringList getHistory(const QString& key) override { return lists.value(key); }
    void addHistory(const QString& key, const QString& text) override
    {
        // operator[] creates an empty list for a new key. Removing before prepending keeps each
        // text once and moves a repeated text to the front: adding "/b" to {"/a", "/b"} gives
        // {"/b", "/a"}.
        QStringList& list = lists[key];
        list.removeAll(text);
        list.prepend(text);
    }
    // Limits are ignored and nothing persists, so a list only grows while the test runs.
    void setHistoryLimit(const QString&, int) override {}
    bool isHistoryPersistent(const QString&) override { return false; }
};

// Counts info tip labels anywhere below parent (findChildren searches recursively), recognised by
// their "InfoTip" dynamic property; a test uses it to prove that a second tip reuses the label
// instead of adding one.
int tipLabelCount(const QWidget* parent)
{
    int count = 0;
    for (const QLabel* label : parent->findChildren<QLabel*>()) {
        if (label->property("InfoTip").isValid())
            ++count;
    }
    return count;
}

void finishEditing(QLineEdit* edit, const QString& text)
{
    // Clearing first makes the typed text replace the old one, and Return ends the edit so that
    // validation and binding react as they do after user input.
    edit->clear();
    QTest::keyClicks(edit, text);
    QTest::keyClick(edit, Qt::Key_Return);
}

} // namespace

class WidgetsTest : public QObject
{
    Q_OBJECT
private slots:
    void validatorCorrectsAndShowsOneTip()
    {
        QWidget form;
        FixtureSet set;
        auto* edit = new UIWidgetFor<QLineEdit>(&form);
        edit->setGeometry(10, 10, 200, 24);
        edit->setBinding(new FixtureBinding(&set, FixtureSet::Name));
        edit->setValidator(FixtureSet::Name, std::make_shared<ShortTextValidator>());

        finishEditing(edit, "ok");
        // "ok" has two characters, so the validator accepts it and no tip label appears.
        QCOMPARE(tipLabelCount(&form), 0);

        finishEditing(edit, "abcdef");
        // The correction reaches both the edit and the bound property.
        QCOMPARE(edit->text(), QString("abc"));
        QCOMPARE(set.getValue(FixtureSet::Name), QVariant("abc"));
        QLabel* tip = UIInfoTip::findLabel(edit);
        QVERIFY(tip);
        QVERIFY(tip->isVisibleTo(&form));
        // The text given to the tooltip is HTML-escaped, so the angle brackets of the message
        // arrive as entities.
        QVERIFY(tip->toolTip().contains("Too long: &lt;abcdef&gt;"));
        // The tip lies within the edit's area, not somewhere else on the form.
        QVERIFY(edit->geometry().contains(tip->geometry()));

        finishEditing(edit, "uvwxyz");
        QCOMPARE(edit->text(), QString("uvw"));
        // A second refusal updates the existing label's tooltip; the form still holds exactly one
        // tip label.
        QCOMPARE(tipLabelCount(&form), 1);
        QCOMPARE(UIInfoTip::findLabel(edit), tip);
        QVERIFY(tip->toolTip().contains("uvwxyz"));
    }

    void replacedValidatorNoLongerRuns()
    {
        UIWidgetFor<QLineEdit> edit;
        auto first = std::make_shared<ShortTextValidator>();
        auto second = std::make_shared<ShortTextValidator>();
        edit.setValidator(0, first);
        // Both validators use key 0, so the second takes the first one's place.
        edit.setValidator(0, second);
        finishEditing(&edit, "ab");
        QCOMPARE(first->calls, 0);
        // "ab" is short enough, and exactly one validate() call reaches the replacing validator.
        QCOMPARE(second->calls, 1);
    }

    void linkedWidgetTriggersValidation()
    {
        QWidget form;
        auto* checked = new UIWidgetFor<QLineEdit>(&form);
        auto* other = new UIWidgetFor<QLineEdit>(&form);
        checked->setValidator(0, std::make_shared<ShortTextValidator>());
        checked->linkValidation(other);
        checked->setValue("toolong"); // programmatic values are not validated on their own
        QCOMPARE(checked->text(), QString("toolong"));
        // Finishing an edit in the linked field runs checked's validator on checked's own text and
        // corrects "toolong" to "too"; the tip is shown on checked alone.
        finishEditing(other, "x");
        QCOMPARE(checked->text(), QString("too"));
        QVERIFY(UIInfoTip::findLabel(checked));
        QVERIFY(!UIInfoTip::findLabel(other));
    }

    void tipExpiresAndWorksWithoutParent()
    {
        QWidget lonely;
        // The temporary object shows the tip in its constructor; the label outlives it and removes
        // itself after 30 ms.
        UIInfoTip(UIInfoTip::Information, &lonely, "note", 30);
        QLabel* tip = UIInfoTip::findLabel(&lonely);
        QVERIFY(tip);
        QCOMPARE(tip->parentWidget(), &lonely);
        QVERIFY(!tip->isWindow());
        const QPixmap shown = tip->pixmap(Qt::ReturnByValue);
        QVERIFY(!shown.isNull());
        // Uses whichever of the two resource paths exists; when neither loads, only the non-null
        // pixmap is checked.
        const QPixmap own(QFile::exists(":/rc/info_small.png") ? ":/rc/info_small.png" : ":/info_small.png");
        if (!own.isNull())
            QCOMPARE(shown.size(), own.size());
        // QTRY_VERIFY polls with Qt's default timeout, well past the 30 ms lifetime.
        QTRY_VERIFY(!UIInfoTip::findLabel(&lonely));
    }

    // The second tip restarts the time instead of vanishing with the first one's.
    void tipShownAgainLivesFromLastShow()
    {
        QWidget form;
        auto* field = new QLineEdit(&form);
        UIInfoTip(UIInfoTip::Error, field, "first", 1000);
        QTest::qWait(300);
        UIInfoTip(UIInfoTip::Error, field, "second", 1000);
        QLabel* tip = UIInfoTip::findLabel(field);
        QVERIFY(tip);
        const QList<QTimer*> timers = tip->findChildren<QTimer*>();
        QCOMPARE(timers.size(), 1);
        // Without a restart the remaining time would be about 1000 - 300 = 700 ms; above 800 ms
        // shows the one timer restarted from the second show.
        QVERIFY(timers.first()->remainingTime() > 800);
    }

    void enablerModes_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("recorded");
        QTest::addColumn<int>("value");
        QTest::addColumn<bool>("enabledBefore");
        QTest::addColumn<bool>("enabledAfter");

        // Each row gives a mode, the value recorded by syncToSource(), the value set afterwards,
        // and the enabled state of the targets before and after the change. Mode 1 enables on any
        // change from the recorded value and never disables; mode 2 enables on equality with the
        // reference and otherwise leaves the state; mode 3 disables on equality.
        QTest::newRow("1 changed enables") << 1 << 5 << 6 << false << true;
        QTest::newRow("1 unchanged leaves") << 1 << 5 << 5 << false << false;
        QTest::newRow("1 changed never disables") << 1 << 5 << 6 << true << true;
        QTest::newRow("2 equal enables") << 2 << 0 << 3 << false << true;
        QTest::newRow("2 different leaves disabled") << 2 << 0 << 4 << false << false;
        QTest::newRow("2 different leaves enabled") << 2 << 0 << 4 << true << true;
        QTest::newRow("3 equal disables") << 3 << 0 << 3 << true << false;
        QTest::newRow("3 different leaves") << 3 << 0 << 4 << true << true;
    }

    // Reference value 3 for modes 2 and 3.
    void enablerModes()
    {
        QFETCH(int, mode);
        QFETCH(int, recorded);
        QFETCH(int, value);
        QFETCH(bool, enabledBefore);
        QFETCH(bool, enabledAfter);
        QWidget form;
        auto* source = new UIWidgetFor<QSpinBox>(&form);
        auto* input = new UIWidgetFor<QLineEdit>(&form);
        auto* label = new QLabel(&form);
        input->setLabel(label);
        auto* button = new QPushButton(&form);
        auto* enabler = new UIWidgetEnabler(mode, 3, source, input, button);
        // The enabler is parented to its source, so it is deleted with the source and not by the
        // test.
        QCOMPARE(enabler->parent(), source);

        source->setValue(recorded);
        // Records the current source value as the base that mode 1 compares against.
        enabler->syncToSource();
        QCOMPARE(enabler->recordedValue(), QVariant(recorded));
        input->setEnabled(enabledBefore);
        button->setEnabled(enabledBefore);
        source->setValue(value);
        enabler->onSourceChanged();
        QCOMPARE(input->isEnabled(), enabledAfter);
        // The label assigned to input follows input's enabled state.
        QCOMPARE(label->isEnabled(), enabledAfter);
        QCOMPARE(button->isEnabled(), enabledAfter);
    }

    void enablerFollowsSourceAndOutlivesTargets()
    {
        QWidget form;
        auto* source = new UIWidgetFor<QSpinBox>(&form);
        auto* input = new UIWidgetFor<QLineEdit>(&form);
        auto* button = new QPushButton(&form);
        new UIWidgetEnabler(UIWidgetEnabler::EnableWhenEqual, 2, source, input, button);
        input->setEnabled(false);
        button->setEnabled(false);
        // Calling the QSpinBox base setter bypasses UIWidgetFor's own setValue, yet the enabler
        // still reacts without onSourceChanged() being called.
        source->QSpinBox::setValue(2); // as the operator would
        QVERIFY(input->isEnabled());
        QVERIFY(button->isEnabled());

        // After both targets are deleted, further source changes must pass without touching them;
        // the test has no check beyond getting through these calls.
        delete input;
        delete button;
        source->QSpinBox::setValue(1);
        source->QSpinBox::setValue(2);
    }

    void historyWithoutEntriesIsEmpty()
    {
        MemoryHistory history;
        UIHistoryLineEdit edit(&history, "StyleHist_000901_1");
        QCOMPARE(edit.count(), 0);
        QVERIFY(edit.isEditable());
        // NoInsert keeps typed text from becoming an item; items come only from the history store.
        QCOMPARE(edit.insertPolicy(), QComboBox::NoInsert);
        QCOMPARE(edit.currentText(), QString());
        // With no entries there is no current item, so the index is -1 and the text empty.
        QCOMPARE(edit.currentIndex(), -1);
    }

    void historyOffersStoredTexts()
    {
        MemoryHistory history;
        history.lists["k"] = QStringList{"/b", "/a"};
        UIHistoryLineEdit edit(&history, "k");
        QCOMPARE(edit.count(), 2);
        // The newest stored text, first in the list, is shown on creation.
        QCOMPARE(edit.currentText(), QString("/b"));

        // Entering a text does not make it an item; recording it does, quietly.
        edit.setEditText("/c");
        QCOMPARE(edit.count(), 2);
        QSignalSpy indexSpy(&edit, SIGNAL(currentIndexChanged(int)));
        QSignalSpy textSpy(&edit, SIGNAL(editTextChanged(QString)));
        edit.addToHistory("/c");
        QCOMPARE(history.lists["k"], (QStringList{"/c", "/b", "/a"}));
        QCOMPARE(edit.count(), 3);
        QCOMPARE(edit.itemText(0), QString("/c"));
        // The recorded text goes to the front of both the store and the combo box and becomes
        // current, while the spies show that neither signal was emitted.
        QCOMPARE(edit.currentText(), QString("/c"));
        QCOMPARE(indexSpy.count(), 0);
        QCOMPARE(textSpy.count(), 0);
    }

    void boundHistoryShowsStoredText()
    {
        MemoryHistory history;
        history.lists["k"] = QStringList{"/recent"};
        FixtureSet set;
        set.setValue(FixtureSet::Name, "/elsewhere");
        UIWidgetFor<UIHistoryLineEdit> edit(&history, "k");
        edit.setBinding(new FixtureBinding(&set, FixtureSet::Name));
        // The bound property's value wins over the newest history entry.
        QCOMPARE(edit.currentText(), QString("/elsewhere"));
        QCOMPARE(set.getValue(FixtureSet::Name), QVariant("/elsewhere"));

        edit.setEditText("/typed");
        // Editing the text writes straight back to the bound property.
        QCOMPARE(set.getValue(FixtureSet::Name), QVariant("/typed"));
    }
};

TARVO_TEST_CLASS(WidgetsTest)
#include "WidgetsTest.moc"

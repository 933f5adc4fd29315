/*
 * Exercises widgets wrapped in UIWidgetFor against a FixtureSet property set through
 * FixtureBinding objects. makeWidget builds each wrapped widget type and editAsUser changes it
 * through the plain Qt interface, so data-driven rows can compare a programmatic setValue with an
 * operator edit. RelaySpies count the signals each path raises, which lets the tests tell ValueSet
 * and Changed apart from Edited, Commit and Finished. Further tests cover binding replacement and
 * ownership, destruction of either side, values the set corrects or rejects, focus loss, and a
 * label following its widget's enabled state.
 */
#include "TestRegistry.h"
#include "WidgetFixture.h"
#include "toolkit/UIHistoryLineEdit.h"
#include "toolkit/UIInfoTip.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFontComboBox>
#include <QFontInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QSpinBox>
#include <QTest>
#include <memory>

namespace {

// One widget of each supported type, by name, with a few choices where it needs them.
std::unique_ptr<QWidget> makeWidget(const QString& type, UIIWidget** input)
{
    // Both outputs are filled only by keep; for a type name not listed below, the returned pointer
    // stays null and *input keeps whatever the caller set.
    std::unique_ptr<QWidget> widget;
    // Hands back the concrete pointer so a branch can configure the new widget while its interface
    // pointer and ownership are already recorded.
    auto keep = [&](auto* made) {
        *input = made;
        widget.reset(made);
        return made;
    };
    if (type == "check") {
        keep(new UIWidgetFor<QCheckBox>());
    } else if (type == "combo") {
        auto* combo = keep(new UIWidgetFor<QComboBox>());
        combo->addItem("a", 10);
        combo->addItem("b", 20);
        combo->addItem("c", 30);
    } else if (type == "double") {
        auto* spin = keep(new UIWidgetFor<QDoubleSpinBox>());
        // The default QDoubleSpinBox range and two decimals would clamp or round the values the
        // rows use (2.5, 1234567.0, 4.25); this range and precision keep them exact.
        spin->setRange(-1e9, 1e9);
        spin->setDecimals(3);
    } else if (type == "font") {
        keep(new UIWidgetFor<QFontComboBox>());
    } else if (type == "line") {
        keep(new UIWidgetFor<QLineEdit>());
    } else if (type == "spin") {
        // Widened from the default 0 to 99 so the row value -7 and the edit value 42 both survive.
        keep(new UIWidgetFor<QSpinBox>())->setRange(-1000, 1000);
    } else if (type == "history") {
        keep(new UIWidgetFor<UIHistoryLineEdit>(nullptr, QString()));
    }
    return widget;
}

// Changes the widget the way the operator would, through the Qt widget's own interface.
bool editAsUser(const QString& type, QWidget* widget)
{
    // QFontComboBox derives from QComboBox, and the history widget is treated as a QComboBox too,
    // so both are handled before the generic combo branch, which would otherwise catch them.
    if (auto* check = qobject_cast<QCheckBox*>(widget)) {
        check->click();
    } else if (auto* font = qobject_cast<QFontComboBox*>(widget)) {
        // Switching needs a second family to move to; returning false lets the caller skip instead
        // of failing.
        if (font->count() < 2)
            return false;
        // Toggles between the first two entries, so the selection changes whichever one was
        // current.
        font->setCurrentIndex(font->currentIndex() == 0 ? 1 : 0);
    } else if (type == "history") {
        static_cast<QComboBox*>(widget)->setEditText("typed");
    } else if (auto* combo = qobject_cast<QComboBox*>(widget)) {
        // Index 2 is "c" with data 30, away from index 0, the combo's first selection.
        combo->setCurrentIndex(2);
    } else if (auto* spin = qobject_cast<QDoubleSpinBox*>(widget)) {
        spin->setValue(4.25);
    } else if (auto* spin = qobject_cast<QSpinBox*>(widget)) {
        spin->setValue(42);
    } else if (auto* line = qobject_cast<QLineEdit*>(widget)) {
        // The Return press ends the edit; the data rows expect exactly one Finished signal for the
        // line edit, as for the check box's click.
        QTest::keyClicks(line, "typed");
        QTest::keyClick(line, Qt::Key_Return);
    }
    return true;
}

// A set that keeps Count at 10 or below, correcting larger values as they arrive.
class ClampingSet : public FixtureSet
{
public:
    // Mutable because getIssues is const; focusLostAsksForIssuesAndFires reads it to confirm one
    // query per focus loss.
    mutable int issueChecks = 0;

    Issues getIssues() const override
    {
        ++issueChecks;
        return {};
    }

protected:
    void onValueChanged(int key, int reason) override
    {
        FixtureSet::onValueChanged(key, reason);
        // Correcting inside the hook re-enters it with 10, which passes this check, so the nesting
        // stops after one level: 50 is recorded, then set to 10, then 10 is recorded.
        if (key == Count && getValue(Count).toInt() > 10)
            setValue(Count, 10);
    }
};

} // namespace

class BindingTest : public QObject
{
    Q_OBJECT
private slots:
    void valuesAndTexts_data()
    {
        // Each row gives the widget type, the value passed to setValue, the value and text read
        // back, and whether ValueSet is expected.
        QTest::addColumn<QString>("type");
        QTest::addColumn<QVariant>("input");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("valueSetFires");

        QTest::newRow("check on") << "check" << QVariant(true) << QVariant(true) << "On" << true;
        QTest::newRow("check off") << "check" << QVariant(false) << QVariant(false) << "Off" << true;
        QTest::newRow("combo by data") << "combo" << QVariant(20) << QVariant(20) << "b" << true;
        // Data 99 matches no item, so the combo shows its first item "a" with data 10, and, as
        // with an invalid value, ValueSet stays silent.
        QTest::newRow("combo no match") << "combo" << QVariant(99) << QVariant(10) << "a" << false;
        QTest::newRow("combo invalid") << "combo" << QVariant() << QVariant(10) << "a" << false;
        QTest::newRow("double") << "double" << QVariant(2.5) << QVariant(2.5) << "2.5" << true;
        // The text keeps six significant digits, so 1234567 reads back as 1.23457e+06 while the
        // value keeps every digit.
        QTest::newRow("double six digits")
            << "double" << QVariant(1234567.0) << QVariant(1234567.0) << "1.23457e+06" << true;
        QTest::newRow("spin") << "spin" << QVariant(-7) << QVariant(-7) << "-7" << true;
        // A string of digits is converted, so "12" reads back as the integer 12.
        QTest::newRow("spin from text") << "spin" << QVariant("12") << QVariant(12) << "12" << true;
        QTest::newRow("line") << "line" << QVariant("abc") << QVariant("abc") << "abc" << true;
        // The history widget shows the path as both value and text, yet the row expects no
        // ValueSet from it.
        QTest::newRow("history text")
            << "history" << QVariant("/tmp/style") << QVariant("/tmp/style") << "/tmp/style" << false;
    }

    // setValue shows the value; only ValueSet and Changed speak, never Edited or Commit.
    void valuesAndTexts()
    {
        QFETCH(QString, type);
        QFETCH(QVariant, input);
        QFETCH(QVariant, value);
        QFETCH(QString, text);
        QFETCH(bool, valueSetFires);
        UIIWidget* widget = nullptr;
        auto owner = makeWidget(type, &widget);
        // Spies attach after construction, so only the signals raised by this setValue are
        // counted.
        RelaySpies spies(widget);
        widget->setValue(input);
        QCOMPARE(widget->getValue(), value);
        QCOMPARE(widget->getText(), text);
        QCOMPARE(spies.valueSet.count, valueSetFires ? 1 : 0);
        QCOMPARE(spies.edited.count, 0);
        QCOMPARE(spies.commit.count, 0);
    }

    void fontComboShowsFont()
    {
        UIWidgetFor<QFontComboBox> combo;
        // A family that is not an alias for another one, so it reads back as written.
        QString family;
        // Scans from the last entry down to index 1; index 0 is never taken.
        for (int i = combo.count() - 1; i > 0 && family.isEmpty(); --i) {
            // QFontInfo reports the family actually resolved, so a name that resolves to another
            // family is passed over.
            if (QFontInfo(QFont(combo.itemText(i))).family() == combo.itemText(i))
                family = combo.itemText(i);
        }
        if (family.isEmpty())
            QSKIP("no second font family installed");
        combo.setValue(QVariant::fromValue(QFont(family)));
        QCOMPARE(combo.getText(), family);
        QCOMPARE(combo.getValue().value<QFont>().family(), family);
    }

    void userEditReachesProperty_data()
    {
        QTest::addColumn<QString>("type");
        // Only the check box and the line edit, whose edits end with a click or a Return, are
        // expected to report Finished once.
        QTest::addColumn<int>("finishedCount");
        QTest::newRow("check") << "check" << 1;
        QTest::newRow("combo") << "combo" << 0;
        QTest::newRow("double") << "double" << 0;
        QTest::newRow("font") << "font" << 0;
        QTest::newRow("line") << "line" << 1;
        QTest::newRow("spin") << "spin" << 0;
        QTest::newRow("history") << "history" << 0;
    }

    void userEditReachesProperty()
    {
        QFETCH(QString, type);
        QFETCH(int, finishedCount);
        FixtureSet set;
        UIIWidget* widget = nullptr;
        auto owner = makeWidget(type, &widget);
        // Bound before the spies exist, so signals from the initial refresh are not counted.
        widget->setBinding(new FixtureBinding(&set, FixtureSet::Name));
        RelaySpies spies(widget);
        if (!editAsUser(type, owner.get()))
            QSKIP("fewer than two font families installed");
        // Whatever the edit produced, the set must now hold the same value under Name.
        QCOMPARE(set.getValue(FixtureSet::Name), widget->getValue());
        QVERIFY(spies.edited.count >= 1);
        QVERIFY(spies.commit.count >= 1);
        QVERIFY(spies.changed.count >= 1);
        QCOMPARE(spies.finished.count, finishedCount);
        // The edit's own commit must not come back to the widget as a ValueSet.
        QCOMPARE(spies.valueSet.count, 0);
    }

    // The committing widget is not refreshed by its own write; the others bound to the key are.
    void commitDoesNotEchoToCommittingWidget()
    {
        FixtureSet set;
        set.setValue(FixtureSet::Name, "start");
        UIWidgetFor<QLineEdit> first;
        UIWidgetFor<QLineEdit> second;
        first.setBinding(new FixtureBinding(&set, FixtureSet::Name));
        second.setBinding(new FixtureBinding(&set, FixtureSet::Name));
        RelaySpies firstSpies(&first);
        RelaySpies secondSpies(&second);
        // Drops the hook call from setting "start", so only the typed commit is recorded.
        set.hookCalls.clear();

        // Empties the "start" the binding displayed, so the typed keys produce "typed" rather than
        // an append.
        first.clear();
        QTest::keyClicks(&first, "typed");
        QTest::keyClick(&first, Qt::Key_Return);

        QCOMPARE(set.getValue(FixtureSet::Name), QVariant("typed"));
        QCOMPARE(second.text(), QString("typed"));
        QCOMPARE(first.text(), QString("typed"));
        QCOMPARE(firstSpies.valueSet.count, 0);
        QCOMPARE(secondSpies.valueSet.count, 1);
        QCOMPARE(secondSpies.edited.count, 0);
        QVERIFY(!set.hookCalls.isEmpty());
        // The commit reaches the set's hook as Name with reason 0, the same pair a direct setValue
        // records in PropertiesTest.
        QCOMPARE(set.hookCalls.first(), qMakePair(int(FixtureSet::Name), 0));
    }

    void setBindingShowsValueAndReplacesOld()
    {
        FixtureSet first;
        FixtureSet second;
        first.setValue(FixtureSet::Count, 3);
        second.setValue(FixtureSet::Count, 8);
        UIWidgetFor<QSpinBox> spin;
        auto* oldBinding = new FixtureBinding(&first, FixtureSet::Count);
        // The QPointer turns null when the binding is deleted, so the check never touches freed
        // memory.
        QPointer<QObject> oldAlive(oldBinding);
        spin.setBinding(oldBinding);
        QCOMPARE(spin.value(), 3);
        // The widget becomes the binding's parent, and so owns it.
        QCOMPARE(oldBinding->parent(), &spin);

        spin.setBinding(new FixtureBinding(&second, FixtureSet::Count));
        // Replacing the binding deletes the old one.
        QVERIFY(oldAlive.isNull());
        QCOMPARE(spin.value(), 8);
        // Across both setBinding calls the Commit relay is expected to have been called exactly
        // once.
        QCOMPARE(spin.relay(UIIUserInput::Commit)->callCount(), 1);

        // Calling the Qt base setter acts like an operator change, so it commits to the new set
        // and leaves the first set at 3.
        spin.QSpinBox::setValue(9);
        QCOMPARE(second.getValue(FixtureSet::Count), QVariant(9));
        QCOMPARE(first.getValue(FixtureSet::Count), QVariant(3));
        first.setValue(FixtureSet::Count, 1); // the old binding no longer listens
        QCOMPARE(spin.value(), 9);
    }

    void comboGivenUnsetKeySelectsFirstItem()
    {
        FixtureSet set;
        UIWidgetFor<QComboBox> combo;
        combo.addItem("a", 10);
        combo.addItem("b", 20);
        combo.setCurrentIndex(1);
        RelaySpies spies(&combo);
        combo.setBinding(new FixtureBinding(&set, FixtureSet::Count));
        // An unset key reads back invalid, so the combo falls back to its first item, as in the
        // "combo invalid" row, without writing anything back.
        QCOMPARE(combo.currentIndex(), 0);
        QVERIFY(!set.getValue(FixtureSet::Count).isValid()); // nothing committed
        QCOMPARE(spies.valueSet.count, 0);

        // A later change in the set is pushed to the combo: data 20 selects "b" at index 1 and
        // raises one ValueSet.
        set.setValue(FixtureSet::Count, 20);
        QCOMPARE(combo.currentIndex(), 1);
        QCOMPARE(spies.valueSet.count, 1);
    }

    void destroyedSetLeavesWidgetsInert()
    {
        auto set = std::make_unique<FixtureSet>();
        set->setValue(FixtureSet::Name, "a");
        UIWidgetFor<QLineEdit> edit;
        edit.setBinding(new FixtureBinding(set.get(), FixtureSet::Name));
        QCOMPARE(edit.text(), QString("a"));
        // The set is destroyed while the widget and its binding live on.
        set.reset();

        QTest::keyClicks(&edit, "bc");
        QTest::keyClick(&edit, Qt::Key_Return);
        // Local editing still works after the set is gone: "a" plus the typed "bc" gives "abc".
        QCOMPARE(edit.text(), QString("abc"));
        edit.setValue("x");
        QCOMPARE(edit.getValue(), QVariant("x"));
        // With no set left, a refresh must not overwrite the shown text, so "x" stays.
        edit.binding()->refresh();
        QCOMPARE(edit.text(), QString("x"));
    }

    void destroyedWidgetLeavesSetUsable()
    {
        RecordingObserver observer;
        FixtureSet set;
        set.addObserver(&observer);
        {
            UIWidgetFor<QLineEdit> edit;
            // The widget, and with it the binding it owns, is destroyed at the end of this block.
            edit.setBinding(new FixtureBinding(&set, FixtureSet::Name));
        }
        // Forgets changes made while the binding was alive, so only the write below is counted.
        observer.changes.clear();
        set.setValue(FixtureSet::Name, "after");
        // Exactly one report shows the set still reaches its observer after the binding is gone.
        QCOMPARE(observer.changes.size(), 1);
    }

    // A value the set corrects on arrival is shown corrected in the committing widget.
    void commitShowsValueTheSetKept()
    {
        ClampingSet set;
        UIWidgetFor<QSpinBox> spin;
        // The spin box itself accepts 50; only the set limits it.
        spin.setRange(0, 99);
        spin.setBinding(new FixtureBinding(&set, FixtureSet::Count));
        spin.QSpinBox::setValue(50);
        QCOMPARE(set.getValue(FixtureSet::Count), QVariant(10));
        // Unlike the plain echo suppressed in commitDoesNotEchoToCommittingWidget, the set's
        // correction from 50 to 10 does show in the committing widget.
        QCOMPARE(spin.value(), 10);
    }

    void rejectedValueRefreshesAndShowsError()
    {
        QWidget form;
        FixtureSet set;
        set.setValue(FixtureSet::Name, "kept");
        auto* edit = new UIWidgetFor<QLineEdit>(&form);
        edit->setBinding(new FixtureBinding(&set, FixtureSet::Name));
        // The Qt setter changes the text without a Return, so the set still holds "kept" when the
        // rejection arrives.
        edit->QLineEdit::setText("refused");
        // The rejection makes the widget reload the set's value and show the message in an info
        // tip.
        set.rejectValue(FixtureSet::Name, "Name <b> is taken");
        QCOMPARE(edit->text(), QString("kept"));
        QLabel* tip = UIInfoTip::findLabel(edit);
        QVERIFY(tip);
        // The tip escapes the message, so the literal "<b>" appears as text rather than as markup.
        QVERIFY(tip->toolTip().contains("&lt;b&gt;"));

        // A rejection for a key this widget is not bound to must leave its tip unchanged.
        set.rejectValue(FixtureSet::Count, "other key");
        QVERIFY(!tip->toolTip().contains("other key"));
    }

    void focusLostAsksForIssuesAndFires()
    {
        ClampingSet set;
        UIWidgetFor<QLineEdit> edit;
        edit.setBinding(new FixtureBinding(&set, FixtureSet::Name));
        RelaySpies spies(&edit);
        QFocusEvent event(QEvent::FocusOut);
        // sendEvent delivers synchronously, so the counts can be checked straight away.
        QCoreApplication::sendEvent(&edit, &event);
        QCOMPARE(set.issueChecks, 1);
        QCOMPARE(spies.focusLost.count, 1);
    }

    void enablingTakesLabelAlong_data()
    {
        QTest::addColumn<bool>("hideWhenDisabled");
        QTest::newRow("stays visible") << false;
        QTest::newRow("hides") << true;
    }

    void enablingTakesLabelAlong()
    {
        QFETCH(bool, hideWhenDisabled);
        QWidget form;
        auto* label = new QLabel("Count", &form);
        auto* spin = new UIWidgetFor<QSpinBox>(&form);
        // The label is tied to the spin box's enabled and hidden state, as checked below.
        spin->setLabel(label);
        spin->setHideWhenDisabled(hideWhenDisabled);
        // The form is shown so both widgets start visible and only setEnabled changes their hidden
        // state.
        form.show();

        spin->setEnabled(false);
        QVERIFY(!spin->isEnabled());
        QVERIFY(!label->isEnabled());
        // With hideWhenDisabled, the widget and its label are hidden as well as disabled;
        // otherwise both stay shown.
        QCOMPARE(spin->isHidden(), hideWhenDisabled);
        QCOMPARE(label->isHidden(), hideWhenDisabled);

        spin->setEnabled(true);
        QVERIFY(spin->isEnabled());
        QVERIFY(label->isEnabled());
        QVERIFY(!spin->isHidden());
        QVERIFY(!label->isHidden());

        delete label; // a label gone first is simply no longer touched
        spin->setEnabled(false);
        QVERIFY(!spin->isEnabled());
    }
};

TARVO_TEST_CLASS(BindingTest)
#include "BindingTest.moc"

/*
 * Glue for each widget type that the widget core uses. connectSignals routes a Qt widget's signals
 * to the uniform relay keys. value() and text() read the widget, and show() writes a value back.
 * Plain combo boxes are read and matched by user-role item data. The history line edit is read by
 * its visible text.
 */
#include "toolkit/UIWidgetAdapter.h"

#include "toolkit/UIHistoryLineEdit.h"
#include "toolkit/UIIUserInput.h"
#include "toolkit/UIWidgetCore.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFontComboBox>
#include <QLineEdit>
#include <QSpinBox>

namespace {
// A user-edit signal feeds Commit, Changed and Edited, in that order.
void relayUserEdit(const UIWidgetCore& core, const char* widgetSignal)
{
    // Connected first so that, because Qt calls slots in connection order, the commit relay runs
    // before the other two.
    core.relaySignal(widgetSignal, UIIUserInput::Commit);
    core.relaySignal(widgetSignal, UIIUserInput::Changed);
    core.relaySignal(widgetSignal, UIIUserInput::Edited);
}
} // namespace

void UIWidgetAdapter::connectSignals(QCheckBox*, const UIWidgetCore& core)
{
    relayUserEdit(core, SIGNAL(stateChanged(int)));
    // A check box has no separate end of editing, so each state change also counts as finished
    // editing.
    core.relaySignal(SIGNAL(stateChanged(int)), UIIUserInput::EditingFinished);
}

void UIWidgetAdapter::connectSignals(QComboBox*, const UIWidgetCore& core)
{
    relayUserEdit(core, SIGNAL(currentIndexChanged(int)));
}

void UIWidgetAdapter::connectSignals(QDoubleSpinBox*, const UIWidgetCore& core)
{
    relayUserEdit(core, SIGNAL(valueChanged(double)));
    // Typing and each arrow step fire valueChanged, so Commit runs on every step, while
    // EditingFinished waits for Enter or focus loss.
    core.relaySignal(SIGNAL(editingFinished()), UIIUserInput::EditingFinished);
}

void UIWidgetAdapter::connectSignals(QFontComboBox*, const UIWidgetCore& core)
{
    relayUserEdit(core, SIGNAL(currentFontChanged(const QFont&)));
}

void UIWidgetAdapter::connectSignals(QLineEdit*, const UIWidgetCore& core)
{
    // A line edit commits only when editing ends, not on each keystroke. textEdited fires for user
    // typing only, while textChanged also fires for setText.
    core.relaySignal(SIGNAL(editingFinished()), UIIUserInput::Commit);
    core.relaySignal(SIGNAL(textChanged(const QString&)), UIIUserInput::Changed);
    core.relaySignal(SIGNAL(textEdited(const QString&)), UIIUserInput::Edited);
    core.relaySignal(SIGNAL(editingFinished()), UIIUserInput::EditingFinished);
}

void UIWidgetAdapter::connectSignals(QSpinBox*, const UIWidgetCore& core)
{
    relayUserEdit(core, SIGNAL(valueChanged(int)));
    core.relaySignal(SIGNAL(editingFinished()), UIIUserInput::EditingFinished);
}

void UIWidgetAdapter::connectSignals(UIHistoryLineEdit*, const UIWidgetCore& core)
{
    // Picking a list entry and typing in the field both feed all three relays.
    relayUserEdit(core, SIGNAL(currentIndexChanged(int)));
    relayUserEdit(core, SIGNAL(editTextChanged(const QString&)));
}

QVariant UIWidgetAdapter::value(const QCheckBox* widget)
{
    // A partially checked box reads as false.
    return widget->checkState() == Qt::Checked;
}

QVariant UIWidgetAdapter::value(const QComboBox* widget)
{
    return widget->currentData(Qt::UserRole);
}

QVariant UIWidgetAdapter::value(const QDoubleSpinBox* widget)
{
    return widget->value();
}

QVariant UIWidgetAdapter::value(const QFontComboBox* widget)
{
    return QVariant::fromValue(widget->currentFont());
}

QVariant UIWidgetAdapter::value(const QLineEdit* widget)
{
    return widget->text();
}

QVariant UIWidgetAdapter::value(const QSpinBox* widget)
{
    return widget->value();
}

QVariant UIWidgetAdapter::value(const UIHistoryLineEdit* widget)
{
    // Typed text that matches no entry still counts as the value.
    return widget->currentText();
}

QString UIWidgetAdapter::text(const QCheckBox* widget)
{
    return widget->checkState() == Qt::Checked ? QStringLiteral("On") : QStringLiteral("Off");
}

QString UIWidgetAdapter::text(const QComboBox* widget)
{
    return widget->currentText();
}

QString UIWidgetAdapter::text(const QDoubleSpinBox* widget)
{
    // Six significant digits: 1234.5678 gives "1234.57", and 0.0000123 gives "1.23e-05".
    return QString::number(widget->value(), 'g', 6);
}

// The family stands for the font's raw name, which Qt 5.15 no longer offers.
QString UIWidgetAdapter::text(const QFontComboBox* widget)
{
    return widget->currentFont().family();
}

QString UIWidgetAdapter::text(const QLineEdit* widget)
{
    return widget->text();
}

QString UIWidgetAdapter::text(const QSpinBox* widget)
{
    return QString::number(widget->value());
}

QString UIWidgetAdapter::text(const UIHistoryLineEdit* widget)
{
    return widget->currentText();
}

bool UIWidgetAdapter::show(QCheckBox* widget, const QVariant& value)
{
    widget->setChecked(value.toBool());
    return true;
}

bool UIWidgetAdapter::show(QComboBox* widget, const QVariant& value)
{
    const int index = findItem(widget, value);
    // A value with no matching item falls back to index 0. For example, with value 7 and items
    // holding 1, 2 and 3, the first item shows and false is returned.
    widget->setCurrentIndex(index < 0 ? 0 : index);
    return index >= 0;
}

bool UIWidgetAdapter::show(QDoubleSpinBox* widget, const QVariant& value)
{
    // The spin box clamps to its range and rounds to its decimals, so the shown value can differ
    // from the stored one.
    widget->setValue(value.toDouble());
    return true;
}

bool UIWidgetAdapter::show(QFontComboBox* widget, const QVariant& value)
{
    widget->setCurrentFont(value.value<QFont>());
    return true;
}

bool UIWidgetAdapter::show(QLineEdit* widget, const QVariant& value)
{
    widget->setText(value.toString());
    return true;
}

bool UIWidgetAdapter::show(QSpinBox* widget, const QVariant& value)
{
    widget->setValue(value.toInt());
    return true;
}

// A text without a matching item still appears in the edit field.
bool UIWidgetAdapter::show(UIHistoryLineEdit* widget, const QVariant& value)
{
    const int index = findItem(widget, value);
    widget->setCurrentIndex(index < 0 ? 0 : index);
    if (index < 0)
        widget->setEditText(value.toString());
    return index >= 0;
}

int UIWidgetAdapter::findItem(const QComboBox* widget, const QVariant& value)
{
    // First match wins, so duplicate data values select the lower index.
    for (int i = 0; i < widget->count(); ++i) {
        if (widget->itemData(i, Qt::UserRole) == value)
            return i;
    }
    return -1;
}

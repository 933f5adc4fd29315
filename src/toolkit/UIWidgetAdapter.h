#pragma once

#include <QString>
#include <QVariant>

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QFontComboBox;
class QLineEdit;
class QSpinBox;
class UIHistoryLineEdit;
class UIWidgetCore;

// What differs between the Qt widgets UIWidgetFor<W> extends: which of their signals feed
// which relays, how they give and take a value. One overload per widget type; overload
// resolution picks the most derived one (the history line edit before the combo box).
class UIWidgetAdapter
{
public:
    static void connectSignals(QCheckBox* widget, const UIWidgetCore& core);
    static void connectSignals(QComboBox* widget, const UIWidgetCore& core);
    static void connectSignals(QDoubleSpinBox* widget, const UIWidgetCore& core);
    static void connectSignals(QFontComboBox* widget, const UIWidgetCore& core);
    static void connectSignals(QLineEdit* widget, const UIWidgetCore& core);
    static void connectSignals(QSpinBox* widget, const UIWidgetCore& core);
    static void connectSignals(UIHistoryLineEdit* widget, const UIWidgetCore& core);

    static QVariant value(const QCheckBox* widget);
    static QVariant value(const QComboBox* widget);
    static QVariant value(const QDoubleSpinBox* widget);
    static QVariant value(const QFontComboBox* widget);
    static QVariant value(const QLineEdit* widget);
    static QVariant value(const QSpinBox* widget);
    static QVariant value(const UIHistoryLineEdit* widget);

    static QString text(const QCheckBox* widget);
    static QString text(const QComboBox* widget);
    static QString text(const QDoubleSpinBox* widget);
    static QString text(const QFontComboBox* widget);
    static QString text(const QLineEdit* widget);
    static QString text(const QSpinBox* widget);
    static QString text(const UIHistoryLineEdit* widget);

    // Shows the value; false when the widget has no choice for it (combo boxes), in which
    // case it shows its first choice instead.
    static bool show(QCheckBox* widget, const QVariant& value);
    static bool show(QComboBox* widget, const QVariant& value);
    static bool show(QDoubleSpinBox* widget, const QVariant& value);
    static bool show(QFontComboBox* widget, const QVariant& value);
    static bool show(QLineEdit* widget, const QVariant& value);
    static bool show(QSpinBox* widget, const QVariant& value);
    static bool show(UIHistoryLineEdit* widget, const QVariant& value);

    // Only line edits take validators.
    static bool supportsValidation(const QLineEdit*) { return true; }
    static bool supportsValidation(const void*) { return false; }

private:
    // The first item whose user-role data equals the value, or -1.
    static int findItem(const QComboBox* widget, const QVariant& value);
};

#pragma once

#include <QStyledItemDelegate>

// Edits a frequency cell: a frameless line edit taking a number with up to two decimals; a
// comma is read as the decimal point in every locale; what is stored is always clamped and written with two
// decimals, so a table cell never holds a frequency the device cannot play.
class VYRFrequencyDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    static constexpr double MinimumFrequency = 0.02;
    static constexpr double MaximumFrequency = 200000.0;

    explicit VYRFrequencyDelegate(QObject* parent = nullptr);

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;
    void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const override;

    // The text stored for what the operator typed: "12,5" gives "12.50", "0" gives "0.02".
    static QString normalise(const QString& text);
    static QString format(double frequency);
};

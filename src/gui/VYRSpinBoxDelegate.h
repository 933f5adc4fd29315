/*
 * Declares the spin box delegate; its bounds are fixed when it is constructed and can only be read
 * afterwards.
 */
#pragma once

#include <QStyledItemDelegate>

// Edits a whole-number cell (minutes, seconds) with a frameless spin box limited to a range.
class VYRSpinBoxDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    // Both bounds are inclusive; with the default parent of nullptr the delegate has no Qt owner.
    VYRSpinBoxDelegate(int minimum, int maximum, QObject* parent = nullptr);

    int minimum() const { return m_minimum; }
    int maximum() const { return m_maximum; }

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;
    void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const override;

private:
    qint32 m_minimum;
    qint32 m_maximum;
};

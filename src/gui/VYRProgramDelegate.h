#pragma once

#include <QStringList>
#include <QStyledItemDelegate>

// Edits a member cell of a combination: a frameless combo box offering the given program names.
class VYRProgramDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    explicit VYRProgramDelegate(const QStringList& names, QObject* parent = nullptr);

    QStringList names() const { return m_names; }

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;
    void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const override;

private:
    QStringList m_names;
};

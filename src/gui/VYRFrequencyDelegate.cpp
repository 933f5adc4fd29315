#include "gui/VYRFrequencyDelegate.h"

#include <QLineEdit>
#include <QRegularExpressionValidator>

VYRFrequencyDelegate::VYRFrequencyDelegate(QObject* parent)
    : QStyledItemDelegate(parent)
{
}

QWidget* VYRFrequencyDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&,
                                            const QModelIndex&) const
{
    auto* pEditor = new QLineEdit(parent);
    pEditor->setFrame(false);
    // Any plain number with at most two decimals and either decimal mark, whatever the locale:
    // what lies outside the range is clamped when stored, not refused while typing.
    pEditor->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("\\d{1,9}([.,]\\d{0,2})?|[.,]\\d{1,2}")), pEditor));
    return pEditor;
}

void VYRFrequencyDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    auto* pEditor = static_cast<QLineEdit*>(editor);
    pEditor->setText(format(index.model()->data(index, Qt::EditRole).toDouble()));
}

void VYRFrequencyDelegate::setModelData(QWidget* editor, QAbstractItemModel* model,
                                        const QModelIndex& index) const
{
    const auto* pEditor = static_cast<QLineEdit*>(editor);
    model->setData(index, normalise(pEditor->text()), Qt::EditRole);
}

void VYRFrequencyDelegate::updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                                                const QModelIndex&) const
{
    editor->setGeometry(option.rect);
}

QString VYRFrequencyDelegate::normalise(const QString& text)
{
    QString number = text;
    number.replace(QLatin1Char(','), QLatin1Char('.'));
    return format(number.toDouble());
}

// Clamps first, so that text that does not read as a number (0) becomes the minimum.
QString VYRFrequencyDelegate::format(double frequency)
{
    return QString::number(qBound(MinimumFrequency, frequency, MaximumFrequency), 'f', 2);
}

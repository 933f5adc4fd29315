#include "toolkit/UIHistoryLineEdit.h"

UIHistoryLineEdit::UIHistoryLineEdit(IHistory* history, const QString& key, QWidget* parent)
    : QComboBox(parent), m_pHistory(history), m_key(key)
{
    const QStringList texts = m_pHistory ? m_pHistory->getHistory(m_key) : QStringList();
    addItems(texts);
    setEditable(true);
    // Entered texts are not added by the combo box itself: the history store decides what is kept.
    setInsertPolicy(QComboBox::NoInsert);
    if (texts.isEmpty())
        setCurrentIndex(-1);
    else
        setCurrentText(texts.first());
}

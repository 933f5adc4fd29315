/*
 * Fills an editable combo box from a history store under one key and reloads the list after each
 * recorded entry, while keeping the text the user sees.
 */
#include "toolkit/UIHistoryLineEdit.h"

#include <QSignalBlocker>

UIHistoryLineEdit::UIHistoryLineEdit(IHistory* history, const QString& key, QWidget* parent)
    : QComboBox(parent)
    , m_pHistory(history)
    , m_key(key)
{
    const QStringList texts = m_pHistory ? m_pHistory->getHistory(m_key) : QStringList();
    addItems(texts);
    setEditable(true);
    // Entered texts are not added by the combo box itself: the history store decides what is kept.
    setInsertPolicy(QComboBox::NoInsert);
    // With no history the field starts empty; otherwise the first stored text is shown.
    if (texts.isEmpty())
        setCurrentIndex(-1);
    else
        setCurrentText(texts.first());
}

void UIHistoryLineEdit::addToHistory(const QString& text)
{
    if (!m_pHistory)
        return;
    m_pHistory->addHistory(m_key, text);
    const QString shown = currentText();
    // The blocker stops clear() and the refill from emitting index and text changes.
    const QSignalBlocker blocker(this);
    clear();
    addItems(m_pHistory->getHistory(m_key));
    const int index = findText(shown);
    setCurrentIndex(index);
    if (index < 0)
        setEditText(shown);
}

#pragma once

#include "core/UIIHistory.h"

#include <QComboBox>
#include <QStringList>

// An editable combo box that offers the texts entered before, read from a history store.
class UIHistoryLineEdit : public QComboBox
{
    Q_OBJECT
public:
    using IHistory = UIIHistory;

    UIHistoryLineEdit(IHistory* history, const QString& key, QWidget* parent = nullptr);

    IHistory* history() const { return m_pHistory; }
    QString historyKey() const { return m_key; }

    // Records the text in the store and offers the store's list again; the edit field keeps
    // its text and no change is signalled.
    void addToHistory(const QString& text);

private:
    IHistory* m_pHistory;
    QString m_key;
};

#pragma once

#include <QComboBox>
#include <QStringList>

// An editable combo box that offers the texts entered before, read from a history store.
class UIHistoryLineEdit : public QComboBox
{
    Q_OBJECT
public:
    // A store of text histories by key; the store decides what is kept and how many.
    class IHistory
    {
    public:
        virtual ~IHistory() = default;
        virtual QStringList getHistory(const QString& key) = 0;
        virtual void addHistory(const QString& key, const QString& text) = 0;
        // Asks for a different length limit under a key; a store may keep its own limit.
        virtual void setHistoryLimit(const QString& key, int limit) = 0;
        // Whether the texts stored under a key outlive the process.
        virtual bool isHistoryPersistent(const QString& key) = 0;
    };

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

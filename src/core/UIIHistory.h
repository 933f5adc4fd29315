#pragma once

#include <QString>
#include <QStringList>

// A store of text histories by key; the store decides what is kept and how many. The history
// line edit offers its texts; the settings implement it without any widget.
class UIIHistory
{
public:
    virtual ~UIIHistory() = default;
    virtual QStringList getHistory(const QString& key) = 0;
    virtual void addHistory(const QString& key, const QString& text) = 0;
    // Asks for a different length limit under a key; a store may keep its own limit.
    virtual void setHistoryLimit(const QString& key, int limit) = 0;
    // Whether the texts stored under a key outlive the process.
    virtual bool isHistoryPersistent(const QString& key) = 0;
};

#pragma once

#include "results/ResultsStore.h"

#include <QObject>
#include <QThread>
#include <functional>
#include <memory>

// Asks the results store on a thread of its own, so that a slow query never stops the window.
// The thread opens its own store connection on the first question and keeps it. Questions are
// answered in the order asked; each answer arrives on this object's thread, never after the
// object is gone.
class VYRResultsQuery : public QObject
{
    Q_OBJECT
public:
    // The store the settings name ("results/url"), the default SQLite file when they name none.
    explicit VYRResultsQuery(QObject* parent = nullptr);
    VYRResultsQuery(const ResultsLocation& location, QObject* parent = nullptr);
    ~VYRResultsQuery() override;

    // Runs `work` on the store's thread and hands its result to `done` here; a store that cannot
    // be opened gives `work` nothing to ask (null) and the reason in `error()` then.
    template <class T> void ask(std::function<T(ResultsStore*)> work, std::function<void(const T&)> done)
    {
        post([this, work, done] {
            const T result = work(store());
            QMetaObject::invokeMethod(
                this, [done, result] { done(result); }, Qt::QueuedConnection);
        });
    }

    // Why the store could not be opened; empty while it could (read on the store's thread).
    QString error() const;

private:
    void post(std::function<void()> job);
    // The store of the query thread, opened on first use; null when it cannot be opened.
    ResultsStore* store();

    ResultsLocation m_location;
    // Set when the settings name no usable store; the store is not asked then.
    QString m_locationError;
    QThread m_thread;
    QObject* m_pWorker;
    std::unique_ptr<ResultsStore> m_pStore;
    bool m_opened = false;
    QString m_error;
};

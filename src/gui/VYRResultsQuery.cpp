/*
 * Runs store questions on a thread of their own through a plain worker object. post queues a job
 * to the worker, and store() opens the connection on the first job and keeps it. The destructor
 * queues a last job that drops the store and quits the thread, then waits for it to end.
 */
#include "gui/VYRResultsQuery.h"

#include "toolkit/UISettingsIdentity.h"

#include <QSettings>

VYRResultsQuery::VYRResultsQuery(QObject* parent)
    : VYRResultsQuery(ResultsLocation::defaultLocation(), parent)
{
    // Reads the configured location into m_location. A problem with it is kept in m_locationError,
    // so that store() reports that problem instead of opening the store.
    const QSettings settings(UISettingsIdentity::organisation(), UISettingsIdentity::application());
    ResultsLocation::configured(QString(), &settings, m_location, &m_locationError);
}

VYRResultsQuery::VYRResultsQuery(const ResultsLocation& location, QObject* parent)
    : QObject(parent)
    , m_location(location)
    , m_pWorker(new QObject)
{
    m_thread.setObjectName(QStringLiteral("Results queries"));
    m_pWorker->moveToThread(&m_thread);
    connect(&m_thread, &QThread::finished, m_pWorker, &QObject::deleteLater);
    m_thread.start();
}

VYRResultsQuery::~VYRResultsQuery()
{
    // The connection is closed on the thread that opened it, after the questions asked before.
    post([this] {
        m_pStore.reset();
        QThread::currentThread()->quit();
    });
    m_thread.wait();
}

void VYRResultsQuery::post(std::function<void()> job)
{
    QMetaObject::invokeMethod(m_pWorker, std::move(job), Qt::QueuedConnection);
}

ResultsStore* VYRResultsQuery::store()
{
    if (!m_opened) {
        m_opened = true;
        if (m_locationError.isEmpty())
            m_pStore = ResultsStore::open(m_location, &m_error);
        else
            m_error = m_locationError;
    }
    return m_pStore.get();
}

QString VYRResultsQuery::error() const
{
    return m_error;
}

#include "results/ResultsStore.h"

ResultsStore::ResultsStore(const ResultsLocation& where, const QString& connectionName)
    : m_location(where)
    , m_connectionName(connectionName)
{
}

ResultsStore::~ResultsStore() = default;

std::unique_ptr<ResultsStore> ResultsStore::open(const ResultsLocation&, QString* error)
{
    *error = tr("The results store is not built yet.");
    return nullptr;
}

bool ResultsStore::connect(QString*)
{
    return false;
}

bool ResultsStore::submit(const QJsonObject&, QString*)
{
    return false;
}

bool ResultsStore::submitAll(const QVector<QJsonObject>&, QString*)
{
    return false;
}

QVector<ResultsRun> ResultsStore::runs(const ResultsFilter&)
{
    return {};
}

QJsonObject ResultsStore::record(const QString&)
{
    return {};
}

QVector<ResultsYieldRow> ResultsStore::yield(const ResultsFilter&, ResultsYieldGrouping)
{
    return {};
}

ResultsMeasurementStats ResultsStore::stats(const QString&, const ResultsFilter&, int)
{
    return {};
}

QVector<ResultsMeasurementPoint> ResultsStore::series(const QString&, const ResultsFilter&)
{
    return {};
}

bool ResultsStore::setCalibrated(const QString&, const QDateTime&, QString*)
{
    return false;
}

QDateTime ResultsStore::calibratedAt(const QString&)
{
    return {};
}

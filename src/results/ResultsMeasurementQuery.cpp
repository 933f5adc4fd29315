/*
 * Computes one measurement's statistics and run chart from the results database with a few
 * aggregate SQL queries. stats first calls limits, whose newest value becomes the shift for
 * summary's sums. It then calls histogram over summary's min and max, and finally cpk from the
 * tight limits. where and from build the shared condition and table list, and they agree on
 * joining the runs table because both test the same filter. Each query binds its own leading ?
 * values before the filter binds its values.
 */
#include "results/ResultsMeasurementQuery.h"

#include "results/ResultsSchema.h"
#include "results/ResultsSqlFilter.h"

#include <QSqlError>
#include <QSqlQuery>
#include <cmath>
#include <limits>

namespace {
const int s_maximumBins = 1000;

// On failure the driver's error text is copied into *error, which must not be null.
bool run(QSqlQuery& query, QString* error)
{
    if (query.exec())
        return true;
    *error = query.lastError().text();
    return false;
}

ResultsLimits limitsFrom(const QVariant& min, const QVariant& max)
{
    ResultsLimits limits;
    // A pair is valid only when both bounds are stored; if either bound is missing, the pair is
    // unusable.
    limits.valid = !min.isNull() && !max.isNull();
    if (limits.valid) {
        limits.minimum = min.toDouble();
        limits.maximum = max.toDouble();
    }
    return limits;
}
} // namespace

ResultsMeasurementQuery::ResultsMeasurementQuery(QSqlDatabase& db, const QString& measurement,
                                                 const ResultsFilter& filter)
    : m_db(db)
    , m_measurement(measurement)
    , m_filter(filter)
{
}

ResultsSqlFilter ResultsMeasurementQuery::where() const
{
    ResultsSqlFilter where(m_filter, ResultsSqlFilter::namesRuns(m_filter) ? "r" : "m");
    where.add(QStringLiteral("m.name = ? AND m.value IS NOT NULL"), {m_measurement});
    return where;
}

// The measurements alone (their index holds name, start and value) unless the filter names
// something of the runs.
QString ResultsMeasurementQuery::from() const
{
    return ResultsSqlFilter::namesRuns(m_filter)
               ? QStringLiteral(" FROM measurements m JOIN runs r ON r.run_id = m.run_id WHERE ")
               : QStringLiteral(" FROM measurements m WHERE ");
}

// Example: mean 10, σ 0.5 and limits 8 to 11 give min(1, 2) / 1.5 ≈ 0.67. The !(stddev > 0) test
// also returns NaN for a NaN σ.
double ResultsMeasurementQuery::cpk(double mean, double stddev, const ResultsLimits& limits)
{
    if (!limits.valid || !(stddev > 0))
        return std::numeric_limits<double>::quiet_NaN();
    return std::min(limits.maximum - mean, mean - limits.minimum) / (3 * stddev);
}

// One pass: sums around a value of the measurement itself (the newest), so that values far
// from zero with a small spread keep their precision in the squares.
bool ResultsMeasurementQuery::summary(ResultsMeasurementStats& stats, double shift, QString* error)
{
    const ResultsSqlFilter filter = where();
    QSqlQuery query(m_db);
    query.prepare(
        QStringLiteral("SELECT COUNT(m.value), SUM(m.value - ?), SUM((m.value - ?) * (m.value - ?)), "
                       "MIN(m.value), MAX(m.value)") +
        from() + filter.condition());
    // The three ? placeholders for the shift come before the filter's in the statement text, so
    // they must be bound first.
    for (int i = 0; i < 3; ++i)
        query.addBindValue(shift);
    filter.bind(query);
    if (!run(query, error) || !query.next())
        return false;
    stats.count = query.value(0).toInt();
    if (stats.count == 0)
        return true;
    const double sum = query.value(1).toDouble();
    const double squares = query.value(2).toDouble();
    // Example: values 1000.1, 1000.2 and 1000.3 with shift 1000.3 give differences −0.2, −0.1 and
    // 0, a sum of −0.3 and squares of 0.05. The mean is 1000.3 − 0.1 = 1000.2, the variance (0.05
    // − 0.09/3) / 2 = 0.01, and σ = 0.1. max(0, …) stops rounding from giving a negative variance.
    stats.mean = shift + sum / stats.count;
    stats.stddev = stats.count < 2
                       ? 0
                       : std::sqrt(std::max(0.0, (squares - sum * sum / stats.count) / (stats.count - 1)));
    stats.min = query.value(3).toDouble();
    stats.max = query.value(4).toDouble();
    return true;
}

bool ResultsMeasurementQuery::limits(ResultsMeasurementStats& stats, double& newest, QString* error)
{
    const ResultsSqlFilter filter = where();
    QSqlQuery query(m_db);
    query.prepare(
        QStringLiteral("SELECT m.unit, m.tight_min, m.tight_max, m.tolerant_min, m.tolerant_max, m.value") +
        from() + filter.condition() + QStringLiteral(" ORDER BY m.started DESC LIMIT 1"));
    filter.bind(query);
    if (!run(query, error))
        return false;
    // When no row matches, the stats and `newest` stay as they were, and the call still succeeds.
    if (query.next()) {
        stats.unit = query.value(0).toString();
        stats.tight = limitsFrom(query.value(1), query.value(2));
        stats.tolerant = limitsFrom(query.value(3), query.value(4));
        newest = query.value(5).toDouble();
    }
    return true;
}

bool ResultsMeasurementQuery::histogram(ResultsMeasurementStats& stats, int bins, QString* error)
{
    bins = qBound(1, bins, s_maximumBins);
    const double width = (stats.max - stats.min) / bins;
    // When all values are equal (width 0), or the span gives no finite positive width, one bar
    // holds every value.
    if (!(width > 0) || !std::isfinite(width)) {
        stats.histogram = {{stats.min, stats.max, stats.count}};
        return true;
    }
    stats.histogram.resize(bins);
    // The last bar ends exactly at max rather than at min + bins·width, which rounding could put
    // just below it.
    for (int i = 0; i < bins; ++i)
        stats.histogram[i] = {stats.min + i * width, i + 1 == bins ? stats.max : stats.min + (i + 1) * width,
                              0};
    // SQLite truncates towards zero, which is the floor here (values ≥ min); PostgreSQL rounds.
    const QString bin = ResultsSchema::isPostgres(m_db)
                            ? QStringLiteral("FLOOR((m.value - ?) / ?)")
                            : QStringLiteral("CAST((m.value - ?) / ? AS INTEGER)");
    const ResultsSqlFilter filter = where();
    QSqlQuery query(m_db);
    query.setForwardOnly(true);
    query.prepare(QStringLiteral("SELECT %1 AS bin, COUNT(*)").arg(bin) + from() + filter.condition() +
                  QStringLiteral(" GROUP BY bin"));
    // min and width fill the two ? of the bin expression, which come before the filter's
    // placeholders.
    query.addBindValue(stats.min);
    query.addBindValue(width);
    filter.bind(query);
    if (!run(query, error))
        return false;
    while (query.next()) {
        // The largest value lands on the upper edge: it belongs to the last bar.
        const int index = qBound(0, int(query.value(0).toLongLong()), bins - 1);
        stats.histogram[index].count += query.value(1).toInt();
    }
    return true;
}

ResultsMeasurementStats ResultsMeasurementQuery::stats(int bins, QString* error)
{
    ResultsMeasurementStats stats;
    stats.name = m_measurement;
    stats.cpk = std::numeric_limits<double>::quiet_NaN();
    double newest = 0;
    // limits runs first because its newest value is summary's shift. If there are no values or a
    // query fails, the rest is skipped and cpk stays NaN.
    if (!limits(stats, newest, error) || !summary(stats, newest, error) || stats.count == 0)
        return stats;
    if (!histogram(stats, bins, error))
        return stats;
    // Only the tight limits enter cpk; the tolerant limits are only reported.
    stats.cpk = cpk(stats.mean, stats.stddev, stats.tight);
    return stats;
}

QVector<ResultsMeasurementPoint> ResultsMeasurementQuery::series(QString* error)
{
    // The points name their units: always with the runs.
    ResultsSqlFilter filter(m_filter);
    filter.add(QStringLiteral("m.name = ? AND m.value IS NOT NULL"), {m_measurement});
    QSqlQuery query(m_db);
    query.setForwardOnly(true);
    query.prepare(
        QStringLiteral("SELECT m.started, r.serial, m.value, m.outcome FROM measurements m JOIN runs r ON "
                       "r.run_id = m.run_id WHERE ") +
        filter.condition() + QStringLiteral(" ORDER BY m.started, m.run_id"));
    filter.bind(query);
    QVector<ResultsMeasurementPoint> points;
    if (!run(query, error))
        return points;
    // started is stored as milliseconds since 1970 and read back as UTC. Ordering by run_id as
    // well keeps runs with equal start times in a fixed order.
    while (query.next())
        points.append({QDateTime::fromMSecsSinceEpoch(query.value(0).toLongLong(), Qt::UTC),
                       query.value(1).toString(), query.value(2).toDouble(), query.value(3).toString()});
    return points;
}

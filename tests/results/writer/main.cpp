// Writes COUNT records into a results store as one of several processes at once:
// tarvo-results-writer STORE PREFIX COUNT. Each record's serial and measurement values are
// made from its runId, so a reader can tell a mixed-up record from a whole one.
#include "ResultsTestRecords.h"
#include "results/ResultsStore.h"

#include <QCoreApplication>
#include <QTextStream>

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList arguments = app.arguments();
    QTextStream err(stderr);
    if (arguments.size() != 4) {
        err << "usage: tarvo-results-writer STORE PREFIX COUNT\n";
        return 2;
    }
    ResultsLocation location;
    QString error;
    if (!ResultsLocation::parse(arguments.at(1), location, &error)) {
        err << error << '\n';
        return 2;
    }
    const QString prefix = arguments.at(2);
    const int count = arguments.at(3).toInt();
    std::unique_ptr<ResultsStore> pStore = ResultsStore::open(location, &error);
    if (!pStore) {
        err << error << '\n';
        return 1;
    }
    for (int i = 0; i < count; ++i) {
        ResultsTestRecords::Run run;
        run.runId = QStringLiteral("%1-%2").arg(prefix).arg(i);
        run.serial = QStringLiteral("ZV%1-%2").arg(prefix).arg(i);
        run.started = QDateTime::currentDateTimeUtc();
        for (int m = 0; m < 10; ++m)
            run.measurements.append({QStringLiteral("M%1").arg(m), i * 100.0 + m, 0, 1e6});
        if (!pStore->submit(ResultsTestRecords::record(run), &error)) {
            err << run.runId << ": " << error << '\n';
            return 1;
        }
    }
    return 0;
}

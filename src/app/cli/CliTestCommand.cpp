#include "app/cli/CliTestCommand.h"

#include "app/cli/CliContext.h"
#include "app/cli/CliExitCode.h"
#include "app/cli/CliInterrupt.h"
#include "app/cli/CliResultsOption.h"
#include "app/cli/CliStationSession.h"
#include "app/cli/CliTestLogger.h"
#include "results/ResultsRecorder.h"
#include "teststation/VYRTestFilter.h"
#include "teststation/VYRTestOperator.h"
#include "teststation/VYRTestReport.h"
#include "teststation/VYRTestRun.h"
#include "teststation/VYRTestStation.h"

namespace {
const QString s_reportOption = QStringLiteral("--report");
const QString s_operatorOption = QStringLiteral("--operator");
// How often the waiting command looks for a signal.
const unsigned long s_signalPollMs = 50;
} // namespace

QString CliTestCommand::name() const
{
    return QStringLiteral("test");
}

QString CliTestCommand::summary() const
{
    return QStringLiteral("run the production test on a device under test with the test station");
}

QList<QCommandLineOption> CliTestCommand::options() const
{
    return {QCommandLineOption(s_reportOption.mid(2),
                               QStringLiteral("also write the record as JSON to FILE (always, whatever the "
                                              "outcome; an older file is replaced)"),
                               QStringLiteral("FILE")),
            QCommandLineOption(s_operatorOption.mid(2),
                               QStringLiteral("the operator named in the record (default: the setting "
                                              "test/operator)"),
                               QStringLiteral("NAME")),
            CliResultsOption::option()};
}

int CliTestCommand::exitCode(const VYRTestReport& report)
{
    if (report.passed())
        return CliSuccess;
    return report.outcome == VYRTestOutcome::Fail ? CliDeviceOrFileError : CliNotJudged;
}

std::shared_ptr<Device> CliTestCommand::chooseDut(CliContext& context)
{
    const bool named = !context.options().deviceSerial.isEmpty();
    VYRTestFilter filter;
    for (const auto& pDevice : context.devices()) {
        // A named device is tested whatever its model; the run refuses models it has no test for.
        if (named || filter.accept(pDevice))
            return pDevice;
    }
    if (named)
        context.missingSerial(context.options().deviceSerial);
    else
        context.fail(QStringLiteral("no device under test found"));
    return nullptr;
}

QString CliTestCommand::operatorName(CliContext& context)
{
    const QString given = context.options().optionValue(s_operatorOption).trimmed();
    return given.isEmpty() ? VYRTestOperator::stored() : given;
}

VYRTestReport CliTestCommand::notStarted(CliContext& context, const QString& deviceSerial,
                                         const QString& stationSerial)
{
    VYRTestReport report = VYRTestReport::prepared(deviceSerial);
    report.operatorName = operatorName(context);
    report.stationSerial = stationSerial;
    report.finish(VYRTestOutcome::Error, DeviceResult(context.lastFailure()), 0);
    return report;
}

VYRTestReport CliTestCommand::runTest(CliContext& context, const std::shared_ptr<VYRTestStation>& pStation,
                                      const std::shared_ptr<Device>& pDut)
{
    CliTestLogger logger(context.out());
    VYRTestRun run(pStation, pDut, &logger);
    run.record().operatorName = operatorName(context);
    // The station's record holds no date: the results store keeps when it was calibrated.
    ResultsLocation results;
    if (CliResultsOption::location(context, results))
        run.record().setStationCalibratedAt(
            ResultsRecorder(results).calibratedAt(pStation->device()->serialNumber()));
    run.start();
    while (!run.wait(s_signalPollMs)) {
        if (CliInterrupt::requested() && !run.stopRequested()) {
            context.progress()
                << "Stopping the test: the unit leaves its test mode and the supply is switched "
                   "off (a second signal ends at once)"
                << Qt::endl;
            run.requestStop();
        }
    }
    return run.report();
}

int CliTestCommand::run(CliContext& context)
{
    // The first SIGINT or SIGTERM stops the run cleanly; the record then says ABORTED.
    CliInterrupt::installTerminate();
    // A store that cannot be understood is a usage error before anything is tested.
    ResultsLocation results;
    if (!CliResultsOption::location(context, results))
        return CliUsageError;
    const std::shared_ptr<Device> pDut = chooseDut(context);
    if (!pDut)
        return finish(context,
                      notStarted(context, context.options().deviceSerial, context.options().stationSerial));
    CliStationSession session(context);
    if (!session.connect())
        return finish(context, notStarted(context, pDut->serialNumber(), context.options().stationSerial));
    const std::shared_ptr<VYRTestStation> pStation = session.station();
    context.out() << "Test station " << pStation->device()->serialNumber() << ", device under test "
                  << pDut->serialNumber() << Qt::endl;
    return finish(context, runTest(context, pStation, pDut));
}

int CliTestCommand::finish(CliContext& context, const VYRTestReport& report)
{
    context.out() << "Outcome: " << VYRTestOutcome::text(report.outcome);
    if (!report.passed())
        context.out() << " - " << report.result.message();
    context.out() << Qt::endl;
    // Every run asked for goes into the results store (or its spool when the store is down).
    CliResultsOption::record(context, report.toJson());
    const QString reportFile = context.options().optionValue(s_reportOption);
    QString error;
    if (!reportFile.isEmpty() && !report.writeJson(reportFile, &error))
        return context.fail(QStringLiteral("cannot write the report %1: %2").arg(reportFile, error));
    return exitCode(report);
}

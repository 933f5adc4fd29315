/*
 * Implements the test command. run checks its inputs in a fixed order: the results store, then
 * --pair conflicts and syntax, then the report folder, so usage and file errors come before any
 * device is touched. Without --pair one CliTestUnit is built for the chosen DUT; with --pair one
 * unit is built per pair, and all units share one CliLineWriter. CliTestRuns starts every unit,
 * waits for them all and returns the worst exit code.
 */
#include "app/cli/CliTestCommand.h"

#include "app/cli/CliContext.h"
#include "app/cli/CliExitCode.h"
#include "app/cli/CliInterrupt.h"
#include "app/cli/CliLineWriter.h"
#include "app/cli/CliReportFolder.h"
#include "app/cli/CliResultsOption.h"
#include "app/cli/CliTestPair.h"
#include "app/cli/CliTestRuns.h"
#include "app/cli/CliTestSummary.h"
#include "app/cli/CliTestUnit.h"
#include "teststation/VYRTestFilter.h"

namespace {
const QString s_reportOption = QStringLiteral("--report");
const QString s_reportDirOption = QStringLiteral("--report-dir");
const QString s_operatorOption = QStringLiteral("--operator");
const QString s_pairOption = QStringLiteral("--pair");
} // namespace

QString CliTestCommand::name() const
{
    return QStringLiteral("test");
}

QString CliTestCommand::summary() const
{
    return QStringLiteral("run the production test on a device under test with the test station");
}

QString CliTestCommand::details() const
{
    return QStringLiteral(
        "With --pair STATION=DUT, given once per station, every pair is tested at once: each log "
        "line starts with the unit's serial number, each unit gets its own record, and a summary "
        "line closes the output (\"3 passed, 1 failed: ZVDH051020024 at check 28\"; errors and "
        "aborted runs are counted and named the same way). The exit code is the worst outcome's: "
        "3 for any ERROR or ABORTED, else 1 for any FAIL, else 0. A pair whose station or unit "
        "is not attached gets an ERROR record while the others run. SIGINT or SIGTERM stops "
        "every run cleanly; a second signal ends the program at once.\n\n"
        "The four stations of the sample line bench (samples/line-bench/bench.json copied into "
        "the folder DIR) at once: tarvo-cli --simulate=DIR test --pair ZVBH067010001=ZVDH051020008 "
        "--pair ZVBH067010002=ZVCH016020006 --pair ZVBH067010003=ZVDH051020017 --pair "
        "ZVBH067010004=ZVDH051020024 --report-dir DIR/records");
}

QList<QCommandLineOption> CliTestCommand::options() const
{
    // CliOptions lookups use the dashed names, and mid(2) strips the dashes to give the option
    // names.
    return {QCommandLineOption(s_reportOption.mid(2),
                               QStringLiteral("also write the record as JSON to FILE (always, whatever the "
                                              "outcome; an older file is replaced)"),
                               QStringLiteral("FILE")),
            QCommandLineOption(s_operatorOption.mid(2),
                               QStringLiteral("the operator named in the record (default: the setting "
                                              "test/operator)"),
                               QStringLiteral("NAME")),
            QCommandLineOption(s_pairOption.mid(2),
                               QStringLiteral("test the unit DUT on the test station STATION (serial "
                                              "numbers); repeat it to test several units at once. "
                                              "Not with --station, --device or --report"),
                               QStringLiteral("STATION=DUT")),
            QCommandLineOption(s_reportDirOption.mid(2),
                               QStringLiteral("also write each unit's record into the folder DIR "
                                              "(created when missing) as SERIAL-YYYYMMDDTHHMMSSZ-"
                                              "OUTCOME.json, the start in UTC"),
                               QStringLiteral("DIR")),
            CliResultsOption::option()};
}

std::shared_ptr<Device> CliTestCommand::chooseDut(CliContext& context)
{
    // The --device serial decides the search. With a serial, the first device that
    // context.devices() lists is returned without VYRTestFilter. Without one, the first device the
    // filter accepts is returned.
    const bool named = !context.options().deviceSerial.isEmpty();
    VYRTestFilter filter;
    for (const auto& pDevice : context.devices()) {
        // A named device is tested whatever its model; the run refuses models it has no test for.
        if (named || filter.accept(pDevice))
            return pDevice;
    }
    // An empty list gives a missing-serial message for a named device and a general failure
    // otherwise; null is returned either way.
    if (named)
        context.missingSerial(context.options().deviceSerial);
    else
        context.fail(QStringLiteral("no device under test found"));
    return nullptr;
}

std::shared_ptr<Device> CliTestCommand::findUnit(CliContext& context, const QString& serial)
{
    // Each pair's unit is looked up among the attached USB devices by exact serial, not through
    // context.devices() or VYRTestFilter, so its model is not checked here.
    for (const auto& pDevice : USBDeviceList::enumerate(true)) {
        if (pDevice->serialNumber() == serial)
            return pDevice;
    }
    context.missingSerial(serial);
    return nullptr;
}

bool CliTestCommand::checkPairs(CliContext& context, QList<CliTestPair>& pairs)
{
    const CliOptions& options = context.options();
    QString error;
    // Only the first conflicting option is reported, and the pairs are parsed only when none of
    // --station, --device or --report was given.
    if (!options.stationSerial.isEmpty())
        error = QStringLiteral("--pair does not go with --station: each pair names its station");
    else if (!options.deviceSerial.isEmpty())
        error = QStringLiteral("--pair does not go with --device: each pair names its unit");
    else if (options.hasOption(s_reportOption))
        error =
            QStringLiteral("--pair does not go with --report: --report-dir DIR writes each unit's record");
    else
        CliTestPair::parse(options.optionValues(s_pairOption), pairs, error);
    if (error.isEmpty())
        return true;
    context.usageError(error);
    return false;
}

bool CliTestCommand::prepareReportFolder(CliContext& context)
{
    const QString folder = context.options().optionValue(s_reportDirOption);
    QString error;
    // Without --report-dir there is nothing to prepare, and the run goes on.
    if (folder.isEmpty() || CliReportFolder(folder).prepare(error))
        return true;
    // A folder that cannot be prepared stops the command, and run turns this into
    // CliDeviceOrFileError.
    context.fail(error);
    return false;
}

int CliTestCommand::run(CliContext& context)
{
    // The first SIGINT or SIGTERM stops the run cleanly; the record then says ABORTED.
    CliInterrupt::installTerminate();
    // A store that cannot be understood is a usage error before anything is tested.
    ResultsLocation results;
    // Usage errors from the store option or from --pair return CliUsageError before the report
    // folder is created or any device is searched.
    if (!CliResultsOption::location(context, results))
        return CliUsageError;
    QList<CliTestPair> pairs;
    const bool paired = context.options().hasOption(s_pairOption);
    if (paired && !checkPairs(context, pairs))
        return CliUsageError;
    if (!prepareReportFolder(context))
        return CliDeviceOrFileError;
    // The mere presence of --pair chooses runPairs.
    return paired ? runPairs(context, pairs) : runOne(context);
}

int CliTestCommand::runOne(CliContext& context)
{
    CliLineWriter writer(context.out());
    auto pUnit = std::make_unique<CliTestUnit>(context, writer, context.options().stationSerial);
    // prepare receives the DUT even when chooseDut returned null, together with the --device
    // serial, and the unit is still added to the runs.
    pUnit->prepare(chooseDut(context), context.options().deviceSerial);
    CliTestRuns runs(context);
    runs.add(std::move(pUnit));
    // The note is printed on the progress stream when the first signal arrives; the runs' worst
    // exit code becomes the command's exit code.
    return runs.run(QStringLiteral("Stopping the test: the unit leaves its test mode and the supply is "
                                   "switched off (a second signal ends at once)"));
}

int CliTestCommand::runPairs(CliContext& context, const QList<CliTestPair>& pairs)
{
    CliLineWriter writer(context.out());
    CliTestRuns runs(context);
    // Every station is connected before any run starts, so that the runs go side by side.
    for (const CliTestPair& pair : pairs) {
        // Unlike in runOne, each unit is given the pair's unit serial as well as its station
        // serial.
        auto pUnit = std::make_unique<CliTestUnit>(context, writer, pair.station, pair.unit);
        // A unit that is not attached gives null here, with its failure already written. It is
        // still prepared and added, so the other pairs run.
        pUnit->prepare(findUnit(context, pair.unit), pair.unit);
        runs.add(std::move(pUnit));
    }
    const int code = runs.run(QStringLiteral("Stopping the tests: each unit leaves its test mode and its "
                                             "station's supply is switched off (a second signal ends at "
                                             "once)"));
    // The summary line is written after every run has finished, through the same writer as the
    // runs' lines, and it does not change the returned code.
    writer.writeLine(CliTestSummary::line(runs.reports()));
    return code;
}

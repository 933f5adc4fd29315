/*
 * Drives one unit's test from connection to finished record. prepare() either builds a VYRTestRun
 * on the connected station or, through refuse(), stores a ready-made ERROR record. start(),
 * wait(), requestStop() and stopRequested() pass through to the run, and act as if the run had
 * already ended when there is none. finish() prints the outcome, sends the record to the results
 * store and writes any requested report files, then turns the record into the exit code.
 */
#include "app/cli/CliTestUnit.h"

#include "app/cli/CliContext.h"
#include "app/cli/CliExitCode.h"
#include "app/cli/CliLineWriter.h"
#include "app/cli/CliReportFolder.h"
#include "app/cli/CliResultsOption.h"
#include "results/ResultsRecorder.h"
#include "teststation/VYRTestOperator.h"
#include "teststation/VYRTestRun.h"
#include "teststation/VYRTestStation.h"

namespace {
const QString s_reportOption = QStringLiteral("--report");
const QString s_reportDirOption = QStringLiteral("--report-dir");
const QString s_operatorOption = QStringLiteral("--operator");
} // namespace

CliTestUnit::CliTestUnit(CliContext& context, CliLineWriter& writer, const QString& stationSerial,
                         const QString& prefix)
    : m_context(context)
    , m_writer(writer)
    , m_stationSerial(stationSerial)
    , m_prefix(prefix.isEmpty() ? QString() : prefix + QStringLiteral(": "))
    , m_session(context, stationSerial)
    , m_logger(writer, prefix)
{
}

CliTestUnit::~CliTestUnit() = default;

QString CliTestUnit::operatorName(CliContext& context)
{
    const QString given = context.options().optionValue(s_operatorOption).trimmed();
    // A whitespace-only --operator counts as not given and falls back to the stored operator.
    return given.isEmpty() ? VYRTestOperator::stored() : given;
}

int CliTestUnit::exitCode(const VYRTestReport& report)
{
    if (report.passed())
        return CliSuccess;
    // Anything that neither passed nor is Fail, Aborted included, gets CliNotJudged.
    return report.outcome == VYRTestOutcome::Fail ? CliDeviceOrFileError : CliNotJudged;
}

void CliTestUnit::line(const QString& text)
{
    m_writer.writeLine(m_prefix + text);
}

void CliTestUnit::refuse(const QString& deviceSerial)
{
    // The record carries the context's last failure as its result, so the printed outcome explains
    // why the unit never ran.
    m_refused = VYRTestReport::prepared(deviceSerial);
    m_refused.operatorName = operatorName(m_context);
    m_refused.stationSerial = m_stationSerial;
    m_refused.finish(VYRTestOutcome::Error, DeviceResult(m_context.lastFailure()), 0);
}

bool CliTestUnit::prepare(const std::shared_ptr<Device>& pDut, const QString& askedSerial)
{
    if (!pDut) {
        // With no device at all, the record can only name the serial number that was asked for.
        refuse(askedSerial);
        return false;
    }
    if (!m_session.connect()) {
        refuse(pDut->serialNumber());
        return false;
    }
    const std::shared_ptr<VYRTestStation> pStation = m_session.station();
    line(QStringLiteral("Test station %1, device under test %2")
             .arg(pStation->device()->serialNumber(), pDut->serialNumber()));
    // The run gets this unit's logger so its lines carry the unit's prefix; from here on, m_pRun
    // being set is what marks a unit that really runs.
    m_pRun = std::make_unique<VYRTestRun>(pStation, pDut, &m_logger);
    m_pRun->record().operatorName = operatorName(m_context);
    // The station's record holds no date: the results store keeps when it was calibrated.
    ResultsLocation results;
    // Without a results location, the record simply keeps no calibration date and the run still
    // goes ahead.
    if (CliResultsOption::location(m_context, results))
        m_pRun->record().setStationCalibratedAt(
            ResultsRecorder(results).calibratedAt(pStation->device()->serialNumber()));
    return true;
}

void CliTestUnit::start()
{
    if (m_pRun)
        m_pRun->start();
}

bool CliTestUnit::wait(unsigned long ms)
{
    // Without a run there is nothing to wait for, so the unit reports itself ended at once.
    return !m_pRun || m_pRun->wait(ms);
}

void CliTestUnit::requestStop()
{
    if (m_pRun)
        m_pRun->requestStop();
}

bool CliTestUnit::stopRequested() const
{
    // A unit without a run counts as already stopped, so a stop never waits on it.
    return !m_pRun || m_pRun->stopRequested();
}

VYRTestReport CliTestUnit::report() const
{
    return m_pRun ? m_pRun->report() : m_refused;
}

int CliTestUnit::finish()
{
    const VYRTestReport record = report();
    QString outcome = QStringLiteral("Outcome: ") + VYRTestOutcome::text(record.outcome);
    // Only a record that did not pass shows its result message after the outcome text.
    if (!record.passed())
        outcome += QStringLiteral(" - ") + record.result.message();
    line(outcome);
    // Every run asked for goes into the results store (or its spool when the store is down).
    CliResultsOption::record(m_context, record.toJson());
    // The record is stored before any file is written, so a failed report write still leaves it in
    // the results store. That write failure then overrides the outcome's own exit code.
    return writeReports(record) ? exitCode(record) : CliDeviceOrFileError;
}

bool CliTestUnit::writeReports(const VYRTestReport& record)
{
    const QString reportFile = m_context.options().optionValue(s_reportOption);
    QString error;
    // Each option is skipped when empty; --report is written first, and its failure returns before
    // --report-dir is tried.
    if (!reportFile.isEmpty() && !record.writeJson(reportFile, &error)) {
        m_context.fail(QStringLiteral("cannot write the report %1: %2").arg(reportFile, error));
        return false;
    }
    const QString folder = m_context.options().optionValue(s_reportDirOption);
    // An empty path from CliReportFolder means the write failed, with the reason left in error.
    if (!folder.isEmpty() && CliReportFolder(folder).write(record, error).isEmpty()) {
        m_context.fail(error);
        return false;
    }
    return true;
}

#pragma once

#include "app/cli/CliStationSession.h"
#include "app/cli/CliTestLogger.h"
#include "teststation/VYRTestReport.h"

#include <QString>
#include <memory>

class CliContext;
class CliLineWriter;
class Device;
class VYRTestRun;

// One unit's production test on the command line: its station's connection, its run with its
// log, and its record when it ends (shown, stored in the results store, written where asked).
// A unit whose station or own device cannot be had gets an ERROR record without a run.
class CliTestUnit
{
public:
    // `prefix` starts each of its log lines (the unit's serial number when several units share
    // the output; empty for one). `stationSerial` empty: the first test station.
    CliTestUnit(CliContext& context, CliLineWriter& writer, const QString& stationSerial,
                const QString& prefix = QString());
    ~CliTestUnit();
    CliTestUnit(const CliTestUnit&) = delete;
    CliTestUnit& operator=(const CliTestUnit&) = delete;

    // Connects the station and readies the run of `pDut`; false when the test cannot start, its
    // ERROR record then naming `askedSerial` when there is no device at all.
    bool prepare(const std::shared_ptr<Device>& pDut, const QString& askedSerial);
    void start();
    // True once the run has ended (at once for a test that never started).
    bool wait(unsigned long ms);
    void requestStop();
    bool stopRequested() const;
    // Shows the outcome, stores the record and writes it (--report FILE, --report-dir DIR);
    // answers the exit code.
    int finish();
    VYRTestReport report() const;

    // The operator named in the records: --operator, else the setting.
    static QString operatorName(CliContext& context);
    // The exit code of a record's outcome: 0 PASS, 1 FAIL, 3 ERROR or ABORTED.
    static int exitCode(const VYRTestReport& report);

private:
    void refuse(const QString& deviceSerial);
    void line(const QString& text);
    bool writeReports(const VYRTestReport& report);

    CliContext& m_context;
    CliLineWriter& m_writer;
    const QString m_stationSerial;
    const QString m_prefix;
    // In this order: the run ends first (its destructor waits for its thread), then its logger
    // and the station it used go.
    CliStationSession m_session;
    CliTestLogger m_logger;
    std::unique_ptr<VYRTestRun> m_pRun;
    VYRTestReport m_refused;
};

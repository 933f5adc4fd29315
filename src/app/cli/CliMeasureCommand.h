#pragma once

#include "app/cli/CliCommand.h"
#include "teststation/VYRTestStationRawAverage.h"

#include <QStringList>

class CliReport;
class VYRTestStation;

// tarvo-cli measure waveform|frequency|ripple|raw [--type NAME] [--rate N | --range N]
// [--csv FILE] [--json]: one measurement with the test station, shown as its statistics; --csv writes
// its points. NAME is a measurement type (CH1Voltage ... External5V, or its number); waveforms
// default to CH1Voltage at rate 2 (10 kS/s), frequencies to CH1Voltage at range 0. A station
// that is not calibrated measures no waveform (exit 3): its values would look real and be wrong.
class CliMeasureCommand : public CliCommand
{
public:
    QString name() const override;
    QString synopsis() const override;
    QString summary() const override;
    QList<QCommandLineOption> options() const override;
    int minimumArguments() const override { return 1; }
    int maximumArguments() const override { return 1; }
    int run(CliContext& context) override;

    // A type by name (any case) or number 0 to 6; -1 when it is neither.
    static int parseType(const QString& text);
    // The name of type 0 to 6 as the options take it: "CH1Voltage" ...
    static QString typeName(int type);

private:
    struct Request
    {
        QString kind;
        int type = 0;
        int setting = 0;
        QString csvFile;
    };

    // The usage problem, or empty.
    static QString parseRequest(const CliContext& context, Request& request);
    static int settingOption(const CliContext& context, const QString& option, int fallback);
    int measure(CliContext& context, VYRTestStation& station, const Request& request);
    void rawReport(CliReport& report, QStringList& csv) const;
    static void waveformReport(const VYRTestStation& station, CliReport& report, QStringList& csv);
    // "no signal" in place of the frequencies, and the field "signal" false, when the
    // measurement counted no period.
    static void frequencyReport(const VYRTestStation& station, CliReport& report, QStringList& csv);
    static void rippleReport(const VYRTestStation& station, CliReport& report, QStringList& csv);
    static bool writeCsv(const QString& path, const QStringList& lines, QString* error);

    VYRTestStationRawAverage m_averages;
};

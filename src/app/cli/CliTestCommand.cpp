#include "app/cli/CliTestCommand.h"

#include "app/cli/CliContext.h"
#include "app/cli/CliExitCode.h"
#include "app/cli/CliResultsOption.h"
#include "app/cli/CliStationSession.h"
#include "app/cli/CliTestLogger.h"
#include "teststation/VYRTestFilter.h"
#include "teststation/VYRTestRun.h"
#include "teststation/VYRTestStation.h"

namespace {
const QString s_reportOption = QStringLiteral("--report");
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
    return {QCommandLineOption(s_reportOption.mid(2), QStringLiteral("also write the report as JSON to FILE"),
                               QStringLiteral("FILE")),
            CliResultsOption::option()};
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

int CliTestCommand::run(CliContext& context)
{
    const std::shared_ptr<Device> pDut = chooseDut(context);
    if (!pDut)
        return CliDeviceOrFileError;
    CliStationSession session(context);
    if (!session.connect())
        return CliDeviceOrFileError;
    const std::shared_ptr<VYRTestStation> pStation = session.station();
    const QString stationSerial = pStation->device()->serialNumber();
    context.out() << "Test station " << stationSerial << ", device under test " << pDut->serialNumber()
                  << Qt::endl;

    CliTestLogger logger(context.out());
    {
        VYRTestRun run(pStation, pDut, &logger);
        run.start();
        run.wait();
        const VYRTestRun::DutIdentity identity = run.dutIdentity();
        VYRTestReport& report = logger.report();
        report.deviceSerial = pDut->serialNumber();
        report.deviceModel = identity.modelName;
        report.deviceFirmware = identity.firmware.text();
        report.stationSerial = stationSerial;
    }

    const QString reportFile = context.options().optionValue(s_reportOption);
    QString error;
    if (!reportFile.isEmpty() && !logger.report().writeJson(reportFile, &error))
        return context.fail(QStringLiteral("cannot write the report %1: %2").arg(reportFile, error));
    return logger.report().passed() ? CliSuccess : CliDeviceOrFileError;
}

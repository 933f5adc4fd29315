#pragma once

// Exit codes of tarvo-cli.
enum CliExitCode {
    CliSuccess = 0,
    CliDeviceOrFileError = 1,
    CliUsageError = 2,
    // The unit was not judged: the test ended ERROR (station fault, nothing found, station not
    // calibrated, no test for the model) or ABORTED; also a measurement refused because the
    // station is not calibrated.
    CliNotJudged = 3,
};

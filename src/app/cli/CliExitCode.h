#pragma once

// Exit codes of tarvo-cli.
enum CliExitCode {
    CliSuccess = 0,
    CliDeviceOrFileError = 1,
    CliUsageError = 2,
};

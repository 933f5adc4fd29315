#pragma once

#include "emulator/VirtualBenchSetup.h"

#include <QString>
#include <QStringList>

// The command line of tarvo-cli: a command name, its arguments and options, in any order.
// Shared options: --simulate[=DIR], --trace FILE, --device SERIAL, --help. Other options
// ("--name" or "--name=value") are kept for the command to accept or refuse.
struct CliOptions
{
    QString command;
    QStringList arguments;
    QStringList commandOptions;
    VirtualBenchSetup::Options backend;
    QString deviceSerial;
    bool help = false;

    // `arguments` without the program name. False with `error` set on a malformed option.
    static bool parse(const QStringList& arguments, CliOptions& options, QString* error);
};

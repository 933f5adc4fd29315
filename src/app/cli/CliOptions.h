#pragma once

#include "emulator/VirtualBenchSetup.h"

#include <QString>
#include <QStringList>

// The command line of tarvo-cli: a command name, its arguments and options, in any order.
// Shared options: --simulate[=DIR], --trace FILE, --device SERIAL, --station SERIAL,
// --super-user, --help. Other
// options ("--name" or "--name=value") are kept for the command to accept or refuse; those
// that take a value (--style DIR) take it either way and are kept as "--name=value".
struct CliOptions
{
    QString command;
    QStringList arguments;
    QStringList commandOptions;
    VirtualBenchSetup::Options backend;
    QString deviceSerial;
    QString stationSerial;
    bool superUser = false;
    bool help = false;

    // `arguments` without the program name. False with `error` set on a malformed option.
    static bool parse(const QStringList& arguments, CliOptions& options, QString* error);

    bool hasOption(const QString& name) const;
    // The value of "--name=value"; empty when the option is not given.
    QString optionValue(const QString& name) const;

private:
    static bool takesValue(const QString& option);
    // "--name SERIAL" or "--name=SERIAL" at rest[i]: true when it is one (then i moves past the
    // value); `error` set when the value is missing.
    static bool takeSerial(const QString& name, const QStringList& rest, int& i, QString& serial,
                           QString* error);
};

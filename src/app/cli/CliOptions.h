#pragma once

#include "emulator/VirtualBenchSetup.h"

#include <QString>
#include <QStringList>

// The command line of tarvo-cli once parsed (CliCommandLine): the command, its arguments, the
// shared options and the command's own options, kept as "--name" or "--name=value".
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
    bool version = false;
    // -q: no progress and no notes on the error stream, only failures.
    bool quiet = false;

    bool hasOption(const QString& name) const;
    // The value of "--name=value" (the last one when given more than once); empty when the
    // option is not given.
    QString optionValue(const QString& name) const;
    // Every value of an option that may be repeated, in the order given.
    QStringList optionValues(const QString& name) const;
};

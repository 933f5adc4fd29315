#pragma once

// Ctrl-C for the commands that write device tables: the first SIGINT only asks the running
// operation to stop at its next page boundary (checkpoint()), so that the command can say
// what state each table is in; a second one ends the program at once.
#include <QString>

class CliInterrupt
{
public:
    static constexpr int ExitCode = 130;

    // Installs the SIGINT handler.
    static void install();
    static bool requested();
    // Sets the request as SIGINT does (for callers and tests without a signal).
    static void request();
    static void reset();
    // Throws a DeviceResult when a stop was requested: called where a device operation may end
    // cleanly, between pages.
    static void checkpoint();
    // The failure thrown by checkpoint().
    static QString interruptedText();
};

#pragma once

// Ctrl-C for the commands that write device tables or run a test: the first SIGINT only asks
// the running operation to stop at its next page boundary or test step (checkpoint()), so
// that the command can say what state each table is in or clean up after the test; a second
// one ends the program at once.
#include <QString>

class CliInterrupt
{
public:
    static constexpr int ExitCode = 130;

    // Installs the SIGINT handler.
    static void install();
    // SIGTERM asks for the same stop (the test command); a second signal ends the program.
    static void installTerminate();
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

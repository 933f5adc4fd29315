#pragma once

#include <functional>

class QString;
class QWidget;

// Runs blocking device work (fixed waits, transfers, a connection) on a thread of its own while
// the GUI thread waits with its event loop running: the windows go on redrawing and timers fire,
// the operator's clicks and keys wait until the work is over. Work that takes longer than a
// moment shows a busy window with a label saying what it does.
//
// The work must not touch widgets, and nothing the GUI thread does meanwhile may use what the
// work uses: pause the timers that would (device watchers, status refreshes) around the call.
class VYRBackgroundCall
{
public:
    static const int ProgressDelayMs = 300;

    // Returns when `work` has returned.
    static void run(QWidget* parent, const QString& label, const std::function<void()>& work);
};

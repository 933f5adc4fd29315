#pragma once

#include <QString>

// The auto test tab after a finished production test of the VYR-D HW2 on the default virtual
// bench, saved as a picture. Time runs sped up so that the run ends in seconds; the log shows
// the run's own time. Answers the exit code.
int takeAutoTestScreenshot(const QString& fileName);

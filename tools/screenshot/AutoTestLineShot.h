#pragma once

#include <QString>

// The auto test tab with four slots on the sample line bench (samples/line-bench) after their
// runs, the unit at the fourth station failed and its slot selected, saved as a picture. Time
// runs sped up; the logs show the runs' own times. Answers the exit code.
int takeAutoTestLineScreenshot(const QString& fileName);

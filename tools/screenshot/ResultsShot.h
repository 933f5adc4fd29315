#pragma once

#include <QString>

// The Results tab over a store of sixty made-up runs of the last three weeks on two stations,
// a failed run selected and its first measurement's histogram and run chart shown, saved as a
// picture. Answers the exit code.
int takeResultsScreenshot(const QString& fileName);

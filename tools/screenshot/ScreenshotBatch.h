#pragma once

#include <QString>

class VYRMainWindow;

// The batch picture: every device of the default bench configured with "All", the programs
// of the extended list and each model's UI styled from the sample style folders.
class ScreenshotBatch
{
public:
    // Shows the "Batch" tab (the window must be built with --super-user), runs the batch and
    // saves the window to `file`. False with `error` set when something is missing.
    static bool draw(VYRMainWindow& window, const QString& file, QString* error);

private:
    static void styleFromSamples(VYRMainWindow& window);
};

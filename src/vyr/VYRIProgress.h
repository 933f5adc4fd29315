#pragma once

#include <QString>

// Progress sink of long device operations (uploads, downloads). Implementations marshal the
// reports to the GUI thread themselves: the calls may come from any thread.
class VYRIProgress
{
public:
    virtual ~VYRIProgress() = default;

    // Starts reporting with the range 0 to maximum.
    virtual void begin(int maximum) = 0;
    // The current step's text.
    virtual void setMessage(const QString& text) = 0;
    // The current value within the range given to begin.
    virtual void setProgress(int value) = 0;
};

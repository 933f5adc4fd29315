#pragma once

#include <QString>

// The manual test tab on the default virtual bench, drawn into `fileName`: the device under
// test playing a program, the station connected, a waveform, frequencies and ripple measured.
// Returns an error text, empty on success.
QString drawManualTestTab(const QString& fileName);

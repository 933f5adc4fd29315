#pragma once

#include <QString>

// The super-user window with the VYR-C connected and its model tab on the sample style of the
// source tree `top`, icon preview in front, drawn into `file`. Returns an error text, empty on
// success.
QString drawUiTab(const QString& top, const QString& file);

/*
 * Hands out one process-wide, read-only set of USB tuning values, built on the first call.
 */
#include "device/UsbParameters.h"

const UsbParameters& UsbParameters::instance()
{
    static const UsbParameters s_instance;
    return s_instance;
}

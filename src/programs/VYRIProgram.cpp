/*
 * Clamps 64-bit duration sums to the qint32 range for program totals.
 */
#include "programs/VYRIProgram.h"

#include <limits>

qint32 VYRIProgram::saturatedDuration(qint64 seconds)
{
    // For example, 3,000,000,000 seconds becomes 2147483647 and not a wrapped negative value.
    return static_cast<qint32>(
        qBound<qint64>(std::numeric_limits<qint32>::min(), seconds, std::numeric_limits<qint32>::max()));
}

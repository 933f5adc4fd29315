#include "teststation/VYRTestStationSupply.h"

#include <QtGlobal>

VYRTestStationSupply::VYRTestStationSupply()
{
    setValue(Voltage, 4.0);
}

quint16 VYRTestStationSupply::millivolts() const
{
    // A value the 16-bit field cannot carry is clamped rather than wrapped.
    const double millivolts = voltage() * 1000.0;
    if (!(millivolts > 0))
        return 0;
    return static_cast<quint16>(qMin(millivolts, 65535.0));
}

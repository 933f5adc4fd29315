#pragma once

#include "core/Properties.h"
#include "teststation/VYRTestStationSupplyTraits.h"

// The supply the station feeds the device under test with: its voltage in volts (4.0).
class VYRTestStationSupply : public VYRTestStationSupplyTraits, public Properties<VYRTestStationSupplyTraits>
{
public:
    VYRTestStationSupply();

    double voltage() const { return getValue(Voltage).toDouble(); }
    // The voltage as the station takes it: whole millivolts (fraction dropped), 0 to 65535.
    quint16 millivolts() const;
};

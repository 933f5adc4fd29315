#pragma once

// Keys of the test station's supply settings.
class VYRTestStationSupplyTraits
{
public:
    enum Key { Voltage = 0 };
};

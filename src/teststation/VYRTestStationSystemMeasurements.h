#pragma once

#include <QByteArray>

// The station's system record (8 bytes, little-endian): DUT supply millivolts, DUT current in
// milliamperes, external 5 V supply millivolts (signed 16-bit each), supply on, current limit
// active.
class VYRTestStationSystemMeasurements
{
public:
    static constexpr int RecordSize = 8;

    // The record must hold exactly RecordSize bytes.
    static VYRTestStationSystemMeasurements fromData(const QByteArray& data);

    double supplyVoltage = 0; // volts
    double supplyCurrent = 0; // milliamperes
    double external5V = 0;    // volts
    bool supplyOn = false;
    bool currentLimitActive = false;
};

#pragma once

#include <QString>
#include <QtGlobal>

// What the test station measures, with the values sent on the wire, and the sizes of its
// stream packets.
namespace VYST {

enum MeasurementType : qint32 {
    CH1Voltage = 0,
    CH2Voltage = 1,
    CH2Current = 2,
    DUTVoltage = 3,
    DUTCurrent = 4,
    ChargeVoltage = 5,
    External5V = 6
};

// Types 0 to 6.
const int MeasurementTypeCount = 7;

// Bytes of period or ripple counts in one stream packet.
const int ADC_FREQUENCY_SIZE = 200;
// Bytes of waveform samples in one stream packet.
const int ADC_WAVEFORM_SIZE = 2000;

// The name with its unit, as plots and logs show it; "Undefined" for any other value.
QString measurementTypeText(int type);

} // namespace VYST

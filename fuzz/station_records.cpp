// The test station's records. The first byte picks the reader: 0-2 hand the rest to the
// station's stream sorting as one packet of whatever size it has; 3-8 cut or pad the rest to
// one record of that kind. Every value read must be finite, and a calibration must write back
// the bytes it was read from.
#include "teststation/VYRTestStation.h"
#include "teststation/VYRTestStationRawAverage.h"
#include "teststation/VYRTestStationSystemMeasurements.h"

#include <QCoreApplication>
#include <cmath>
#include <cstdlib>

namespace {

// Aborting on NaN or infinity makes libFuzzer keep the input as a crash, so any reader that
// produces a non-finite value is caught.
void requireFinite(double value)
{
    if (!std::isfinite(value))
        std::abort();
}

// Cuts or zero-pads to exactly `size` bytes: 5 bytes at size 8 give those 5 plus 3 zeros, 10 bytes
// give the first 8. left never returns more than `size`, so the padding count is never negative.
QByteArray sized(const QByteArray& bytes, int size)
{
    QByteArray record = bytes.left(size);
    record.append(QByteArray(size - record.size(), '\0'));
    return record;
}

// A NaN bound also fails the `<` test, so the span must be finite as well as strictly increasing;
// valueRange is only run, not checked.
void checkWaveform(const VYRTestStationWaveform& waveform)
{
    for (const QPointF& point : waveform.points()) {
        requireFinite(point.x());
        requireFinite(point.y());
    }
    requireFinite(waveform.average());
    const QPair<double, double> span = waveform.timeSpan();
    if (!(span.first < span.second))
        std::abort();
    (void)waveform.valueRange();
}

// Frequencies must be finite and not negative, and the mean, median and modulation values derived
// from them must be finite too.
void checkFrequency(const VYRTestStationFrequency& frequency)
{
    for (double value : frequency.frequencies()) {
        requireFinite(value);
        if (value < 0)
            std::abort();
    }
    requireFinite(frequency.meanFrequency());
    requireFinite(frequency.medianFrequency());
    requireFinite(frequency.modulationFrequency());
    (void)frequency.frequencyRange();
}

void checkRipple(const VYRTestStationRipple& ripple)
{
    for (double value : ripple.frequencies())
        requireFinite(value);
}

// Each input gets a fresh station; the three readings are checked even when packet 0 is not
// wanted, so the station's default readings must pass the same checks.
void sortPacket(const QByteArray& payload)
{
    VYRTestStation station;
    if (station.wantsPacket(0))
        station.handlePacket(0, payload);
    checkWaveform(station.waveform());
    checkFrequency(station.frequency());
    checkRipple(station.ripple());
}

// Kinds reach here only as 3 to 8, so the default branch is kind 8, the system measurements.
void readRecord(int kind, const QByteArray& bytes)
{
    switch (kind) {
    case 3:
        checkWaveform(VYRTestStationWaveform::fromPacket(sized(bytes, VYRTestStationWaveform::PacketSize)));
        break;
    case 4:
        checkFrequency(
            VYRTestStationFrequency::fromPacket(sized(bytes, VYRTestStationFrequency::PacketSize)));
        break;
    case 5:
        checkRipple(VYRTestStationRipple::fromPacket(sized(bytes, VYRTestStationRipple::PacketSize)));
        break;
    case 6: {
        const VYRTestStationRawAverage averages =
            VYRTestStationRawAverage::fromData(sized(bytes, VYRTestStationRawAverage::RecordSize));
        // A raw-average record must yield exactly one average per measurement type, whatever its
        // bytes.
        if (averages.m_average.size() != VYST::MeasurementTypeCount)
            std::abort();
        break;
    }
    case 7: {
        const QByteArray record = sized(bytes, VYRTestStationCalibration::RecordSize);
        // Calibration is the only record held to a byte-for-byte round trip through its fixed
        // size.
        if (VYRTestStationCalibration::fromData(record).toData() != record)
            std::abort();
        break;
    }
    default: {
        const VYRTestStationSystemMeasurements measurements = VYRTestStationSystemMeasurements::fromData(
            sized(bytes, VYRTestStationSystemMeasurements::RecordSize));
        requireFinite(measurements.supplyVoltage);
        requireFinite(measurements.supplyCurrent);
        requireFinite(measurements.external5V);
        break;
    }
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    static QCoreApplication app(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const quint8* data, size_t size)
{
    if (size == 0)
        return 0;
    // Every first byte picks a reader: 0x0C (12) gives 3, the waveform record; 0x11 (17) gives 8,
    // the system measurements.
    const int kind = data[0] % 9;
    const QByteArray rest(reinterpret_cast<const char*>(data + 1), int(size - 1));
    if (kind < 3) {
        // Pad to the nearest stream size so that each kind of packet is reached.
        static const int s_sizes[] = {VYRTestStationWaveform::PacketSize, VYRTestStationFrequency::PacketSize,
                                      VYRTestStationRipple::PacketSize};
        // Input already at or beyond the chosen size is passed whole, so oversized payloads reach
        // the station as they are.
        sortPacket(rest.size() < s_sizes[kind] ? sized(rest, s_sizes[kind]) : rest);
    } else {
        readRecord(kind, rest);
    }
    return 0;
}

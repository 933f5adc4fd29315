#pragma once

#include "emulator/EmulatedBootloader.h"
#include "emulator/EmulatedPacketPeer.h"
#include "emulator/EmulatedStationConfig.h"
#include "emulator/EmulatedStationPhysics.h"
#include "emulator/EmulatedStreamSender.h"
#include "emulator/EmulatedTestFixture.h"

#include <QMutex>
#include <memory>

// The test station's firmware on its command channel: a packet peer whose bootloader answers
// the information commands over packets (0x70 page size, 0x73 prepare, 0x64 page read), and
// the station's own command set (little-endian):
//   0x20 waveform (type, sample-rate index)   0x21 periods (type 0 to 2, range index)
//   0x25 ripple   -- answered at once; the data follows as a type-8 stream packet once the
//                    measurement time has passed: 2004 bytes (type, rate, gain, offset, 1000
//                    samples), 202 bytes (type, range, 100 period counts), 200 bytes (100
//                    counts of a 32 MHz clock)
//   0x22 supply millivolts (u16, up to 6000)   0x23 calibration record (14 bytes)
//   0x24 load ohms (1 byte)   0x2D load off   0x26/0x27 CH2 sense resistor on/off
//   0x28/0x29 CH2 divider on/off   0x2A/0x2B supply on/off
//   0x2C take the raw averages   0x42 read them (7 x i16)
//   0x40 system record (supply mV, supply mA, external 5 V mV as i16, supply on, limit)
//   0x41 calibration record
// Statuses: 1 for a malformed command, 2 for a measurement while one is under way, 50 for
// periods of a type other than the three channel signals.
//
// What it measures comes from the device in its fixture (EmulatedTestFixture) through
// EmulatedStationPhysics. The period counter runs at the tick of the asked range (31.25 ns,
// 62.5 ns, 125 ns, 250 ns, 8 µs) and counts 16 bits; when a period overflows it at the asked
// range the station measures again at range 4 and says so in the packet. Samples are raw ADC
// counts of the hardware (1.04 mV on the channel voltages, -1 mA on CH2 current, 1 mV or 1 mA
// on the others, each with its own zero offset); a packet carries the gain and offset of the
// stored calibration, which the factory record matches. The calibration lives in its own
// file in the bench directory, so a calibration written in one run is read in the next.
class EmulatedTestStation : public EmulatedPacketPeer
{
public:
    static constexpr int StreamPacketType = 0x08;

    explicit EmulatedTestStation(const EmulatedDeviceConfig& config,
                                 std::shared_ptr<EmulatedDeviceMemory> memory = nullptr,
                                 const QString& calibrationFile = QString());

    const EmulatedDeviceConfig& config() const { return m_config; }
    EmulatedBootloader& bootloader() { return *m_pBootloader; }
    EmulatedTestFixture& fixture() { return m_fixture; }
    // The station's faults ("faults" of its bench model), taking effect at the next command;
    // the fixture's wiring stays as it was built.
    void setFaults(const QJsonObject& faults);

    EmulatedStationPhysics::Switches switches() const;
    // What an operator does at the external 5 V connector.
    void setExternal5VConnected(bool connected);
    QByteArray calibrationRecord() const;
    // The record the station leaves the factory with.
    static QByteArray factoryCalibration();
    bool isStreaming() const;

    void attach(const USBVirtualPort& port) override;
    void received(const QByteArray& hostBytes) override;
    void configured(const USBFtdiConfigCall& call) override;

private:
    void installCommands();
    void installSwitch(quint8 opcode, const std::function<void(EmulatedStationPhysics::Switches&)>& change);
    void command(quint8 opcode, const std::function<Reply(const QByteArray&)>& run);

    Reply measureWaveform(const QByteArray& payload);
    Reply measureFrequency(const QByteArray& payload);
    Reply measureRipple(const QByteArray& payload);
    Reply updateSupply(const QByteArray& payload);
    Reply writeCalibration(const QByteArray& payload);
    Reply setLoad(const QByteArray& payload);
    Reply systemRecord(const QByteArray& payload);
    Reply takeRawAverages(const QByteArray& payload);

    // The physics of this moment, with the sense resistor's short passed on to the device.
    EmulatedStationPhysics physics();
    Reply stream(const QByteArray& packetPayload, double measurementSeconds);
    QByteArray rawSamples(int input, const QVector<double>& values) const;
    static Reply status(quint8 value);

    const EmulatedDeviceConfig m_config;
    EmulatedStationConfig stationConfig() const;
    // Hands the station's supply and the device's shorted-output current to the device in the
    // fixture, so that its own status record reports what the station does to it.
    void powerDevice(EmulatedVYRDevice& device, const EmulatedStationPhysics::Switches& switches) const;

    EmulatedStationConfig m_stationConfig;
    std::shared_ptr<EmulatedBootloader> m_pBootloader;
    EmulatedTestFixture m_fixture;
    EmulatedStreamSender m_sender;
    USBVirtualPort m_port;

    mutable QMutex m_mutex;
    EmulatedStationPhysics::Switches m_switches;
    QByteArray m_calibration;
    QString m_calibrationFile;
    QByteArray m_rawAverages;
    // A measurement starts once its command has been answered, so that its data never
    // overtakes the answer.
    QByteArray m_nextStream;
    double m_nextStreamSeconds = 0;
};

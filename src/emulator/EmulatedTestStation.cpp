/*
 * Emulates a test station's firmware on top of a packet peer. Each station opcode is registered
 * through command(), which lets the current station config's fault status answer before the real
 * handler runs. Measurements read the fixture's device through a fresh EmulatedStationPhysics
 * snapshot, encode raw ADC counts or counter ticks, and park the stream packet in m_nextStream.
 * received() then hands that packet to the stream sender after the command's bytes have been
 * handled, due once the measurement time plus processing time has passed. Switches, calibration,
 * raw averages and the parked stream share one mutex, and the calibration record is loaded from
 * and saved to its own file.
 */
#include "emulator/EmulatedTestStation.h"

#include "emulator/EmulatedVYRDevice.h"
#include "emulator/EmulatedVYRFirmware.h"

#include <QFile>
#include <QMutexLocker>
#include <QSaveFile>
#include <QtEndian>
#include <cmath>

namespace {
enum Code : quint8 {
    MeasureWaveform = 0x20,
    MeasureFrequency = 0x21,
    UpdateSupply = 0x22,
    WriteCalibration = 0x23,
    SetLoad = 0x24,
    MeasureRipple = 0x25,
    Ch2ResistorOn = 0x26,
    Ch2ResistorOff = 0x27,
    Ch2DividerOn = 0x28,
    Ch2DividerOff = 0x29,
    SupplyOn = 0x2A,
    SupplyOff = 0x2B,
    TakeRawAverages = 0x2C,
    LoadOff = 0x2D,
    ReadSystem = 0x40,
    ReadCalibration = 0x41,
    ReadRawAverages = 0x42
};

const quint8 Malformed = 1;
const quint8 Busy = 2;
const quint8 NotAPeriodSignal = 50;

// The record is each input's offset byte followed by each input's gain byte; measureWaveform reads
// them at input and InputCount + input.
const int CalibrationSize = 14;
const int SampleCount = 1000;
const int PeriodCount = 100;
const int MaximumSupplyMillivolts = 6000;
const int CoarsestRange = 4;
const double RippleClockHz = 3.2e7;
// How long the station listens for edges before it reports a signal without periods.
const double NoSignalSeconds = 0.1;
// Added to every stream's measurement time in stream().
const double ProcessingSeconds = 0.005;

// Indexed by the waveform's rate byte, 0 to 4; 1000 samples at index 0 take 1 s of device time.
const double SamplePeriods[] = {0.001, 0.0002, 0.0001, 0.00002, 0.00001};
const double Ticks[] = {3.125e-8, 6.25e-8, 1.25e-7, 2.5e-7, 8e-6};
// Value of one ADC count at unity gain, per input; CH2's current front end inverts.
const double CountValues[] = {0.00104, 0.00104, -1.0, 0.001, 0.001, 0.001, 0.001};
// The hardware's zero offsets, which the factory calibration records.
const qint8 HardwareOffsets[] = {2, -1, 1, 0, 3, 0, -2};
// Gain byte the factory record stores for every input.
const quint8 UnityGain = 16;

// The cast keeps the low 16 bits, so a negative i16 comes out in two's complement, e.g. -5 is sent
// as bytes FB FF.
QByteArray le16(int value)
{
    QByteArray bytes(2, '\0');
    qToLittleEndian<quint16>(static_cast<quint16>(value), bytes.data());
    return bytes;
}

// Rounds, then saturates to the i16 range, e.g. 40000.4 becomes 32767 and -3.6 becomes -4.
qint16 clamp16(double value)
{
    return static_cast<qint16>(qBound(-32768.0, std::round(value), 32767.0));
}

double sum(const QVector<double>& values)
{
    double total = 0;
    for (double value : values)
        total += value;
    return total;
}
} // namespace

// Without a memory, the bootloader gets a new one of the config's size and page size. The
// calibration starts as the factory record.
EmulatedTestStation::EmulatedTestStation(const EmulatedDeviceConfig& config,
                                         std::shared_ptr<EmulatedDeviceMemory> memory,
                                         const QString& calibrationFile)
    : m_config(config)
    , m_stationConfig(EmulatedStationConfig::fromJson(config.fixture, config.faults))
    , m_pBootloader(std::make_shared<EmulatedBootloader>(
          config,
          memory ? memory : std::make_shared<EmulatedDeviceMemory>(config.memorySize, config.pageSize)))
    , m_calibration(factoryCalibration())
    , m_calibrationFile(calibrationFile)
{
    m_fixture.setWiredSerial(m_stationConfig.fixtureSerial);
    // The external 5 V connector starts plugged in unless the station config marks it unplugged.
    m_switches.external5VConnected = !m_stationConfig.external5VUnplugged;
    QFile stored(calibrationFile);
    if (!calibrationFile.isEmpty() && stored.open(QIODevice::ReadOnly)) {
        // Reading one byte more than a record lets a longer file be told apart and ignored, so
        // only a file of exactly 14 bytes replaces the factory record; a missing file keeps it
        // too.
        const QByteArray record = stored.read(CalibrationSize + 1);
        if (record.size() == CalibrationSize)
            m_calibration = record;
    }
    // The commands hold the bootloader, not the station, so they never outlive what they use.
    const std::shared_ptr<EmulatedBootloader> bootloader = m_pBootloader;
    // These bootloader commands go through setCommand directly rather than command(), so the
    // station config's fault status never answers for them.
    setCommand(0x70, [bootloader](const QByteArray&) {
        return Reply{Ok, bootloader->bootloaderInfo(), false};
    });
    setCommand(0x73, [bootloader](const QByteArray&) {
        bootloader->prepareInfoRead();
        return Reply();
    });
    setCommand(0x64, [bootloader](const QByteArray&) {
        return Reply{Ok, bootloader->readSelectedPage(), false};
    });
    installCommands();
}

// The seven hardware offsets as signed bytes, then one unity gain per input, in the layout the
// stored record and measureWaveform use.
QByteArray EmulatedTestStation::factoryCalibration()
{
    QByteArray record;
    for (qint8 offset : HardwareOffsets)
        record.append(static_cast<char>(offset));
    record.append(EmulatedStationPhysics::InputCount, static_cast<char>(UnityGain));
    return record;
}

EmulatedTestStation::Reply EmulatedTestStation::status(quint8 value)
{
    return Reply{value, QByteArray(), false};
}

// Station commands are registered here so that a fault from the bench can answer for them,
// as it stands when the command comes.
void EmulatedTestStation::command(quint8 opcode, const std::function<Reply(const QByteArray&)>& run)
{
    // The fault status is looked up when the command runs, not when it is registered, so setFaults
    // takes effect at the next command; with a non-zero status the handler is not run at all.
    setCommand(opcode, [this, opcode, run](const QByteArray& payload) {
        const int fault = stationConfig().faultStatus(opcode);
        return fault != 0 ? status(quint8(fault)) : run(payload);
    });
}

EmulatedStationConfig EmulatedTestStation::stationConfig() const
{
    QMutexLocker lock(&m_mutex);
    return m_stationConfig;
}

void EmulatedTestStation::setFaults(const QJsonObject& faults)
{
    QMutexLocker lock(&m_mutex);
    // The fixture serial from construction is kept, so the wiring does not change. The 5 V switch
    // is touched only when the unplugged flag itself changes, so an operator's
    // setExternal5VConnected survives updates that leave that flag alone.
    const EmulatedStationConfig changed =
        EmulatedStationConfig::fromJson(m_stationConfig.fixtureSerial, faults);
    if (changed.external5VUnplugged != m_stationConfig.external5VUnplugged)
        m_switches.external5VConnected = !changed.external5VUnplugged;
    m_stationConfig = changed;
}

void EmulatedTestStation::installSwitch(quint8 opcode,
                                        const std::function<void(EmulatedStationPhysics::Switches&)>& change)
{
    command(opcode, [this, change](const QByteArray& payload) {
        // Any payload makes a switch command malformed.
        if (!payload.isEmpty())
            return status(Malformed);
        {
            QMutexLocker lock(&m_mutex);
            change(m_switches);
        }
        // Called only for its side effect of pushing the new supply and short to the device in the
        // fixture; the snapshot is discarded.
        physics();
        return Reply();
    });
}

void EmulatedTestStation::installCommands()
{
    using Switches = EmulatedStationPhysics::Switches;
    command(MeasureWaveform, [this](const QByteArray& p) { return measureWaveform(p); });
    command(MeasureFrequency, [this](const QByteArray& p) { return measureFrequency(p); });
    command(MeasureRipple, [this](const QByteArray& p) { return measureRipple(p); });
    command(UpdateSupply, [this](const QByteArray& p) { return updateSupply(p); });
    command(WriteCalibration, [this](const QByteArray& p) { return writeCalibration(p); });
    command(SetLoad, [this](const QByteArray& p) { return setLoad(p); });
    command(ReadSystem, [this](const QByteArray& p) { return systemRecord(p); });
    command(TakeRawAverages, [this](const QByteArray& p) { return takeRawAverages(p); });
    command(ReadCalibration, [this](const QByteArray& p) {
        return p.isEmpty() ? Reply{Ok, calibrationRecord(), false} : status(Malformed);
    });
    // Also malformed when 0x2C has never run, since the stored averages are then empty.
    command(ReadRawAverages, [this](const QByteArray& p) {
        QMutexLocker lock(&m_mutex);
        return p.isEmpty() && !m_rawAverages.isEmpty() ? Reply{Ok, m_rawAverages, false} : status(Malformed);
    });
    installSwitch(Ch2ResistorOn, [](Switches& s) { s.ch2Resistor = true; });
    installSwitch(Ch2ResistorOff, [](Switches& s) { s.ch2Resistor = false; });
    installSwitch(Ch2DividerOn, [](Switches& s) { s.ch2Divider = true; });
    installSwitch(Ch2DividerOff, [](Switches& s) { s.ch2Divider = false; });
    installSwitch(SupplyOn, [](Switches& s) { s.supplyOn = true; });
    installSwitch(SupplyOff, [](Switches& s) { s.supplyOn = false; });
    installSwitch(LoadOff, [](Switches& s) { s.loadOhms = 0; });
}

void EmulatedTestStation::attach(const USBVirtualPort& port)
{
    // The port is kept here as well, because received() hands it to the stream sender.
    EmulatedPacketPeer::attach(port);
    QMutexLocker lock(&m_mutex);
    m_port = port;
}

void EmulatedTestStation::received(const QByteArray& hostBytes)
{
    // The parked stream is taken only after the base class has handled the bytes, so its packet is
    // queued behind the command's answer.
    EmulatedPacketPeer::received(hostBytes);
    QByteArray next;
    double seconds = 0;
    USBVirtualPort port;
    {
        QMutexLocker lock(&m_mutex);
        // Swapping empties the parked stream, so each measurement is scheduled once.
        next.swap(m_nextStream);
        seconds = m_nextStreamSeconds;
        port = m_port;
    }
    // Scheduled outside the lock; schedule replaces any packet the sender still had due.
    if (!next.isEmpty())
        m_sender.schedule(port, next, seconds);
}

// A measurement counts as running both while its packet is parked waiting for received() and while
// the sender's deadline lies ahead; either makes a new measurement answer Busy.
bool EmulatedTestStation::isStreaming() const
{
    {
        QMutexLocker lock(&m_mutex);
        if (!m_nextStream.isEmpty())
            return true;
    }
    return m_sender.isPending();
}

void EmulatedTestStation::configured(const USBFtdiConfigCall& call)
{
    EmulatedPacketPeer::configured(call);
    // A measurement still running when the host lets go is abandoned.
    if (call.kind() == USBFtdiConfigCall::Close || call.kind() == USBFtdiConfigCall::Open)
        m_sender.cancel();
}

EmulatedStationPhysics::Switches EmulatedTestStation::switches() const
{
    QMutexLocker lock(&m_mutex);
    return m_switches;
}

void EmulatedTestStation::setExternal5VConnected(bool connected)
{
    QMutexLocker lock(&m_mutex);
    m_switches.external5VConnected = connected;
}

QByteArray EmulatedTestStation::calibrationRecord() const
{
    QMutexLocker lock(&m_mutex);
    return m_calibration;
}

// Each call builds a new snapshot with a fresh random seed, so two calls can differ in noise. With
// no device in the fixture the Dut stays default-constructed and no device is powered.
EmulatedStationPhysics EmulatedTestStation::physics()
{
    EmulatedStationPhysics::Dut dut;
    const EmulatedStationPhysics::Switches switches = this->switches();
    const std::shared_ptr<EmulatedVYRDevice> device = m_fixture.device();
    if (device) {
        // Powering happens on every snapshot, so the device always sees the switches of the
        // moment.
        powerDevice(*device, switches);
        EmulatedVYRTestMode& testMode = device->firmware().testMode();
        dut.present = true;
        dut.testMode = testMode.isActive();
        dut.output = testMode.output();
        dut.deviations = EmulatedDutDeviations::fromJson(device->firmware().deviations());
        dut.twoOutputs = device->config().productNumber == 51;
    }
    return EmulatedStationPhysics(dut, switches, QRandomGenerator::global()->generate());
}

void EmulatedTestStation::powerDevice(EmulatedVYRDevice& device,
                                      const EmulatedStationPhysics::Switches& switches) const
{
    EmulatedVYRTestMode& testMode = device.firmware().testMode();
    testMode.setOutputShorted(switches.ch2Resistor);
    testMode.setSupply(switches.supplyOn, switches.supplyMillivolts);
    const EmulatedDutDeviations deviations = EmulatedDutDeviations::fromJson(device.firmware().deviations());
    testMode.setShortedCurrent(EmulatedStationPhysics::reportedShortedCurrentMa(deviations));
}

EmulatedTestStation::Reply EmulatedTestStation::stream(const QByteArray& packetPayload,
                                                       double measurementSeconds)
{
    // With stallStream set, the command is still answered, but nothing new is parked, so the host
    // never receives that measurement's data.
    if (!stationConfig().stallStream) {
        QMutexLocker lock(&m_mutex);
        m_nextStream = packet(StreamPacketType, 0, Ok, packetPayload);
        // E.g. a 1 s waveform becomes due 1.005 s of device time after the next received().
        m_nextStreamSeconds = measurementSeconds + ProcessingSeconds;
    }
    return Reply();
}

// Turns physical values back into ADC counts: value divided by the input's count value, plus its
// hardware offset. E.g. 0.5 V on input 0 gives 0.5 / 0.00104 ≈ 480.77, plus 2, rounded to 483; a
// negative count value flips the sign.
QByteArray EmulatedTestStation::rawSamples(int input, const QVector<double>& values) const
{
    QByteArray bytes(2 * values.size(), '\0');
    for (int i = 0; i < values.size(); ++i)
        qToLittleEndian<qint16>(clamp16(values.at(i) / CountValues[input] + HardwareOffsets[input]),
                                bytes.data() + 2 * i);
    return bytes;
}

EmulatedTestStation::Reply EmulatedTestStation::measureWaveform(const QByteArray& payload)
{
    if (payload.size() != 2)
        return status(Malformed);
    const int input = static_cast<quint8>(payload.at(0));
    const int rate = static_cast<quint8>(payload.at(1));
    // The input must be below InputCount and the rate 0 to 4. Busy is checked only after
    // validation, so a malformed request is reported as such even while a measurement is running.
    if (input >= EmulatedStationPhysics::InputCount || rate > 4)
        return status(Malformed);
    if (isStreaming())
        return status(Busy);
    const double samplePeriod = SamplePeriods[rate];
    const QVector<double> values = physics().waveform(input, samplePeriod, SampleCount);
    const QByteArray calibration = calibrationRecord();
    // 2 + 1 + 1 + 2000 = 2004 bytes: the echoed type and rate, the gain byte, the offset byte,
    // then the samples.
    QByteArray data = payload;
    data.append(calibration.at(EmulatedStationPhysics::InputCount + input));
    data.append(calibration.at(input));
    data.append(rawSamples(input, values));
    return stream(data, SampleCount * samplePeriod);
}

EmulatedTestStation::Reply EmulatedTestStation::measureFrequency(const QByteArray& payload)
{
    if (payload.size() != 2)
        return status(Malformed);
    const int input = static_cast<quint8>(payload.at(0));
    int range = static_cast<quint8>(payload.at(1));
    // This is checked before the range, so an input that is not a channel signal answers 50 even
    // when its range is also out of bounds.
    if (input > EmulatedStationPhysics::CH2Current)
        return status(NotAPeriodSignal);
    if (range > CoarsestRange)
        return status(Malformed);
    if (isStreaming())
        return status(Busy);
    // If any period overflows 16 bits at the asked range, the whole packet switches to range 4,
    // and the range byte tells the host which tick applies. E.g. a 3 ms period at range 0 is 96000
    // ticks, over 65535.
    const QVector<double> periods = physics().periods(input, PeriodCount);
    for (double period : periods) {
        if (std::round(period / Ticks[range]) > 0xFFFF)
            range = CoarsestRange;
    }
    QByteArray data;
    data.append(payload.at(0));
    data.append(static_cast<char>(range));
    // Missing periods are padded with zero counts, so the packet is always 2 + 200 = 202 bytes.
    for (int i = 0; i < PeriodCount; ++i) {
        // The counter has 16 bits: a longer period wraps around.
        const qint64 count = i < periods.size() ? std::llround(periods.at(i) / Ticks[range]) : 0;
        data.append(le16(int(count & 0xFFFF)));
    }
    // The device time is the sum of the periods plus the first one again, e.g. 100 periods of 1 ms
    // take 101 ms; with no periods it is the 0.1 s listening time.
    const double seconds = periods.isEmpty() ? NoSignalSeconds : sum(periods) + periods.first();
    return stream(data, seconds);
}

EmulatedTestStation::Reply EmulatedTestStation::measureRipple(const QByteArray& payload)
{
    if (!payload.isEmpty())
        return status(Malformed);
    if (isStreaming())
        return status(Busy);
    const QVector<double> periods = physics().ripplePeriods(PeriodCount);
    QByteArray data;
    for (int i = 0; i < PeriodCount; ++i) {
        // Each period in counts of the 32 MHz clock, e.g. 10 µs gives 320. Missing periods pad
        // with zero, and counts wrap at 16 bits.
        const qint64 count = i < periods.size() ? std::llround(periods.at(i) * RippleClockHz) : 0;
        data.append(le16(int(count & 0xFFFF)));
    }
    // The device time is just the sum of the ripple periods, with no extra period as for 0x21.
    return stream(data, periods.isEmpty() ? NoSignalSeconds : sum(periods));
}

EmulatedTestStation::Reply EmulatedTestStation::updateSupply(const QByteArray& payload)
{
    if (payload.size() != 2)
        return status(Malformed);
    // Read as an unsigned little-endian value, so 0 to 6000 is accepted and anything above is
    // malformed.
    const int millivolts = qFromLittleEndian<quint16>(payload.constData());
    if (millivolts > MaximumSupplyMillivolts)
        return status(Malformed);
    {
        QMutexLocker lock(&m_mutex);
        m_switches.supplyMillivolts = millivolts;
    }
    // Pushes the new voltage to the device in the fixture; the snapshot is discarded.
    physics();
    return Reply();
}

EmulatedTestStation::Reply EmulatedTestStation::writeCalibration(const QByteArray& payload)
{
    if (payload.size() != CalibrationSize)
        return status(Malformed);
    // The record is kept in memory even when saving fails, which only logs a warning. QSaveFile
    // replaces the file only on a successful commit, so a failed write leaves the previous file
    // intact.
    QMutexLocker lock(&m_mutex);
    m_calibration = payload;
    if (!m_calibrationFile.isEmpty()) {
        QSaveFile file(m_calibrationFile);
        if (!file.open(QIODevice::WriteOnly) || file.write(payload) != payload.size() || !file.commit())
            qWarning("Cannot write %s", qPrintable(m_calibrationFile));
    }
    return Reply();
}

EmulatedTestStation::Reply EmulatedTestStation::setLoad(const QByteArray& payload)
{
    if (payload.size() != 1)
        return status(Malformed);
    QMutexLocker lock(&m_mutex);
    // Ohms as one unsigned byte, 0 to 255; 0 is the same state LoadOff sets.
    m_switches.loadOhms = static_cast<quint8>(payload.at(0));
    return Reply();
}

EmulatedTestStation::Reply EmulatedTestStation::systemRecord(const QByteArray& payload)
{
    if (!payload.isEmpty())
        return status(Malformed);
    EmulatedStationPhysics now = physics();
    QByteArray record;
    // Volts are sent as millivolts clamped to i16, e.g. 5.02 V becomes 5020; supply current is
    // sent in mA as it stands.
    record.append(le16(clamp16(now.supplyVoltage() * 1000)));
    record.append(le16(clamp16(now.supplyCurrentMa())));
    record.append(le16(clamp16(now.external5V() * 1000)));
    // The supply-on flag comes from a second switches() read, not from the snapshot.
    record.append(static_cast<char>(switches().supplyOn ? 1 : 0));
    record.append(static_cast<char>(now.currentLimitActive() ? 1 : 0));
    return Reply{Ok, record, false};
}

EmulatedTestStation::Reply EmulatedTestStation::takeRawAverages(const QByteArray& payload)
{
    if (!payload.isEmpty())
        return status(Malformed);
    EmulatedStationPhysics now = physics();
    QVector<double> averages;
    for (int input = 0; input < EmulatedStationPhysics::InputCount; ++input)
        averages.append(now.average(input));
    QByteArray record;
    for (int input = 0; input < EmulatedStationPhysics::InputCount; ++input)
        record.append(rawSamples(input, {averages.at(input)}));
    QMutexLocker lock(&m_mutex);
    m_rawAverages = record;
    return Reply();
}

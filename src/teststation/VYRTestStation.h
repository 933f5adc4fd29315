#pragma once

#include "device/DeviceAbstractInstrument.h"
#include "device/DeviceHolder.h"
#include "device/DeviceIProtocol.h"
#include "teststation/VYRTestStationCalibration.h"
#include "teststation/VYRTestStationFrequency.h"
#include "teststation/VYRTestStationFrequencySettings.h"
#include "teststation/VYRTestStationRipple.h"
#include "teststation/VYRTestStationSupply.h"
#include "teststation/VYRTestStationWaveform.h"
#include "teststation/VYRTestStationWaveformSettings.h"

#include <QCoreApplication>
#include <QMutex>
#include <QPointer>
#include <QSemaphore>

class VYRTestStationRawAverage;
class VYRTestStationSystemMeasurements;

// The production test station: powers, loads and switches the device under test and measures
// it. Every command is one packet request, posted and waited for. Waveform, frequency and
// ripple measurements answer at once and deliver their data later as a stream packet (type 7
// or 8, no id); one stream may be pending at a time, and meanwhile every command answers
// "Busy streaming". Callers wait for the data with waitForStream and then take the latest
// record.
//
// Commands come from one thread at a time; the stream packets arrive on the protocol's I/O
// thread. Commands throw "Device is not connected" when the station is not connected and
// return every other failure.
class VYRTestStation : public DeviceAbstractInstrument, public DeviceIProtocol::IDirectPacketHandler
{
    Q_DECLARE_TR_FUNCTIONS(VYRTestStation)

public:
    // The station's product key and the firmware generation this program speaks to.
    static constexpr int ProductNumber = 67;
    static constexpr int RevisionNumber = 1;
    static constexpr int FirmwareMajor = 1;

    VYRTestStation();
    ~VYRTestStation() override;

    // Whether a serial number names a test station (product key (67, 1)), for device filters.
    static bool isStation(const QString& serialNumber);
    // Creates a station and connects it through DeviceConnector with the caller's start flag
    // (StartProtocols: the streams need the I/O thread). On success `connected` holds it; on
    // failure it is empty and the device closed again.
    static DeviceResult connectStation(const std::shared_ptr<Device>& device,
                                       DeviceConnector::StartFlag startFlag,
                                       std::shared_ptr<VYRTestStation>& connected);
    // connectStation for a DeviceHolder.
    static DeviceHolder::Connector connector(DeviceConnector::StartFlag startFlag);

    // Connects and runs the connection hook (supply set to 4.0 V and switched on, calibration
    // read); a failing hook fails the connection, which is closed again and the failure thrown.
    void connect(const std::shared_ptr<Device>& device, DeviceConnector::StartFlag startFlag) override;
    // The connection hook; connect has run it, so here it repeats nothing.
    void connectionStep() override;
    void instrumentHook() override;
    SupportedDevices supportedDevices() const override;
    // "VYR Test Station".
    QString usbDescription() const override;

    // --- commands ---
    // Use the current waveform or frequency settings.
    DeviceResult measureWaveform();
    DeviceResult measureFrequency();
    // Set the settings first, then measure.
    DeviceResult measureWaveform(const VYRTestStationWaveformSettings& settings);
    DeviceResult measureFrequency(const VYRTestStationFrequencySettings& settings);
    DeviceResult measureRipple();
    // Sends the current supply voltage.
    DeviceResult updateSupply();
    // Sets the supply voltage, then sends it.
    DeviceResult updateSupply(double volts);
    DeviceResult writeCalibration(const VYRTestStationCalibration& calibration);
    // The dynamic load in ohms (0 to 255).
    DeviceResult setLoad(int ohms);
    DeviceResult loadOff();
    DeviceResult ch2ResistorOn();
    DeviceResult ch2ResistorOff();
    DeviceResult ch2DividerOn();
    DeviceResult ch2DividerOff();
    DeviceResult supplyOn();
    DeviceResult supplyOff();
    DeviceResult readSystemMeasurements(VYRTestStationSystemMeasurements& measurements);
    DeviceResult readCalibration(VYRTestStationCalibration& calibration);
    DeviceResult measureRawAverages(VYRTestStationRawAverage& averages);

    // Waits until no stream is pending, at most timeoutMs; at once when none is.
    // "Waveform measurement timeout" otherwise, for every kind of stream.
    DeviceResult waitForStream(int timeoutMs);
    // Whether a stream measurement is under way.
    bool isStreaming() const;

    // --- records (copies of the latest received) ---
    VYRTestStationWaveform waveform() const;
    VYRTestStationFrequency frequency() const;
    VYRTestStationRipple ripple() const;
    // As read at connection.
    VYRTestStationCalibration calibration() const;

    // --- settings (the manual tab binds its widgets to them; used by the commanding thread) ---
    VYRTestStationWaveformSettings& waveformSettings() { return m_waveformSettings; }
    VYRTestStationFrequencySettings& frequencySettings() { return m_frequencySettings; }
    VYRTestStationSupply& supply() { return m_supply; }
    void setWaveformSettings(const VYRTestStationWaveformSettings& settings);
    void setFrequencySettings(const VYRTestStationFrequencySettings& settings);
    void setSupply(const VYRTestStationSupply& supply);

    // Receives a DevicePacketErrorEvent when the link's reader fails.
    void setErrorReceiver(QObject* receiver);

    static DeviceResult notConnected();
    static DeviceResult busyStreaming();
    static DeviceResult streamTimeout();

    // --- IDirectPacketHandler (I/O thread) ---
    void requestCompleted(const DeviceIProtocol::QueueEntry& entry, const DeviceResult& result) override;
    void communicationError(const DeviceResult& result, const DeviceEventTarget& errorReceiver) override;
    void handlePacket(int id, const QByteArray& payload) override;
    bool wantsPacket(int id) override;

private:
    // Runs one command; reply receives the answer bytes of commands that have them.
    DeviceResult command(qint32 code, const QByteArray& payload = QByteArray(), QByteArray* reply = nullptr);
    DeviceResult send(qint32 code, const QByteArray& payload, QByteArray* reply);
    DeviceResult runConnectionHook();
    bool takeStreamPermit();
    // Gives the permit back once per taken permit, whichever side comes first.
    void giveStreamPermitBack();

    QSemaphore m_streamSemaphore{1};
    mutable QMutex m_mutex;
    bool m_streamPending = false;
    bool m_hookDone = false;
    VYRTestStationWaveformSettings m_waveformSettings;
    VYRTestStationFrequencySettings m_frequencySettings;
    VYRTestStationSupply m_supply;
    VYRTestStationWaveform m_waveform;
    VYRTestStationFrequency m_frequency;
    VYRTestStationRipple m_ripple;
    VYRTestStationCalibration m_calibration;
};

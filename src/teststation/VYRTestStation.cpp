/*
 * Drives the test station over its packet protocol. Each command posts one request on the driver
 * and waits for the driver to go idle, then reads the request's result. A single-permit semaphore
 * marks a pending stream measurement: a stream command takes the permit, and the permit comes back
 * either when a failed command returns or when the I/O thread's handlePacket has stored the record
 * that arrived. waitForStream waits for the permit without keeping it, so a caller measures,
 * waits, then reads the copy through waveform(), ripple() or frequency(). The connection hook
 * powers the station and reads its calibration during connect.
 */
#include "teststation/VYRTestStation.h"

#include "device/DeviceConnector.h"
#include "device/DevicePacketErrorEvent.h"
#include "device/DeviceSerialNumber.h"
#include "device/Idler.h"
#include "teststation/VYRTestStationCommRequest.h"
#include "teststation/VYRTestStationRawAverage.h"
#include "teststation/VYRTestStationSystemMeasurements.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QMutexLocker>
#include <QtEndian>

namespace {
using Request = VYRTestStationCommRequest;

// Stream packets of types 7 and 8 carry no id; requests are numbered from 101 on.
const int StreamPacketId = 0;
// A stream wait blocks in slices this long, so that sped-up test clocks end it in time.
const int WaitSliceMs = 10;

// Builds the two-byte payload of the measure commands, first value then second, one byte each.
QByteArray twoBytes(int first, int second)
{
    QByteArray bytes(2, '\0');
    bytes[0] = static_cast<char>(first);
    bytes[1] = static_cast<char>(second);
    return bytes;
}
} // namespace

VYRTestStation::VYRTestStation()
{
    // Stream packets come straight to handlePacket and wantsPacket from here on; the destructor
    // detaches this again.
    protocol()->setDirectPacketHandler(this);
}

VYRTestStation::~VYRTestStation()
{
    // The I/O thread calls back into this object: it must end first.
    if (isConnected())
        disconnect();
    // The protocol is stopped before the handler is cleared, so that the I/O thread can no longer
    // call into an object being destroyed.
    protocol()->stop();
    protocol()->setDirectPacketHandler(nullptr);
}

bool VYRTestStation::isStation(const QString& serialNumber)
{
    // Matches only the (ProductNumber, RevisionNumber) key, that is (67, 1); the firmware is not
    // looked at.
    return DeviceSerialNumber(serialNumber).productKey() == qMakePair(ProductNumber, RevisionNumber);
}

DeviceResult VYRTestStation::connectStation(const std::shared_ptr<Device>& device,
                                            DeviceConnector::StartFlag startFlag,
                                            std::shared_ptr<VYRTestStation>& connected)
{
    // Cleared first, so that `connected` is empty on every failure, including one thrown by the
    // connection hook inside DeviceConnector::connect.
    connected.reset();
    auto station = std::make_shared<VYRTestStation>();
    const DeviceResult result = DeviceConnector::connect(*station, device, startFlag);
    if (result.isOk())
        connected = station;
    return result;
}

DeviceHolder::Connector VYRTestStation::connector(DeviceConnector::StartFlag startFlag)
{
    // startFlag is captured by value, and the lambda hands the station out as the holder's generic
    // instrument pointer.
    return [startFlag](const std::shared_ptr<Device>& device,
                       std::shared_ptr<DeviceAbstractInstrument>& connected) {
        std::shared_ptr<VYRTestStation> pStation;
        const DeviceResult result = connectStation(device, startFlag, pStation);
        connected = pStation;
        return result;
    };
}

DeviceResult VYRTestStation::notConnected()
{
    return DeviceResult(tr("Device is not connected"));
}

DeviceResult VYRTestStation::busyStreaming()
{
    return DeviceResult(tr("Busy streaming"));
}

DeviceResult VYRTestStation::streamTimeout()
{
    return DeviceResult(tr("Waveform measurement timeout"));
}

void VYRTestStation::connect(const std::shared_ptr<Device>& device, DeviceConnector::StartFlag startFlag)
{
    DeviceAbstractInstrument::connect(device, startFlag);
    {
        // A stream that was pending on an earlier connection will never come.
        QMutexLocker lock(&m_mutex);
        // A reconnect runs the hook again. A permit held for a stream of the old link is returned,
        // or every later command would answer "Busy streaming".
        m_hookDone = false;
        if (m_streamPending) {
            m_streamPending = false;
            m_streamSemaphore.release();
        }
    }
    const DeviceResult hook = runConnectionHook();
    if (!hook.isOk()) {
        disconnect();
        // The hook's own result is thrown as the connection failure, after the link has been
        // closed.
        throw hook;
    }
}

void VYRTestStation::connectionStep()
{
    bool done = false;
    {
        QMutexLocker lock(&m_mutex);
        done = m_hookDone;
    }
    // Runs only when connect has not already run the hook on this link.
    if (!done && isConnected())
        runConnectionHook();
}

DeviceResult VYRTestStation::runConnectionHook()
{
    // Each step runs only if the one before succeeded: the 4.0 V setting is sent, then the supply
    // is switched on, then the calibration is read.
    m_supply.setValue(VYRTestStationSupply::Voltage, 4.0);
    DeviceResult result = updateSupply();
    if (result.isOk())
        result = supplyOn();
    VYRTestStationCalibration calibration;
    if (result.isOk())
        result = readCalibration(calibration);
    QMutexLocker lock(&m_mutex);
    // The stored calibration keeps its earlier value when any step failed. m_hookDone becomes true
    // either way, so connectionStep does not repeat a failed hook.
    if (result.isOk())
        m_calibration = calibration;
    m_hookDone = true;
    return result;
}

void VYRTestStation::instrumentHook()
{
}

DeviceIInstrument::SupportedDevices VYRTestStation::supportedDevices() const
{
    SupportedDevices supported;
    // One product key, with firmware major 1 as its only generation.
    supported[qMakePair(ProductNumber, RevisionNumber)].insert(FirmwareMajor);
    return supported;
}

QString VYRTestStation::usbDescription() const
{
    return QStringLiteral("VYR Test Station");
}

// --- commands --------------------------------------------------------------------------------

bool VYRTestStation::takeStreamPermit()
{
    // Fails at once, without waiting, when a stream is already pending; command then answers "Busy
    // streaming".
    if (!m_streamSemaphore.tryAcquire())
        return false;
    QMutexLocker lock(&m_mutex);
    m_streamPending = true;
    return true;
}

void VYRTestStation::giveStreamPermitBack()
{
    QMutexLocker lock(&m_mutex);
    // m_streamPending makes the release happen once per permit taken. A failed command, a packet
    // and a reconnect may each try to return it, and only the first one does.
    if (!m_streamPending)
        return;
    m_streamPending = false;
    m_streamSemaphore.release();
}

bool VYRTestStation::isStreaming() const
{
    // No permit left means that a stream command was accepted and its packet has not been handled
    // yet.
    return m_streamSemaphore.available() == 0;
}

DeviceResult VYRTestStation::command(qint32 code, const QByteArray& payload, QByteArray* reply)
{
    if (!isConnected())
        throw notConnected();
    const bool stream = Request::isStreamCommand(code);
    // A stream command needs the single permit. Any other command is refused only while a stream
    // is pending.
    if (stream ? !takeStreamPermit() : isStreaming())
        return busyStreaming();
    const DeviceResult result = send(code, payload, reply);
    // No packet follows a stream command that failed, so its permit comes back here.
    if (stream && !result.isOk())
        giveStreamPermitBack();
    return result;
}

DeviceResult VYRTestStation::send(qint32 code, const QByteArray& payload, QByteArray* reply)
{
    const auto request = std::make_shared<Request>(code, payload);
    // With no completion callback, the request is read back here after the driver is idle.
    const DeviceResult posted = driver().post(request, nullptr);
    if (!posted.isOk())
        return posted;
    // Blocks the commanding thread until the I/O side has worked through the queue, this request
    // included.
    driver().waitUntilIdle();
    // The link ended before the request ran.
    if (!request->isFinished())
        return notConnected();
    const DeviceResult result = request->result();
    // The reply is copied only on success, so a failed command leaves the caller's buffer as it
    // was.
    if (result.isOk() && reply)
        *reply = request->receivedData();
    return result;
}

DeviceResult VYRTestStation::measureWaveform()
{
    return command(Request::MeasureWaveform,
                   twoBytes(m_waveformSettings.measurementType(), m_waveformSettings.sampleRate()));
}

DeviceResult VYRTestStation::measureFrequency()
{
    return command(Request::MeasureFrequency,
                   twoBytes(m_frequencySettings.measurementType(), m_frequencySettings.range()));
}

DeviceResult VYRTestStation::measureWaveform(const VYRTestStationWaveformSettings& settings)
{
    setWaveformSettings(settings);
    return measureWaveform();
}

DeviceResult VYRTestStation::measureFrequency(const VYRTestStationFrequencySettings& settings)
{
    setFrequencySettings(settings);
    return measureFrequency();
}

DeviceResult VYRTestStation::measureRipple()
{
    return command(Request::MeasureRipple);
}

DeviceResult VYRTestStation::updateSupply()
{
    QByteArray payload(2, '\0');
    // Sent as a 16-bit little-endian count of millivolts. If millivolts() gives 4000, the payload
    // is the bytes A0 0F.
    qToLittleEndian<quint16>(m_supply.millivolts(), payload.data());
    return command(Request::UpdateSupply, payload);
}

DeviceResult VYRTestStation::updateSupply(double volts)
{
    m_supply.setValue(VYRTestStationSupply::Voltage, volts);
    return updateSupply();
}

DeviceResult VYRTestStation::writeCalibration(const VYRTestStationCalibration& calibration)
{
    return command(Request::WriteCalibration, calibration.toData());
}

DeviceResult VYRTestStation::setLoad(int ohms)
{
    // Clamped to one byte, so 300 sends 255 and -5 sends 0.
    return command(Request::SetLoad, QByteArray(1, static_cast<char>(qBound(0, ohms, 255))));
}

DeviceResult VYRTestStation::loadOff()
{
    return command(Request::LoadOff);
}

DeviceResult VYRTestStation::ch2ResistorOn()
{
    return command(Request::Ch2ResistorOn);
}

DeviceResult VYRTestStation::ch2ResistorOff()
{
    return command(Request::Ch2ResistorOff);
}

DeviceResult VYRTestStation::ch2DividerOn()
{
    return command(Request::Ch2DividerOn);
}

DeviceResult VYRTestStation::ch2DividerOff()
{
    return command(Request::Ch2DividerOff);
}

DeviceResult VYRTestStation::supplyOn()
{
    return command(Request::SupplyOn);
}

DeviceResult VYRTestStation::supplyOff()
{
    return command(Request::SupplyOff);
}

DeviceResult VYRTestStation::readSystemMeasurements(VYRTestStationSystemMeasurements& measurements)
{
    QByteArray reply;
    const DeviceResult result = command(Request::ReadSystemMeasurements, QByteArray(), &reply);
    if (result.isOk())
        measurements = VYRTestStationSystemMeasurements::fromData(reply);
    return result;
}

DeviceResult VYRTestStation::readCalibration(VYRTestStationCalibration& calibration)
{
    QByteArray reply;
    const DeviceResult result = command(Request::ReadCalibration, QByteArray(), &reply);
    if (result.isOk())
        calibration = VYRTestStationCalibration::fromData(reply);
    return result;
}

DeviceResult VYRTestStation::measureRawAverages(VYRTestStationRawAverage& averages)
{
    // Two requests: the averaging is started, then read. A failed start returns without the read.
    const DeviceResult started = command(Request::StartRawAverages);
    if (!started.isOk())
        return started;
    QByteArray reply;
    const DeviceResult result = command(Request::ReadRawAverages, QByteArray(), &reply);
    if (result.isOk())
        averages = VYRTestStationRawAverage::fromData(reply);
    return result;
}

DeviceResult VYRTestStation::waitForStream(int timeoutMs)
{
    QElapsedTimer timer;
    timer.start();
    forever
    {
        // The time left is taken before looking, so that the last look comes after the deadline:
        // a thread kept off the processor meanwhile does not refuse data that has come because
        // of its own delay.
        const qint64 left = timeoutMs - Idler::elapsedMs(timer);
        if (m_streamSemaphore.tryAcquire(1, int(qBound<qint64>(0, left, WaitSliceMs)))) {
            // Only checks that the permit is free and returns it at once, so the next stream
            // command can take it.
            m_streamSemaphore.release();
            return DeviceResult();
        }
        if (left <= 0)
            return streamTimeout();
    }
}

// --- records and settings --------------------------------------------------------------------

VYRTestStationWaveform VYRTestStation::waveform() const
{
    QMutexLocker lock(&m_mutex);
    return m_waveform;
}

VYRTestStationFrequency VYRTestStation::frequency() const
{
    QMutexLocker lock(&m_mutex);
    return m_frequency;
}

VYRTestStationRipple VYRTestStation::ripple() const
{
    QMutexLocker lock(&m_mutex);
    return m_ripple;
}

VYRTestStationCalibration VYRTestStation::calibration() const
{
    QMutexLocker lock(&m_mutex);
    return m_calibration;
}

void VYRTestStation::setWaveformSettings(const VYRTestStationWaveformSettings& settings)
{
    // Not locked: the settings belong to the commanding thread and are read there by
    // measureWaveform and measureFrequency.
    m_waveformSettings = settings;
}

void VYRTestStation::setFrequencySettings(const VYRTestStationFrequencySettings& settings)
{
    m_frequencySettings = settings;
}

void VYRTestStation::setSupply(const VYRTestStationSupply& supply)
{
    m_supply = supply;
}

void VYRTestStation::setErrorReceiver(QObject* receiver)
{
    protocol()->setErrorReceiver(receiver);
}

// --- packet handler --------------------------------------------------------------------------

void VYRTestStation::requestCompleted(const DeviceIProtocol::QueueEntry&, const DeviceResult&)
{
    // The request keeps its own result; the commanding thread reads it after waiting.
}

// Forwarded to the error receiver as packet id 0, and nothing else changes here.
void VYRTestStation::communicationError(const DeviceResult& result, const DeviceEventTarget& errorReceiver)
{
    // A pending stream keeps its permit: the wait for it times out with its message.
    errorReceiver.post(new DevicePacketErrorEvent(0, result));
}

bool VYRTestStation::wantsPacket(int id)
{
    // Only id 0 packets, the id-less stream packets, are taken by handlePacket.
    return id == StreamPacketId;
}

void VYRTestStation::handlePacket(int, const QByteArray& payload)
{
    // The kind of record is told by the payload length alone, since the stream packets carry no
    // id.
    switch (payload.size()) {
    case VYRTestStationWaveform::PacketSize: {
        const VYRTestStationWaveform waveform = VYRTestStationWaveform::fromPacket(payload);
        QMutexLocker lock(&m_mutex);
        // Parsed outside the lock, stored under it, and stored before the permit is returned. A
        // thread woken in waitForStream therefore reads the new record.
        m_waveform = waveform;
        break;
    }
    case VYRTestStationRipple::PacketSize: {
        const VYRTestStationRipple ripple = VYRTestStationRipple::fromPacket(payload);
        QMutexLocker lock(&m_mutex);
        m_ripple = ripple;
        break;
    }
    case VYRTestStationFrequency::PacketSize: {
        const VYRTestStationFrequency frequency = VYRTestStationFrequency::fromPacket(payload);
        QMutexLocker lock(&m_mutex);
        m_frequency = frequency;
        break;
    }
    default:
        // A payload of any other length returns no permit, so a pending stream stays pending until
        // its wait times out.
        return;
    }
    giveStreamPermitBack();
}

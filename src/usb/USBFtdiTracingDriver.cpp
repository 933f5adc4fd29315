/*
 * Wraps another driver and writes a timestamped trace line for its calls. Each method calls the
 * inner driver first, then records the result through traced (configuration calls with their
 * arguments and status), writeTransfer (bytes moved, as hex) or writeEnumeration (list rows).
 * Every line passes through writeLine, which takes the mutex and drops the line once finish has
 * released the output. The serial shown on each line comes from a handle-to-serial map that open
 * fills from the last listed rows and close clears.
 */
#include "usb/USBFtdiTracingDriver.h"

#include "usb/USBFtdiStatus.h"

#include <QFile>
#include <QMutexLocker>

USBFtdiTracingDriver::USBFtdiTracingDriver(std::shared_ptr<USBFtdiIDriver> pInner,
                                           std::unique_ptr<QIODevice> pOutput)
    : m_pInner(std::move(pInner))
    , m_pOutput(std::move(pOutput))
{
    // The clock starts here, so trace seconds count from construction.
    m_clock.start();
}

std::shared_ptr<USBFtdiTracingDriver> USBFtdiTracingDriver::toFile(std::shared_ptr<USBFtdiIDriver> pInner,
                                                                   const QString& path, QString* error)
{
    // A trace is a log: each line reaches the file as it happens, so a run that hangs or is
    // killed still leaves everything up to that moment.
    auto pFile = std::make_unique<QFile>(path);
    if (!pFile->open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text | QIODevice::Unbuffered)) {
        if (error)
            *error = QStringLiteral("Cannot write trace file %1: %2").arg(path, pFile->errorString());
        return nullptr;
    }
    return std::make_shared<USBFtdiTracingDriver>(std::move(pInner), std::move(pFile));
}

USBFtdiTracingDriver::~USBFtdiTracingDriver()
{
    // Closing here means a tracer dropped without finish still closes its file; a finish that
    // already ran makes this a no-op.
    finish();
}

bool USBFtdiTracingDriver::finish()
{
    QMutexLocker lock(&m_mutex);
    // A second call finds the output gone and does nothing; both paths return true.
    if (!m_pOutput)
        return true;
    m_pOutput->close();
    m_pOutput.reset();
    return true;
}

QString USBFtdiTracingDriver::serialOf(USBFtdiHandle handle) const
{
    // The caller must hold m_mutex, as writeLine does, because open and close change m_serials
    // under it. A handle missing from the map, such as the 0 used for enumeration lines, prints
    // "-", so every line keeps its leading fields.
    const QString serial = m_serials.value(handle);
    return serial.isEmpty() ? QStringLiteral("-") : serial;
}

void USBFtdiTracingDriver::writeLine(USBFtdiHandle handle, const QString& text)
{
    QMutexLocker lock(&m_mutex);
    if (!m_pOutput)
        return;
    // For example, a two-byte read 1.5 seconds after creation on a device with serial A1 gives
    // "1.500000 A1 < 0a ff".
    const QString line = QStringLiteral("%1 %2 %3\n")
                             .arg(double(m_clock.nsecsElapsed()) / 1e9, 0, 'f', 6)
                             .arg(serialOf(handle), text);
    m_pOutput->write(line.toUtf8());
}

void USBFtdiTracingDriver::writeTransfer(USBFtdiHandle handle, char direction, const char* data,
                                         quint32 count)
{
    // fromRawData does not copy the bytes, and they are only read for the hex text. A count of 0
    // gives empty hex, so the line is the bare direction character.
    const QByteArray hex = QByteArray::fromRawData(data, int(count)).toHex(' ');
    writeLine(handle, QLatin1Char(direction) +
                          (hex.isEmpty() ? QString() : QLatin1Char(' ') + QString::fromLatin1(hex)));
}

int USBFtdiTracingDriver::traced(USBFtdiHandle handle, const USBFtdiConfigCall& call, int status)
{
    // Returns the status unchanged, so wrappers can make the inner call as an argument and return
    // its result in one expression. Because the inner call runs first, the line follows it.
    writeLine(handle, QStringLiteral("%1 -> %2").arg(call.text()).arg(status));
    return status;
}

int USBFtdiTracingDriver::createDeviceInfoList(quint32& count)
{
    const int status = m_pInner->createDeviceInfoList(count);
    // Without rows nobody asks for them: the empty (or failed) list is written here.
    if (status != USBFtdiStatus::Ok || count == 0)
        writeEnumeration(QStringList{QStringLiteral("enumerate -> %1: 0 rows").arg(status)});
    return status;
}

int USBFtdiTracingDriver::getDeviceInfoList(USBFtdiDeviceInfoNode* rows, quint32& count)
{
    const int status = m_pInner->getDeviceInfoList(rows, count);
    // A failed list is written as 0 rows whatever count holds, because rows are only read on
    // success.
    QStringList lines{
        QStringLiteral("enumerate -> %1: %2 rows").arg(status).arg(status == USBFtdiStatus::Ok ? count : 0)};
    if (status == USBFtdiStatus::Ok) {
        QStringList serials;
        for (quint32 i = 0; i < count; ++i) {
            serials << rows[i].serialText();
            lines << rowText(int(i), rows[i]);
        }
        // The serials are kept in row order so open(index) can name the new handle from the row it
        // opened. A failed list leaves the previous serials in place.
        QMutexLocker lock(&m_mutex);
        m_listedSerials = serials;
    }
    writeEnumeration(lines);
    return status;
}

QString USBFtdiTracingDriver::rowText(int index, const USBFtdiDeviceInfoNode& row)
{
    // The id is padded to eight hex digits, the location is unpadded hex, and the other numbers
    // are decimal.
    return QStringLiteral("row %1: type %2 id %3 location %4 flags %5 serial \"%6\" description \"%7\"")
        .arg(index)
        .arg(row.type)
        .arg(row.id, 8, 16, QLatin1Char('0'))
        .arg(row.locationId, 0, 16)
        .arg(row.flags)
        .arg(row.serialText(), row.descriptionText());
}

void USBFtdiTracingDriver::writeEnumeration(const QStringList& lines)
{
    {
        // The inner scope releases the mutex before writeLine, which locks it again and would
        // deadlock a non-recursive QMutex. Comparing the whole line list keeps the once-a-second
        // enumeration silent until the status, a count or a row changes.
        QMutexLocker lock(&m_mutex);
        if (lines == m_lastEnumeration)
            return;
        m_lastEnumeration = lines;
    }
    for (const QString& line : lines)
        writeLine(0, line);
}

int USBFtdiTracingDriver::open(int index, USBFtdiHandle& handle)
{
    const int status = m_pInner->open(index, handle);
    if (status == USBFtdiStatus::Ok) {
        QMutexLocker lock(&m_mutex);
        QString serial = m_listedSerials.value(index);
        // The lock is dropped around getDeviceInfo so the inner driver call does not run under the
        // tracer's mutex. An index past the listed rows yields an empty serial, and the serial is
        // then asked of the device.
        lock.unlock();
        if (serial.isEmpty()) {
            USBFtdiDeviceInfoNode info;
            if (m_pInner->getDeviceInfo(handle, info) == USBFtdiStatus::Ok)
                serial = info.serialText();
        }
        lock.relock();
        // If getDeviceInfo also fails, an empty serial is stored, which serialOf prints as "-".
        m_serials.insert(handle, serial);
    }
    // The open line is written for failures too; it comes after the insert, so a successful open
    // already shows its serial.
    return traced(handle, USBFtdiConfigCall(USBFtdiConfigCall::Open, {quint32(index)}), status);
}

int USBFtdiTracingDriver::close(USBFtdiHandle handle)
{
    // The close line is written before the serial is removed, so it still carries the device's
    // serial.
    const int status = traced(handle, USBFtdiConfigCall(USBFtdiConfigCall::Close), m_pInner->close(handle));
    QMutexLocker lock(&m_mutex);
    m_serials.remove(handle);
    return status;
}

int USBFtdiTracingDriver::getDeviceInfo(USBFtdiHandle handle, USBFtdiDeviceInfoNode& info)
{
    return traced(handle, USBFtdiConfigCall(USBFtdiConfigCall::GetDeviceInfo),
                  m_pInner->getDeviceInfo(handle, info));
}

int USBFtdiTracingDriver::readProgramRecord(USBFtdiHandle handle, USBFtdiProgramRecord& record)
{
    // The version is captured before the inner call fills the record, so the line shows the
    // version the caller asked for.
    const quint32 version = record.version;
    return traced(handle, USBFtdiConfigCall(USBFtdiConfigCall::ReadProgramRecord, {version}),
                  m_pInner->readProgramRecord(handle, record));
}

int USBFtdiTracingDriver::programRecord(USBFtdiHandle handle, const USBFtdiProgramRecord& record)
{
    return traced(handle, USBFtdiConfigCall(USBFtdiConfigCall::ProgramRecord, {record.version}),
                  m_pInner->programRecord(handle, record));
}

int USBFtdiTracingDriver::readXSeriesEeprom(USBFtdiHandle handle, USBFtdiXSeriesBlock& block,
                                            USBFtdiEepromStrings& strings)
{
    return traced(handle, USBFtdiConfigCall(USBFtdiConfigCall::ReadXSeriesEeprom),
                  m_pInner->readXSeriesEeprom(handle, block, strings));
}

int USBFtdiTracingDriver::writeXSeriesEeprom(USBFtdiHandle handle, const USBFtdiXSeriesBlock& block,
                                             const USBFtdiEepromStrings& strings)
{
    return traced(handle, USBFtdiConfigCall(USBFtdiConfigCall::WriteXSeriesEeprom),
                  m_pInner->writeXSeriesEeprom(handle, block, strings));
}

int USBFtdiTracingDriver::resetDevice(USBFtdiHandle handle)
{
    return traced(handle, USBFtdiConfigCall(USBFtdiConfigCall::ResetDevice), m_pInner->resetDevice(handle));
}

int USBFtdiTracingDriver::cyclePort(USBFtdiHandle handle)
{
    return traced(handle, USBFtdiConfigCall(USBFtdiConfigCall::CyclePort), m_pInner->cyclePort(handle));
}

int USBFtdiTracingDriver::setBaudRate(USBFtdiHandle handle, quint32 baudRate)
{
    return traced(handle, USBFtdiConfigCall(USBFtdiConfigCall::SetBaudRate, {baudRate}),
                  m_pInner->setBaudRate(handle, baudRate));
}

int USBFtdiTracingDriver::setDataCharacteristics(USBFtdiHandle handle, quint8 wordLength, quint8 stopBits,
                                                 quint8 parity)
{
    return traced(
        handle, USBFtdiConfigCall(USBFtdiConfigCall::SetDataCharacteristics, {wordLength, stopBits, parity}),
        m_pInner->setDataCharacteristics(handle, wordLength, stopBits, parity));
}

int USBFtdiTracingDriver::setFlowControl(USBFtdiHandle handle, quint16 mode, quint8 xon, quint8 xoff)
{
    return traced(handle, USBFtdiConfigCall(USBFtdiConfigCall::SetFlowControl, {mode, xon, xoff}),
                  m_pInner->setFlowControl(handle, mode, xon, xoff));
}

int USBFtdiTracingDriver::setLatencyTimer(USBFtdiHandle handle, quint8 milliseconds)
{
    return traced(handle, USBFtdiConfigCall(USBFtdiConfigCall::SetLatencyTimer, {milliseconds}),
                  m_pInner->setLatencyTimer(handle, milliseconds));
}

int USBFtdiTracingDriver::setBitMode(USBFtdiHandle handle, quint8 mask, quint8 mode)
{
    return traced(handle, USBFtdiConfigCall(USBFtdiConfigCall::SetBitMode, {mask, mode}),
                  m_pInner->setBitMode(handle, mask, mode));
}

int USBFtdiTracingDriver::setUsbParameters(USBFtdiHandle handle, quint32 inTransferSize,
                                           quint32 outTransferSize)
{
    return traced(handle,
                  USBFtdiConfigCall(USBFtdiConfigCall::SetUsbParameters, {inTransferSize, outTransferSize}),
                  m_pInner->setUsbParameters(handle, inTransferSize, outTransferSize));
}

int USBFtdiTracingDriver::setTimeouts(USBFtdiHandle handle, quint32 readMs, quint32 writeMs)
{
    return traced(handle, USBFtdiConfigCall(USBFtdiConfigCall::SetTimeouts, {readMs, writeMs}),
                  m_pInner->setTimeouts(handle, readMs, writeMs));
}

int USBFtdiTracingDriver::purge(USBFtdiHandle handle, quint32 mask)
{
    return traced(handle, USBFtdiConfigCall(USBFtdiConfigCall::Purge, {mask}), m_pInner->purge(handle, mask));
}

int USBFtdiTracingDriver::getQueueStatus(USBFtdiHandle handle, quint32& rxBytes)
{
    return m_pInner->getQueueStatus(handle, rxBytes);
}

int USBFtdiTracingDriver::getStatus(USBFtdiHandle handle, quint32& rxBytes, quint32& txBytes, quint32& events)
{
    return m_pInner->getStatus(handle, rxBytes, txBytes, events);
}

int USBFtdiTracingDriver::read(USBFtdiHandle handle, char* buffer, quint32 count, quint32& bytesRead)
{
    const int status = m_pInner->read(handle, buffer, count, bytesRead);
    // A successful read writes only its bytes, and a zero-byte success becomes the bare "<" line.
    // Only a failing read writes the call with the requested count and its status.
    if (status == USBFtdiStatus::Ok)
        writeTransfer(handle, '<', buffer, bytesRead);
    else
        traced(handle, USBFtdiConfigCall(USBFtdiConfigCall::Read, {count}), status);
    return status;
}

int USBFtdiTracingDriver::write(USBFtdiHandle handle, const char* buffer, quint32 count,
                                quint32& bytesWritten)
{
    const int status = m_pInner->write(handle, buffer, count, bytesWritten);
    // The bytes shown are bytesWritten, not count, so a short write shows fewer bytes than were
    // offered.
    if (status == USBFtdiStatus::Ok)
        writeTransfer(handle, '>', buffer, bytesWritten);
    else
        traced(handle, USBFtdiConfigCall(USBFtdiConfigCall::Write, {count}), status);
    return status;
}

int USBFtdiTracingDriver::waitForData(USBFtdiHandle handle, quint32 timeoutMs)
{
    return m_pInner->waitForData(handle, timeoutMs);
}

int USBFtdiTracingDriver::interruptWait(USBFtdiHandle handle)
{
    return m_pInner->interruptWait(handle);
}

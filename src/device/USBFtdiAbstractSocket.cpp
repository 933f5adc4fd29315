/*
 * Implements the driver-backed socket operations shared by concrete sockets. These cover opening
 * an interface by list index, finding it again by serial number when the bus changed, reading and
 * writing with short transfers turned into time-out errors, and queue, purge and time-out control.
 * The handle is the socket's state: 0 means closed. Most operations go through requireOpen or
 * check, so driver failures surface as thrown DeviceResult values. openHandle must succeed before
 * reads, writes or queue calls; close or resetAndClose returns the socket to closed.
 */
#include "device/USBFtdiAbstractSocket.h"

#include "usb/USBFtdiChipType.h"
#include "usb/USBFtdiStatus.h"

#include <limits>
#include <vector>

namespace {
// More rows than any bus holds: a bogus count from the driver must not exhaust memory.
constexpr quint32 MaxListedRows = 1024;
} // namespace

USBFtdiAbstractSocket::USBFtdiAbstractSocket(std::shared_ptr<USBFtdiIDriver> pDriver, int listIndex)
    : m_pDriver(std::move(pDriver))
    , m_listIndex(listIndex)
{
}

// The atomic handle is loaded explicitly because atomics cannot be copy-constructed; both objects
// then hold the same handle value.
USBFtdiAbstractSocket::USBFtdiAbstractSocket(const USBFtdiAbstractSocket& other)
    : DeviceISocket(other)
    , m_pDriver(other.m_pDriver)
    , m_listIndex(other.m_listIndex)
    , m_handle(other.m_handle.load())
    , m_threadPriority(other.m_threadPriority)
    , m_listedSerial(other.m_listedSerial)
{
}

void USBFtdiAbstractSocket::waitForData(int timeoutMs)
{
    // The handle is read once, so a concurrent close cannot change it between the test and the
    // driver call. While closed, the base class's wait is used.
    const USBFtdiHandle handle = m_handle;
    if (handle == 0)
        DeviceISocket::waitForData(timeoutMs);
    else
        m_pDriver->waitForData(handle, quint32(qMax(0, timeoutMs)));
}

void USBFtdiAbstractSocket::interruptWait()
{
    const USBFtdiHandle handle = m_handle;
    // Does nothing while closed, since no driver wait can be running on a zero handle.
    if (handle != 0)
        m_pDriver->interruptWait(handle);
}

QString USBFtdiAbstractSocket::alreadyOpenText()
{
    return QStringLiteral("Device already open");
}

QString USBFtdiAbstractSocket::unknownSerialText()
{
    return QStringLiteral("Unknown USB serial number");
}

QString USBFtdiAbstractSocket::notOpenText()
{
    return QStringLiteral("Device not open");
}

QString USBFtdiAbstractSocket::timedOutText()
{
    return QStringLiteral("Communication timed out");
}

QString USBFtdiAbstractSocket::unsupportedText()
{
    return QStringLiteral("Operation not supported by this socket");
}

DeviceResult USBFtdiAbstractSocket::close()
{
    closeHandle();
    return DeviceResult();
}

int USBFtdiAbstractSocket::resetAndClose()
{
    if (!isOpen())
        return USBFtdiStatus::Ok;
    // Reset and close both run even when the reset fails. The reset status is reported first, and
    // the handle is cleared whatever the outcome.
    const int resetStatus = m_pDriver->resetDevice(m_handle);
    const int closeStatus = m_pDriver->close(m_handle);
    m_handle = 0;
    return resetStatus != USBFtdiStatus::Ok ? resetStatus : closeStatus;
}

void USBFtdiAbstractSocket::setThreadPriority(int priority)
{
    m_threadPriority = priority;
}

int USBFtdiAbstractSocket::threadPriority() const
{
    return m_threadPriority;
}

int USBFtdiAbstractSocket::listIndex() const
{
    return m_listIndex;
}

bool USBFtdiAbstractSocket::isOpen() const
{
    return m_handle != 0;
}

DeviceQueueStatus USBFtdiAbstractSocket::queueStatus()
{
    DeviceQueueStatus status;
    if (!isOpen())
        return status; // severity 1: the counts mean nothing
    quint32 rx = 0;
    quint32 tx = 0;
    quint32 events = 0;
    const int driverStatus = m_pDriver->getStatus(m_handle, rx, tx, events);
    if (driverStatus != USBFtdiStatus::Ok) {
        status.severity = DeviceResult::Error;
        status.message = USBFtdiStatus::text(driverStatus);
        return status;
    }
    status.severity = DeviceResult::Success;
    status.bytesToRead = int(rx);
    status.bytesToWrite = int(tx);
    return status;
}

int USBFtdiAbstractSocket::purge()
{
    return m_pDriver->purge(m_handle, USBFtdiIDriver::PurgeReceive | USBFtdiIDriver::PurgeTransmit);
}

void USBFtdiAbstractSocket::writeByte(quint8 byte)
{
    write(QByteArray(1, char(byte)));
}

void USBFtdiAbstractSocket::write(const QByteArray& data)
{
    requireOpen();
    quint32 written = 0;
    check(m_pDriver->write(m_handle, data.constData(), quint32(data.size()), written));
    // A short write with an ok driver status is thrown as a time-out, so callers never get a
    // partial write back as success.
    if (written < quint32(data.size()))
        throw DeviceResult(timedOutText());
}

int USBFtdiAbstractSocket::setTimeouts()
{
    return setTimeouts(standardTimeoutMs(), standardTimeoutMs());
}

int USBFtdiAbstractSocket::setTimeouts(int readTimeoutMs, int writeTimeoutMs)
{
    // Negative time-outs are clamped to 0 before the unsigned conversion, so -1 becomes 0 instead
    // of a huge value.
    return m_pDriver->setTimeouts(m_handle, quint32(qMax(0, readTimeoutMs)),
                                  quint32(qMax(0, writeTimeoutMs)));
}

QString USBFtdiAbstractSocket::goneText(const QString& serial)
{
    return QStringLiteral("Device %1 is no longer attached.").arg(serial);
}

quint32 USBFtdiAbstractSocket::openHandle()
{
    USBFtdiDeviceInfoNode info;
    int status = USBFtdiStatus::Ok;
    // A list built since (by anyone) may have moved the interface: another chip is not even
    // opened when the list says so.
    const bool moved =
        !m_listedSerial.isEmpty() && findListedIndex(*m_pDriver, m_listedSerial, false) != m_listIndex;
    if (!moved && openListedIndex(info, status))
        return info.type;
    // With no listed serial there is nothing to search for. openListedIndex only fails here when
    // the driver open failed, so that status is thrown.
    if (m_listedSerial.isEmpty())
        check(status);
    // The bus changed since the list was made: find the interface again by its serial number.
    const int index = findListedIndex(*m_pDriver, m_listedSerial, true);
    // An interface another program has open is listed without its details: where the device
    // was, such a row means it is still there, held elsewhere, rather than gone.
    if (index < 0 && isRowUnreadable(*m_pDriver, m_listIndex))
        check(USBFtdiStatus::DeviceNotOpened);
    if (index < 0)
        throw DeviceResult(goneText(m_listedSerial));
    // The new index is kept, so later opens and the moved test start from it.
    m_listIndex = index;
    if (openListedIndex(info, status))
        return info.type;
    // A failed open throws its driver status. One that reached a different serial leaves the
    // status ok and ends in the gone error.
    check(status);
    throw DeviceResult(goneText(m_listedSerial));
}

bool USBFtdiAbstractSocket::openListedIndex(USBFtdiDeviceInfoNode& info, int& status)
{
    USBFtdiHandle handle = 0;
    status = m_pDriver->open(m_listIndex, handle);
    if (status != USBFtdiStatus::Ok)
        return false;
    m_handle = handle;
    check(m_pDriver->getDeviceInfo(m_handle, info));
    // With a listed serial, an interface whose serial differs is closed again and reported as
    // false, with the status still ok.
    if (m_listedSerial.isEmpty() || info.serialText() == m_listedSerial)
        return true;
    closeHandle();
    return false;
}

int USBFtdiAbstractSocket::findListedIndex(USBFtdiIDriver& driver, const QString& serial, bool enumerate)
{
    quint32 count = MaxListedRows;
    // With enumerate false, the driver's last built list is read as is. Rows with id 0, listed
    // without details, never match.
    if (enumerate && (driver.createDeviceInfoList(count) != USBFtdiStatus::Ok || count == 0))
        return -1;
    std::vector<USBFtdiDeviceInfoNode> rows(qMin<quint32>(count, MaxListedRows));
    count = quint32(rows.size());
    if (driver.getDeviceInfoList(rows.data(), count) != USBFtdiStatus::Ok)
        return -1;
    for (quint32 i = 0; i < qMin<quint32>(count, quint32(rows.size())); ++i) {
        if (rows[i].id != 0 && rows[i].serialText() == serial)
            return int(i);
    }
    return -1;
}

bool USBFtdiAbstractSocket::isRowUnreadable(USBFtdiIDriver& driver, int index)
{
    quint32 count = MaxListedRows;
    std::vector<USBFtdiDeviceInfoNode> rows(count);
    // Reads the list as last built, without enumerating. A negative index, a driver failure or an
    // index past the returned count all give false.
    if (index < 0 || driver.getDeviceInfoList(rows.data(), count) != USBFtdiStatus::Ok)
        return false;
    return quint32(index) < qMin<quint32>(count, quint32(rows.size())) && rows[size_t(index)].id == 0;
}

DeviceSerialNumber USBFtdiAbstractSocket::readEepromSerial(quint32 chipType)
{
    QString serial;
    if (chipType == USBFtdiChipType::XSeries) {
        USBFtdiXSeriesBlock block;
        USBFtdiEepromStrings strings;
        check(m_pDriver->readXSeriesEeprom(m_handle, block, strings));
        serial = strings.serialText();
    } else if (const quint32 version = USBFtdiChipType::programRecordVersion(chipType)) {
        USBFtdiProgramRecord record = USBFtdiProgramRecord::forVersion(version);
        check(m_pDriver->readProgramRecord(m_handle, record));
        serial = record.strings.serialText();
    }
    const DeviceSerialNumber parsed(serial);
    if (!parsed.isValid())
        throw DeviceResult(unknownSerialText());
    return parsed;
}

void USBFtdiAbstractSocket::closeHandle()
{
    // The close status is ignored and the handle cleared either way, so a second call does
    // nothing.
    if (m_handle != 0)
        m_pDriver->close(m_handle);
    m_handle = 0;
}

void USBFtdiAbstractSocket::check(int status) const
{
    if (status != USBFtdiStatus::Ok)
        throw DeviceResult::fromDriverStatus(status);
}

void USBFtdiAbstractSocket::requireOpen() const
{
    if (!isOpen())
        throw DeviceResult(notOpenText());
}

void USBFtdiAbstractSocket::readExactly(char* buffer, int count, const QString& timeoutText)
{
    requireOpen();
    if (count <= 0)
        return;
    quint32 got = 0;
    check(m_pDriver->read(m_handle, buffer, quint32(count), got));
    // A short read means the driver's read time-out ran out first; the caller's text names what
    // was awaited.
    if (got < quint32(count))
        throw DeviceResult(timeoutText);
}

int USBFtdiAbstractSocket::receiveQueueCount()
{
    requireOpen();
    quint32 count = 0;
    check(m_pDriver->getQueueStatus(m_handle, count));
    // The driver's unsigned count is clamped to the int maximum, so the result never turns
    // negative.
    return int(qMin<quint32>(count, quint32(std::numeric_limits<int>::max())));
}

void USBFtdiAbstractSocket::purgeBoth()
{
    // Unlike purge, which returns the status, this throws on any driver failure.
    check(purge());
}

/*
 * Builds one bootloader command for the device driver. The constructor looks up the opcode by
 * command set and action. The overrides give the number of answer bytes to expect, read the
 * variable-length GetBootloaderInfo answer and map a status byte to a result. Received bytes are
 * kept by the base class; receivedData trims the page trailer, while isPageValid and answer16
 * interpret the raw bytes.
 */
#include "bootloader/BootloaderCommRequest.h"

#include "device/DeviceISocket.h"

namespace {
const quint8 ExtendedInfoMarker = 0xFF;
// Two bytes follow each page read, and isPageValid requires both to be 0xFF.
const int PageTrailer = 2;

QMap<int, QMap<int, quint8>> buildCommandTable()
{
    QMap<int, QMap<int, quint8>> table;
    table[0] = {{0, 0x00},  {1, 0x00},  {2, 0x45},  {4, 0x2A},  {5, 0x00},  {6, 0x43},
                {7, 0x44},  {8, 0x64},  {9, 0x50},  {10, 0x70}, {11, 0x73}, {12, 0x61},
                {13, 0x41}, {14, 0x53}, {15, 0x00}, {16, 0x00}};
    table[1] = {{0, 0x02},  {1, 0x09},  {2, 0x03},  {3, 0x07},  {4, 0x04},  {5, 0x08},  {6, 0x10},
                {7, 0x11},  {8, 0x12},  {9, 0x13},  {10, 0x14}, {11, 0x15}, {12, 0x16}, {13, 0x17},
                {14, 0x18}, {15, 0x06}, {16, 0x0A}, {17, 0x19}, {18, 0x1A}, {19, 0x1B}, {20, 0x1C}};
    return table;
}
} // namespace

const QMap<int, QMap<int, quint8>>& BootloaderCommRequest::commandTable()
{
    static const QMap<int, QMap<int, quint8>> s_table = buildCommandTable();
    return s_table;
}

// An unknown command set or action yields opcode 0x00 instead of failing.
BootloaderCommRequest::BootloaderCommRequest(int commandSet, int action, int pageSize)
    : m_commandSet(commandSet)
    , m_action(action)
    , m_pageSize(pageSize)
    , m_opcode(commandTable().value(commandSet).value(action, 0x00))
{
}

void BootloaderCommRequest::setPayload(const QByteArray& payload)
{
    m_payload = payload;
}

bool BootloaderCommRequest::isUnframed() const
{
    // Only these set-1 actions are unframed; every set-0 action is framed.
    static const QList<int> s_unframed{0, 1, 2, 3, 4, 5, 15, 16};
    return m_commandSet == 1 && s_unframed.contains(m_action);
}

quint8 BootloaderCommRequest::opcode() const
{
    return m_opcode;
}

QByteArray BootloaderCommRequest::payload() const
{
    return m_payload;
}

bool BootloaderCommRequest::isAction(int action) const
{
    return action == m_action;
}

QByteArray BootloaderCommRequest::rawData() const
{
    return DeviceDefaultCommRequest::receivedData();
}

QByteArray BootloaderCommRequest::receivedData() const
{
    const QByteArray data = rawData();
    if (m_pageSize == 0)
        return data;
    // Example: page size 128 needs exactly 130 bytes and returns the first 128; any other length
    // gives an empty array.
    return data.size() == m_pageSize + PageTrailer ? data.left(m_pageSize) : QByteArray();
}

bool BootloaderCommRequest::isPageValid() const
{
    const QByteArray data = rawData();
    return m_pageSize != 0 && data.size() == m_pageSize + PageTrailer &&
           static_cast<quint8>(data.at(m_pageSize)) == 0xFF &&
           static_cast<quint8>(data.at(m_pageSize + 1)) == 0xFF;
}

int BootloaderCommRequest::answer16() const
{
    const QByteArray data = rawData();
    if ((m_action != GetBootloaderInfo && m_action != GetSecondaryPageSize) || data.size() != 2)
        return -1;
    // Example: the bytes 0x01 0x00 give 256.
    return static_cast<quint8>(data.at(0)) * 256 + static_cast<quint8>(data.at(1));
}

DeviceResult BootloaderCommRequest::checkStatus(quint8 status) const
{
    // 0x00, 0x5B and 0x5C all count as success; any other unlisted value is reported with its
    // number.
    switch (status) {
    case 0x00:
    case 0x5B:
    case 0x5C:
        return DeviceResult();
    case 0x01:
        return DeviceResult(QStringLiteral("Instruction was not recognised by target device"));
    case 0x02:
        return DeviceResult(QStringLiteral("Target device is busy"));
    case 0x03:
        return DeviceResult(QStringLiteral("Device was not unlocked for write"));
    default:
        return DeviceResult(
            QStringLiteral("Instruction stream was corrupted (unexpected return value [%1])").arg(status));
    }
}

int BootloaderCommRequest::getExpectedReturnDataCount() const
{
    Q_ASSERT_X(m_action != 1, "BootloaderCommRequest", "action 1 has no defined answer");
    // ReadPage expects the page plus its two trailer bytes and GetSecondaryPageSize two bytes.
    // Every other action, GetBootloaderInfo included, expects none here; readResponse reads
    // GetBootloaderInfo's answer.
    switch (m_action) {
    case ReadPage:
        return m_pageSize + PageTrailer;
    case GetSecondaryPageSize:
        return 2;
    default:
        return 0;
    }
}

bool BootloaderCommRequest::hasCustomResponse() const
{
    return m_action == GetBootloaderInfo;
}

DeviceResult BootloaderCommRequest::processResponse(const QByteArray& payload)
{
    // Only GetBootloaderInfo keeps the payload; other actions ignore it and succeed.
    if (m_action == GetBootloaderInfo)
        setReceivedData(payload);
    return DeviceResult();
}

DeviceResult BootloaderCommRequest::readResponse(DeviceISocket& socket)
{
    if (m_action != GetBootloaderInfo)
        return DeviceResult();
    QByteArray answer = socket.read(2);
    if (static_cast<quint8>(answer.at(0)) == ExtendedInfoMarker)
        answer += socket.read(2);
    // Stored raw; BootloaderInfo decodes the 2- or 4-byte form later.
    setReceivedData(answer);
    return DeviceResult();
}

std::shared_ptr<DeviceICommRequest> BootloaderCommRequest::clone() const
{
    // The copy is rebuilt from set, action and page size, so its opcode is looked up again; only
    // the payload is passed on, not the received data.
    auto copy = std::make_shared<BootloaderCommRequest>(m_commandSet, m_action, m_pageSize);
    copy->setPayload(m_payload);
    return copy;
}

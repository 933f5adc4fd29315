/*
 * Decodes the GetBootloaderInfo answer into a page size and an extended flag; any other length or
 * marker leaves the object invalid.
 */
#include "bootloader/BootloaderInfo.h"

namespace {
int byteAt(const QByteArray& data, int index)
{
    return static_cast<quint8>(data.at(index));
}
} // namespace

BootloaderInfo::BootloaderInfo(const QByteArray& answer)
{
    if (answer.size() == 2) {
        // Example: 0x02 0x00 gives 512.
        m_pageSize = byteAt(answer, 0) * 256 + byteAt(answer, 1);
        m_valid = true;
    } else if (answer.size() == 4 && byteAt(answer, 0) == 0xFF) {
        m_pageSize = byteAt(answer, 1) * 256 + byteAt(answer, 2);
        m_extended = (byteAt(answer, 3) & 0x01) != 0;
        m_valid = true;
    }
}

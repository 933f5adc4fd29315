#pragma once

#include <QByteArray>

// The answer of GetBootloaderInfo: 2 bytes (page size, high byte first) or 4 bytes (0xFF, page
// size high byte first, flags with the extended flag in bit 0). Any other answer is invalid.
class BootloaderInfo
{
public:
    BootloaderInfo() = default;
    explicit BootloaderInfo(const QByteArray& answer);

    bool isValid() const { return m_valid; }
    int pageSize() const { return m_pageSize; }
    bool isExtended() const { return m_extended; }

private:
    bool m_valid = false;
    int m_pageSize = 0;
    bool m_extended = false;
};

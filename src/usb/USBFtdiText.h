#pragma once

#include <QString>

// Conversions between QString and the fixed 8-bit, NUL-terminated string buffers of the driver
// records. Buffers come from the driver or a device, so reading never trusts a terminator.
class USBFtdiText
{
public:
    // The Latin-1 text up to the first NUL, or the whole buffer when it holds none.
    static QString fromBuffer(const char* buffer, int size);

    // Copies at most `maxChars` characters (and never more than size - 1) and terminates with
    // NUL; the rest of the buffer is cleared. A character above 0xFF becomes 0, as the 8-bit
    // record cannot hold it.
    static void toBuffer(char* buffer, int size, const QString& text, int maxChars);
};

/*
 * Converts between QString and fixed-size Latin-1 driver buffers, bounding every scan and copy by
 * the buffer size.
 */
#include "usb/USBFtdiText.h"

#include <algorithm>
#include <cstring>

QString USBFtdiText::fromBuffer(const char* buffer, int size)
{
    const char* end = static_cast<const char*>(std::memchr(buffer, 0, size_t(size)));
    const int length = end ? int(end - buffer) : size;
    return QString::fromLatin1(buffer, length);
}

void USBFtdiText::toBuffer(char* buffer, int size, const QString& text, int maxChars)
{
    if (size <= 0)
        return;
    std::memset(buffer, 0, size_t(size));
    // size - 1 keeps a byte for the NUL that memset left. For example, size 8, maxChars 64 and a
    // 10-character text copy 7 characters.
    const int count = std::min({text.size(), maxChars, size - 1});
    for (int i = 0; i < count; ++i) {
        const ushort code = text.at(i).unicode();
        buffer[i] = code > 0xFF ? char(0) : char(code);
    }
}

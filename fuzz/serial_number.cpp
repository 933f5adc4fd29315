// The USB serial-number parser on the input as UTF-8 text (as a USB string reaches it). A
// number that parses must rebuild to the same text, up to letter case, and parse again to the
// same fields.
#include "device/DeviceSerialNumber.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const quint8* data, size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), int(size));
    const DeviceSerialNumber number(text);
    if (!number.isValid()) {
        if (!number.fullText().isEmpty() || !number.prefixText().isEmpty())
            std::abort();
        return 0;
    }
    const QString rebuilt = text.size() == 9 ? number.prefixText() : number.fullText();
    if (rebuilt.compare(text, Qt::CaseInsensitive) != 0)
        std::abort();
    const DeviceSerialNumber again(number.fullText());
    if (!again.isValid() || again.productKey() != number.productKey() ||
        again.classCode() != number.classCode() || again.boardCode() != number.boardCode() ||
        again.boardVariant() != number.boardVariant() || again.unitNumber() != number.unitNumber() ||
        again.unitUnassigned() != number.unitUnassigned())
        std::abort();
    return 0;
}

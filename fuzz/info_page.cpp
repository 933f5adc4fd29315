// The bootloader information page (both layouts) and the bootloader information answer.
#include "bootloader/BootloaderInfo.h"
#include "bootloader/BootloaderInfoPage.h"

// Fuzz entry point: the same bytes are read both as an information page and as an information
// answer.
extern "C" int LLVMFuzzerTestOneInput(const quint8* data, size_t size)
{
    const QByteArray page = QByteArray::fromRawData(reinterpret_cast<const char*>(data), int(size));
    BootloaderDeviceInfo info;
    // Only a page that parses yields an info whose serial text, layout version and date are
    // exercised; a failed parse skips those calls.
    if (BootloaderInfoPage::parse(page, info).isOk()) {
        BootloaderInfoPage::isCapable(info.serialText, info.layoutVersion);
        info.manufactureDate().toString();
    }
    // The answer reader gets the first four bytes, or the whole input when it is shorter.
    const BootloaderInfo answer(page.left(4));
    (void)answer.pageSize();
    return 0;
}

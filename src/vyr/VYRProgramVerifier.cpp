/*
 * Checks a device's program table against the image the device's formatter builds from the
 * document. The table is read back in 256-byte pages, and each page is compared with the same
 * slice of the image, padded with 0xFF past its end. The first mismatch or failed read stops the
 * walk, and the optional counter reports the pages that compared equal. compareReads runs the same
 * first-difference search on two read-backs.
 */
#include "vyr/VYRProgramVerifier.h"

#include "programs/VYRAbstractProgramFormatter.h"
#include "vyr/VYRDevice.h"
#include "vyr/VYRDeviceData.h"

namespace {
QString hexByte(char byte)
{
    // The byte goes through quint8 so that 0xFF prints as 0xff rather than as a negative value;
    // the zero fill gives 0x0a for 10.
    return QStringLiteral("0x%1").arg(quint8(byte), 2, 16, QLatin1Char('0'));
}

QString difference(int page, const QByteArray& actual, const QByteArray& expected, int pageSize)
{
    int at = 0;
    // Stops at the first unequal byte, or at the shorter length when one page is a prefix of the
    // other; that side then prints as "nothing".
    while (at < actual.size() && at < expected.size() && actual.at(at) == expected.at(at))
        ++at;
    return QStringLiteral("page %1 differs at byte %2 (table offset %3): device %4, expected %5")
        .arg(page)
        .arg(at)
        .arg(qint64(page) * pageSize + at)
        .arg(at < actual.size() ? hexByte(actual.at(at)) : QStringLiteral("nothing"),
             at < expected.size() ? hexByte(expected.at(at)) : QStringLiteral("nothing"));
}
} // namespace

DeviceResult VYRProgramVerifier::verify(VYRDevice& device, const VYRDocument& document, int* pagesRead)
{
    // Cleared first so that every early return, including not connected, reports zero pages.
    if (pagesRead)
        *pagesRead = 0;
    if (!device.isConnected())
        return VYRDevice::notConnected();
    const std::shared_ptr<VYRIProgramFormatter> formatter = device.programFormatter();
    if (!formatter)
        return DeviceResult(tr("Program uploads not supported for connected device."));
    return verifyImage(device, formatter->buildImage(document), pagesRead);
}

// The device answers page reads of 256 bytes, whatever page size it writes in; the bytes after
// the image are erased flash (0xFF), as the padding of the last written page.
DeviceResult VYRProgramVerifier::verifyImage(VYRDevice& device, const QByteArray& image, int* pagesRead)
{
    const int pageSize = VYRAbstractProgramFormatter::ReadPageSize;
    const VYRDeviceData data(image);
    // Rounded up: a 600-byte image makes 3 pages, the last holding 88 image bytes and 168 bytes of
    // 0xFF.
    const int pages = data.pageCount(pageSize);
    int page = 0;
    try {
        for (; page < pages; ++page) {
            const QByteArray expected = data.page(pageSize, page);
            const QByteArray actual = device.readPage(static_cast<quint16>(page));
            if (actual != expected) {
                if (pagesRead)
                    *pagesRead = page;
                return DeviceResult(difference(page, actual, expected, pageSize));
            }
        }
    } catch (const DeviceResult& failure) {
        if (pagesRead)
            *pagesRead = page;
        return failure;
    }
    if (pagesRead)
        *pagesRead = page;
    return DeviceResult();
}

DeviceResult VYRProgramVerifier::compareReads(const QVector<QByteArray>& first,
                                              const QVector<QByteArray>& second)
{
    const int common = qMin(first.size(), second.size());
    for (int page = 0; page < common; ++page) {
        const QByteArray& a = first.at(page);
        const QByteArray& b = second.at(page);
        if (a == b)
            continue;
        int at = 0;
        while (at < a.size() && at < b.size() && a.at(at) == b.at(at))
            ++at;
        return DeviceResult(tr("The two reads of the program table differ at page %1, byte %2 "
                               "(table offset %3): %4, then %5")
                                .arg(page)
                                .arg(at)
                                .arg(qint64(page) * VYRAbstractProgramFormatter::ReadPageSize + at)
                                .arg(at < a.size() ? hexByte(a.at(at)) : tr("nothing"),
                                     at < b.size() ? hexByte(b.at(at)) : tr("nothing")));
    }
    if (first.size() != second.size())
        return DeviceResult(tr("The two reads of the program table differ in length: %1 and %2 pages")
                                .arg(first.size())
                                .arg(second.size()));
    return DeviceResult();
}

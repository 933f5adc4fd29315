#pragma once

#include "device/DeviceResult.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QVector>

class VYRDevice;
class VYRDocument;

// Reads a device's program table back after an upload and compares it, page by page, with the
// table the document gives for the device's program format.
class VYRProgramVerifier
{
    Q_DECLARE_TR_FUNCTIONS(VYRProgramVerifier)

public:
    // Success when every page matches. A mismatch names the first differing page and byte; a
    // failed page read comes back as that failure. `pagesRead` counts the pages compared
    // equal (may be null).
    static DeviceResult verify(VYRDevice& device, const VYRDocument& document, int* pagesRead = nullptr);
    // The same against a table image already built.
    static DeviceResult verifyImage(VYRDevice& device, const QByteArray& image, int* pagesRead = nullptr);
    // Two reads of the same table, page by page: a failure naming the first page and byte in
    // which they differ, or the page where one read ended and the other went on.
    static DeviceResult compareReads(const QVector<QByteArray>& first, const QVector<QByteArray>& second);
};

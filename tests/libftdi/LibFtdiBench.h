/*
 * Test bench that plugs software FTDI chips into a software USB testbed and reads them back
 * through the libftdi-based driver. plug gives each chip a factory EEPROM image holding the
 * requested serial and product text, and keeps it alive in chips. list and indexOf read the
 * driver's device rows fresh on every call, so tests see chips plugged, unplugged or replugged
 * since the last call.
 */
#pragma once

#include "SoftFtdiChip.h"
#include "SoftFtdiEeprom.h"
#include "SoftUsbTestbed.h"
#include "usb/USBFtdiDeviceInfoNode.h"
#include "usb/USBFtdiLibFtdiDriver.h"

#include <QList>
#include <QTest>
#include <QVector>
#include <memory>

// Skips the test when software USB devices cannot be put on a bus in this process.
#define REQUIRE_SOFT_USB()                                                                                   \
    do {                                                                                                     \
        QString reason;                                                                                      \
        if (!SoftUsbTestbed::isAvailable(&reason))                                                           \
            QSKIP(qPrintable(reason));                                                                       \
    } while (false)

// Software FTDI chips on a umockdev bus, reached through the real hardware backend.
struct LibFtdiBench
{
    std::unique_ptr<SoftUsbTestbed> pTestbed = std::make_unique<SoftUsbTestbed>();
    std::shared_ptr<USBFtdiLibFtdiDriver> pDriver = std::make_shared<USBFtdiLibFtdiDriver>();
    // Keeps every plugged chip alive for the bench's lifetime, so tests can inspect its EEPROM and
    // logs.
    QList<std::shared_ptr<SoftFtdiChip>> chips;

    ~LibFtdiBench()
    {
        // Handles go before the bus they live on.
        pDriver.reset();
        // Resetting explicitly settles this order inside the destructor body, before the chips
        // list is destroyed.
        pTestbed.reset();
    }

    std::shared_ptr<SoftFtdiChip> plug(quint32 chipType, const QString& serial, int port,
                                       const QString& product = QStringLiteral("Lumen device"))
    {
        SoftFtdiEeprom::Identity identity;
        identity.serial = serial;
        identity.product = product;
        // A chip with an empty image, built only to learn the product id and release number this
        // chip type reports, which the factory image needs.
        auto pProbe = std::make_shared<SoftFtdiChip>(chipType, QByteArray());
        const QByteArray image =
            SoftFtdiEeprom::factoryImage(chipType, pProbe->productId(), pProbe->releaseNumber(), identity);
        pProbe.reset();
        auto pChip = std::make_shared<SoftFtdiChip>(chipType, image);
        pTestbed->plug(pChip, port);
        chips << pChip;
        return pChip;
    }

    QVector<USBFtdiDeviceInfoNode> list()
    {
        quint32 count = 0;
        // Two-step listing: the first call reports how many rows there are, and the second fills a
        // buffer sized for them.
        pDriver->createDeviceInfoList(count);
        QVector<USBFtdiDeviceInfoNode> rows;
        rows.resize(int(count));
        pDriver->getDeviceInfoList(rows.data(), count);
        // Trims to the count left after the fill call, in case fewer rows came back than were
        // announced.
        rows.resize(int(count));
        return rows;
    }

    // The list index of the row with `serial` (after list()), or -1.
    int indexOf(const QString& serial)
    {
        // Each call re-lists, so the index matches the driver's current list and can be passed
        // straight to open.
        const QVector<USBFtdiDeviceInfoNode> rows = list();
        for (int i = 0; i < rows.size(); ++i) {
            if (rows.at(i).serialText() == serial)
                return i;
        }
        return -1;
    }
};

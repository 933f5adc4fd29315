#pragma once

#include "device/DeviceDescriptor.h"
#include "device/FirmwareVersion.h"

#include <QList>
#include <QPair>
#include <QString>

// One VYR model (one descriptor): what the system knows about it and the firmware generations
// it serves. A row of VYRModelTable.
struct VYRModel
{
    // The three UI table layouts.
    enum Layout { LayoutA, LayoutC, LayoutD };
    enum ProgramTableFormat { FixedEntryTable, BasicTable, ExtendedTable };

    // One supported firmware major version and the program table it stores.
    struct Generation
    {
        int firmwareMajor = 0;
        ProgramTableFormat programTable = BasicTable;
    };

    static constexpr int Never = -1;

    DeviceDescriptor descriptor;
    // "VYR-C-S".
    QString name;
    // The style file name before the firmware major: "VYR-C-S-1." gives "VYR-C-S-1.1.vsf".
    QString styleFilePrefix;
    Layout layout = LayoutA;
    // The firmware major from which the layout's optional icons are shown (buzzer, speaker or
    // the extra electrode pictures); Never when the model has none.
    int optionalIconsFromMajor = Never;
    // The styling keys the model's UI table uses (VYRStylingTraits keys).
    QList<int> stylingKeys;
    QList<Generation> generations;
    // The newest firmware major known; the classification compares against it.
    int newestFirmwareMajor = 0;
    // Only classified as supported in super-user mode (the newest model).
    bool superUserOnly = false;
    // The firmware from which the model has a test mode; Never as major when it has none.
    FirmwareVersion testModeFrom{Never, 0};
    // How long the device erases its UI table before pages may be written.
    int uiEraseWaitMs = 10000;

    QPair<int, int> productKey() const
    {
        return qMakePair(descriptor.productNumber(), descriptor.revisionNumber());
    }
    bool hasTestMode(const FirmwareVersion& firmware) const
    {
        return testModeFrom.majorVersion != Never && firmware >= testModeFrom;
    }
    bool showsOptionalIcons(const FirmwareVersion& firmware) const
    {
        return optionalIconsFromMajor != Never && firmware.majorVersion >= optionalIconsFromMajor;
    }
    // The generation of a firmware major, or null when the model does not serve it.
    const Generation* generation(int firmwareMajor) const
    {
        for (const Generation& g : generations) {
            if (g.firmwareMajor == firmwareMajor)
                return &g;
        }
        return nullptr;
    }
};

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

    // The groups of the production test; the run looks up each one's title and steps.
    enum class TestGroup {
        Charge,
        EnterTestMode,
        Supply,
        Continuity,
        VoltageUnipolar,
        VoltageBipolar,
        VoltageModulated,
        BothUnipolar,
        BothModulated,
        Current,
        CurrentModulated,
        VoltageFrequency,
        CurrentFrequency,
        Count
    };

    // What the production test does with the model; no groups when it does not test it.
    struct ProductionTest
    {
        // In running order.
        QList<TestGroup> groups;
        // The output channels measured by the voltage groups: 0 is CH1, 1 is CH2.
        QList<int> channels;
        // The model's own key in the limits file; "DEFAULT" lines apply to every model.
        QString limitsKey;
    };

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
    ProductionTest productionTest;

    QPair<int, int> productKey() const
    {
        return qMakePair(descriptor.productNumber(), descriptor.revisionNumber());
    }
    bool hasTestMode(const FirmwareVersion& firmware) const
    {
        return testModeFrom.majorVersion != Never && firmware >= testModeFrom;
    }
    bool hasProductionTest() const { return !productionTest.groups.isEmpty(); }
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

#pragma once

#include "programs/VYRAbstractProgramFormatter.h"

// The oldest table: signature, program count, then per program its 50-byte name and 77 entry
// slots of 6 bytes (unused slots zero). No entry counts, no flags; written after erasing the
// whole table, and not readable back.
class VYRFixedEntryProgramFormatter : public VYRAbstractProgramFormatter
{
public:
    static constexpr int EntrySlots = 77;
    static constexpr int RecordSize = NameFieldSize + EntrySlots * EntrySize; // 512

    explicit VYRFixedEntryProgramFormatter(quint32 signature);

    DeviceResult upload(VYRICommunicator& communicator, const VYRDocument& document,
                        VYRIProgress& progress) override;
    // Always fails: the table does not tell how many slots of a program are in use.
    DeviceResult download(VYRICommunicator& communicator, VYRDocument& document,
                          VYRIProgress& progress) override;
    QByteArray buildImage(const VYRDocument& document) const override;
};

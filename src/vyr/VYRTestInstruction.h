#pragma once

#include "core/Properties.h"
#include "vyr/VYRTestInstructionTraits.h"

#include <QByteArray>

// The arguments of the test instructions, bound to the manual test tab's widgets and used by
// the scripted test run.
class VYRTestInstruction : public VYRTestInstructionTraits, public Properties<VYRTestInstructionTraits>
{
public:
    VYRTestInstruction();

    // Always exactly 8 bytes: the kind, its arguments, zero bytes up to the length.
    QByteArray payload(int kind) const;
};

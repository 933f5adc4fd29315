#pragma once

#include "core/Properties.h"
#include "gui/VYRProgramCreateDataTraits.h"

// What the operator chose in the "Create new program" dialog; starts with a frequency table.
class VYRProgramCreateData : public VYRProgramCreateDataTraits, public Properties<VYRProgramCreateDataTraits>
{
public:
    VYRProgramCreateData();

    // The chosen type as an integer; anything that does not convert reads as a frequency table.
    int programType() const;
};

#pragma once

#include "programs/VYRBasicProgramFormatter.h"

// The counted table with flags: each program record is its name (at most 49 characters, so at
// least one zero byte follows), one flag byte, then its entries.
class VYRExtendedProgramFormatter : public VYRBasicProgramFormatter
{
public:
    static constexpr int NameCharacters = NameFieldSize - 1;

    explicit VYRExtendedProgramFormatter(quint32 signature);
};

/*
 * The property set starts on a frequency table; the type is read back as an integer.
 */
#include "gui/VYRProgramCreateData.h"

VYRProgramCreateData::VYRProgramCreateData()
{
    setValue(ProgramType, FrequencyTable);
}

int VYRProgramCreateData::programType() const
{
    return getValue(ProgramType).toInt();
}

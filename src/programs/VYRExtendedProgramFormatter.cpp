/*
 * Constructs the flag-carrying table formatter, limiting names to NameFieldSize − 1 characters.
 */
#include "programs/VYRExtendedProgramFormatter.h"

VYRExtendedProgramFormatter::VYRExtendedProgramFormatter(quint32 signature)
    : VYRBasicProgramFormatter(signature, true, NameCharacters)
{
}

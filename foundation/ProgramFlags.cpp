/*
 * Keeps the flags word; a change touches only the bits passed in.
 */
#include "foundation/ProgramFlags.h"

namespace {

uint32_t flagsWord = 0;

} // namespace

uint32_t ProgramFlags()
{
    return flagsWord;
}

void SetProgramFlags(uint32_t flags, bool on)
{
    flagsWord = on ? flagsWord | flags : flagsWord & ~flags;
}

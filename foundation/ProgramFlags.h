#pragma once
// The program-wide flags word.
#include <cstdint>

// Set while a long operation that Esc can cancel runs: no key reaches a document window
// meanwhile (Esc reaches the operation through the program-wide Esc hot key).
inline constexpr uint32_t kProgramBusy = 0x8000;

uint32_t ProgramFlags();
void SetProgramFlags(uint32_t flags, bool on);

inline bool IsProgramBusy()
{
    return (ProgramFlags() & kProgramBusy) != 0;
}

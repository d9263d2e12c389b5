#pragma once
// What the temporary highlight, the selection matches and the typing flash ask of the
// program around them: the special-symbols view option and its command. Optional: the
// null object is ViewMarksHost itself, which shows no special symbols and switches none.
#include "platform/ServiceSlot.h"

#include <cstdint>

class TDoc;

// "Edit" section "Flags" bits of the selection matches.
constexpr uint32_t kEditFlagNoInstanceHighlight = 0x10000;
constexpr uint32_t kEditFlagInstancesExact = 0x20000;
constexpr uint32_t kEditFlagEnterSelectsInstances = 0x40000;
constexpr uint32_t kEditFlagInstanceHoverPreviews = 0x80000;
// "General" section "FlagsDOff" bit: flash typed characters.
constexpr uint32_t kFlagsDOffFlashTyping = 1u << 13;

class ViewMarksHost
{
public:
    virtual ~ViewMarksHost() = default;

    virtual bool SpecialSymbolsShown(const TDoc &) const { return false; }
    // Runs "Special symbols", which switches the option.
    virtual void ToggleSpecialSymbols(TDoc &) {}
};

ServiceSlot<ViewMarksHost> &ViewMarksHostSlot();
ViewMarksHost &GetViewMarksHost();

// Repaints the document's window (nothing without one).
void RepaintView(TDoc &doc);

// The program's 31-bit millisecond tick, from the program clock (tests move it).
int32_t ViewMarksTick();
int32_t ViewMarksTicksSince(int32_t then);

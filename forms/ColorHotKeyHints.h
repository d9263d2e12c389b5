#pragma once
// The hot keys of colours: the highlight and font colour palettes name, in each button's
// hint, the key the user gave that colour. The key tables live above the forms; the
// program installs them here. Optional: the null object leaves hints without keys.
#include "platform/ServiceSlot.h"
#include "platform/StringTypes.h"

#include <cstdint>

class ColorHotKeyHints
{
public:
    virtual ~ColorHotKeyHints() = default;
    // text followed by the key of the colour for the command (704 or 705), if it has one.
    virtual AnsiString AppendColorHotKey(int32_t command, uint32_t color,
                                         const AnsiString &text) = 0;
};
ServiceSlot<ColorHotKeyHints> &ColorHotKeyHintsSlot();

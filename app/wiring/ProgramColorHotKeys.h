#pragma once
// The colour palettes' hints name the hot keys the user gave colours for the highlight and
// the font colour, from the hot key manager's lists.
#include "forms/ColorHotKeyHints.h"

class ProgramColorHotKeys : public ColorHotKeyHints
{
public:
    AnsiString AppendColorHotKey(int32_t command, uint32_t color, const AnsiString &text) override;
};

#pragma once
// The executor of the font band (12000-14999): the font dialog, the toggles of the
// character attributes with their partners, superscript and subscript, the size, spacing
// and offset steps, resetting, copying and pasting the font format and the languages.
// While the Format Brush is on the toggles of its list change the brush instead of the
// document.
#include "app/CommandIds.h"

#include <cstdint>

// False for an id it does not run.
bool ExecuteFontCommand(TCommandId id);
// Whether the executor runs the id; the rest of the band answers "not available".
bool FontCommandCarried(TCommandId id);

// The underline style an underline command (12160-12169) switches.
int32_t UnderlineStyleOf(TCommandId id);
// The font values with data (212100 font name as an AnsiString, 212200 size in
// half-points, 212300 text colour, 212400 underline style, 212500 underline colour as
// int32, -1 unset) on the selection, or on the Format Brush while its mode is on.
void ExecuteFontValueCommand(TCommandId id, void *data);
// Bold, italic and underline: 1 on, 2 mixed over the selection, 0 off; -1 for others.
int FontCommandState(TCommandId id);

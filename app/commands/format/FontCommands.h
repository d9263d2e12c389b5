#pragma once
// The executor of the font band (12000-14999): the font dialog, the toggles of the
// character attributes with their partners, superscript and subscript, the size, spacing
// and offset steps, resetting, copying and pasting the font format and the languages.
// While the Format Brush is on the toggles of its list change the brush instead of the
// document.
#include "app/core/CommandIds.h"

#include <cstdint>

// False for an id it does not run.
bool ExecuteFontCommand(TCommandId id);
// Whether the executor runs the id; the rest of the band answers "not available".
bool FontCommandCarried(TCommandId id);

// Connects the executor of the font values (212100 font name, 212200 size, 212300 text
// colour, 212400 underline style, 212500 underline colour) to the manager.
class TCommandManager;
void InstallFontValueCommands(TCommandManager &manager);

// The state of a toggle, superscript or subscript on the target document's selection (or
// the Format Brush's format while it is on): 0 off or without a document, 1 on, 2 mixed;
// -1 for the other ids.
int FontCommandState(TCommandId id);

// The underline style an underline command (12160-12169) switches.
int32_t UnderlineStyleOf(TCommandId id);

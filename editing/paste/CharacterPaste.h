#pragma once
// The paste of one character (source kind 3): the character goes in at the caret, over
// the selection, in the format there; a named font replaces that format's font, and a
// symbol font puts a SYMBOL field around the character so that it keeps its font.
#include "editing/paste/TPasteData.h"

class TDoc;

// False when nothing was pasted: an empty character, or a selection that includes the
// last paragraph mark of a note.
bool PasteCharacter(TDoc &doc, const TPasteData &data);
// Whether a selected range includes the closing paragraph mark of a note.
bool SelectionTouchesNoteEnd(TDoc &doc);

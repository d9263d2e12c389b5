#pragma once
// Moving among recent locations: Navigate among recent locations goes back to where a
// jump to a fast-navigation mark started, once, and otherwise visits the last-edit
// positions of all open documents in turn; a jump to a numbered slot selects its marks.
#include <cstdint>

class TDoc;

// TDoc.GoToLastEditPosition, from the active document.
void GoToLastEditPosition(TDoc &doc);
// Jumps from the active document to the marks of slot 0-9, leaving the return point when
// there is none yet; false for an empty slot.
bool GoToFastNavigationSlot(TDoc &active, int32_t slot);

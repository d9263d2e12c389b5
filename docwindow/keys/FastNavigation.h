#pragma once
// Fast navigation from the keyboard: three quick taps of Ctrl open the pop-up whose ten
// digits mark the current place as a destination (or free a used one); Ctrl+digit goes
// there later. These are its rules; TFastNavForm shows them.
#include "platform/StringTypes.h"

#include <cstdint>

class TDoc;

// A release of Ctrl at tick now, counted in tapTime (tick of the last counted release, 0
// none) and tapCount: true when it is the third in a row, each within the double-click
// time of the one before (the count then starts over).
bool CountCtrlTap(uint32_t &tapTime, int32_t &tapCount, uint32_t now, uint32_t doubleClickTime);

// Whether digit d's destination is in use (after dropping those of closed documents).
bool FastNavDestinationUsed(int32_t digit);
// The hint of digit d's button: the document and the page (print layout) or paragraph
// of its first mark; empty for an unused digit. fullPath: name documents by full path.
AnsiString FastNavDestinationHint(int32_t digit, bool fullPath);
// Frees a used destination (false: the pop-up stays), or marks the selection of the
// active document as the destination (true: the pop-up closes).
bool ChooseFastNavDestination(int32_t digit, TDoc *active);

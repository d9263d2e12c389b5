#pragma once
// Finding a text position on the laid-out pages. Layout is built lazily, so locating
// paginates as far as the position needs, in rounds that ask for 2, 4, 8 ... more pages,
// and expands the collapsed headings that hide the position.
#include "document/TTextPos.h"

#include <cstdint>

class CollapsedHeadings;
class TDoc;

// The line hints pos.Line carries in.
constexpr int32_t kFirstLineHint = 0;         // at a soft break, the start of the next line
constexpr int32_t kLastLineHint = 0x7FFFFFFF; // at a soft break, the end of the earlier line

// Lays out and places pos's paragraph, then sets pos.Line (from the hint in pos.Line
// and preferPrevious) and pos.Page. collapsed may be nil when no heading can hide text.
void LocatePosition(TDoc &doc, TTextPos &pos, bool preferPrevious, CollapsedHeadings *collapsed);
// The index of the page the caret stands on, laid out as far as needed.
int32_t LocateCaretPage(TDoc &doc);

// The position (par, length of par).
TTextPos GetParEndPos(const TDoc &doc, int32_t par);
// One character back; at a paragraph start to the last character of the previous
// paragraph; false at the document start.
bool StepPositionBack(const TDoc &doc, TTextPos &pos);

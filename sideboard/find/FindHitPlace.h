#pragma once
// Where a hit of the find panel lies, for its hint: "Page %d" in the print layout, else
// "Line %d" with the line counted over the whole document.
#include "platform/StringTypes.h"

struct TTextPos;
class TDoc;

// Empty while the hit's paragraph is not laid out: a hint never lays text out.
WideString FindHitPlace(TDoc &doc, const TTextPos &start);

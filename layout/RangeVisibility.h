#pragma once
// Whether any of a text range shows in the document's window, judged on the laid-out
// lines of the visible pages.
#include "document/TTextPos.h"

class TDoc;

// Paginates up to the page after the last visible one first. A line's stretch counts
// only when it shows after trimming a fifth (at most 10 pixels) from each side and a
// fifth of its height from top and bottom.
bool IsRangeVisible(TDoc &doc, const TTextRange &range);

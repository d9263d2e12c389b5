#pragma once
// Many ranges added to the selection at once.
#include "document/TTextPos.h"

#include <vector>

class DocSelection;

// The selection that adding each range in turn with ssAddRange gives (the newest first,
// the remembered selection holding the others), made in one step.
void SelectAddedRanges(DocSelection &selection, const std::vector<TTextRange> &ranges);

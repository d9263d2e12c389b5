#pragma once
// The executor of the window band (90000-92999): cascading and tiling the document
// windows, Minimize all and its undo, the active window's state, activating an open
// document from the window list (the numbered items of the Window menu), and the
// side-by-side view of two documents.
#include "app/core/CommandIds.h"

#include <utility>
#include <vector>

class TDoc;

// False for an id it does not run.
bool ExecuteWindowCommand(TCommandId id);
// Whether the executor runs the id; the rest of the band answers "not available".
bool WindowCommandCarried(TCommandId id);
// The checked state of the side-by-side items; -1 for other ids.
int WindowCommandState(TCommandId id);
bool SideBySideOn();

// The side-by-side pair of two open documents: the target first (left or top), the other
// second.
std::pair<TDoc *, TDoc *> SideBySidePair(TDoc *target, const std::vector<TDoc *> &docs);

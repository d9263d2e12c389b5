#pragma once
// The edit commands on whole paragraphs of the selection or the caret: join (3920),
// split at the displayed line ends (3925), sort ascending or descending (3930, 3931) and
// move up or down (3935, 3936). Each returns false for an id it does not run.
#include "app/CommandIds.h"

class TDoc;

bool ExecuteParagraphCommand(TDoc &doc, TCommandId id);

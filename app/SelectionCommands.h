#pragma once
// The edit commands that select: everything of the current story (3740), what is not
// selected (3745), and the word, line, sentence, paragraph, page or section around the
// caret (3760-3810). Each returns false for an id it does not run.
#include "app/CommandIds.h"

class TDoc;

bool ExecuteSelectionCommand(TDoc &doc, TCommandId id);

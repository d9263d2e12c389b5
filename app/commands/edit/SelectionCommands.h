#pragma once
// The edit commands that select: everything of the current story, what is not selected,
// and the word, line, sentence, paragraph, page or section around the caret. Each
// returns false for an id it does not run.
#include "app/core/CommandIds.h"

class TDoc;

bool ExecuteSelectionCommand(TDoc &doc, TCommandId id);

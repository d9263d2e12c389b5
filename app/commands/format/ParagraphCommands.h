#pragma once
// The edit commands on whole paragraphs of the selection or the caret: join, split at the
// displayed line ends, sort ascending or descending and move up or down. Each returns
// false for an id it does not run.
#include "app/core/CommandIds.h"

class TDoc;

bool ExecuteParagraphCommand(TDoc &doc, TCommandId id);

#pragma once
// Find similar font, paragraph, or font and paragraph formatting; compare formatting.
#include "app/core/CommandIds.h"

class TDoc;

bool SimilarFormattingCommandCarried(TCommandId id);
bool ExecuteSimilarFormattingCommand(TDoc &doc, TCommandId id);

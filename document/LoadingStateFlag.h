#pragma once
// The state flag a reader holds while it fills a document; the document's own upkeep
// looks bookmarks up without refreshing field positions meanwhile.
#include "document/DocStateFlags.h"

constexpr TStateFlag sfLoading = static_cast<TStateFlag>(52);

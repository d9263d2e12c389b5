#pragma once
// An undoable operation run outside the dispatcher by code that records its changes
// itself: opened with a guarded edit, closed with the post-edit update and the commit
// when the document has a window.
#include "document/TOperationCode.h"

class TDoc;

void BeginOwnOperation(TDoc &doc, TOperationName name);
// Whether anything was recorded.
bool EndOwnOperation(TDoc &doc);

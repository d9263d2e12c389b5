#pragma once
// Ranges the view keeps beside the selection: the range the spotlight keeps lit, and the
// place where the current run of Find Next began.
#include "document/TTextPos.h"

class TDoc;

// The range the spotlight lights: the selection's extent (whole paragraphs when the
// spotlight lights paragraphs, whole rows across a table boundary), else the caret's line
// or paragraph.
TTextRange GetCurrentLineRange(TDoc &doc, bool wholeParagraphs);

void ResetFindStart(TDoc &doc);
// Records the caret as the search start unless one is recorded.
void SetFindStartIfUnset(TDoc &doc);
bool HasFindStart(const TDoc &doc);

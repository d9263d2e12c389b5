#pragma once
// Puts the caret somewhere the user did not click: a bookmark, a followed link, the
// start of a selected set of fields. The window shows it when there is one.
#include "document/TTextPos.h"

class TDoc;

// The caret at pos; with selected, that range becomes the selection (else none).
void PlaceCaret(TDoc &doc, const TTextPos &pos, const TTextRange *selected);
// Shows the document's caret and selection as they are set now.
void ShowPlacedCaret(TDoc &doc);

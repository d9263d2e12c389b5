#pragma once
// Replaces one found occurrence by the compiled replacement inside an open operation.
#include "document/TTextPos.h"

class TDoc;

// Returns the replaced range.
TTextRange ReplaceFoundRange(TDoc &doc, const TTextRange &found);

#pragma once
// The search state of each open document, made on first use.
#include "document/TDocSearchState.h"

class TDoc;

TDocSearchState &SearchStateOf(const TDoc &doc);
// The document is closing: its state goes.
void ForgetSearchState(const TDoc &doc);

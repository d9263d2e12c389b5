#pragma once
// The back and forward history of followed links of a document.
#include "foundation/HandleTable.h"

class TDoc;
struct LinkFollowing;

void RecordLinkJump(TDoc &doc, ObjectHandle field);
// Back: the caret to the begin of the current entry still in the text; false when there
// is none.
bool GoBackFromLink(TDoc &doc);
// Forward: follows the next entry still in the text again; false when there is none.
bool GoForwardInLinkHistory(TDoc &doc, const LinkFollowing &following);
bool CanGoBackFromLink(TDoc &doc);
bool CanGoForwardInLinkHistory(TDoc &doc);
void ClearLinkHistory(TDoc &doc);

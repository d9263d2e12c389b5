#pragma once
// Links a click follows: a hyperlink field, or a page or note reference whose code asks
// to be a hyperlink.
#include "document/TTextPos.h"
#include "foundation/HandleTable.h"

class TDoc;

// The innermost such field over pos; kNoHandle when none.
ObjectHandle ClickableLinkAt(TDoc &doc, const TTextPos &pos);

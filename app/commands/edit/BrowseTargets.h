#pragma once
// Where the browse commands go: the previous or next object of a kind from the caret,
// found in the document's text and layout. The kinds are those of "NavObjType".
#include "document/TTextPos.h"
#include "foundation/BrowseKinds.h"

#include <cstdint>
#include <optional>

class TDoc;

// A place to go: the caret goes to Start; a one-character object (an inline picture) is
// selected as well.
struct TBrowseTarget
{
    TTextPos Start;
    bool SelectOneCharacter = false;
};

// The target of a kind found in the text (graphic, heading, section, field, hyperlink,
// bookmark, footnote, endnote, table) before or after the caret; none when there is none.
std::optional<TBrowseTarget> FindBrowseTarget(TDoc &doc, uint8_t kind, bool next);

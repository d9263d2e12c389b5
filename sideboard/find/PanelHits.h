#pragma once
// The find panel's hit list, collected in idle time in slices of 100 ms that resume at a
// paragraph, and the text each hit shows: its context before, the found text and its
// context after, each cut to about 32 characters.
#include "document/TTextPos.h"
#include "platform/StringTypes.h"

class TDoc;

// Marker characters of a hit text: around each snippet, and around the found text.
constexpr char16_t kSnippetMark = 0x000F;
constexpr char16_t kFoundMark = 0x000C;

// One slice of the collection from the document's resume paragraph. findText is the
// panel's "Find what"; false when it does not compile.
bool CollectPanelHits(TDoc &doc, const WideString &findText);
WideString HitText(TDoc &doc, const TTextRange &found);
// Cut on its far side (the start when atStart) to 32 characters or a little more, never
// below 9, with " ... " there.
WideString ShortenSnippet(const WideString &text, bool atStart);

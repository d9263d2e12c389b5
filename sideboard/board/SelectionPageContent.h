#pragma once
// What the Selection page lists for a document: its locked fragments when it has any,
// else the ranges of its selection; each row the start of its fragment's first paragraph.
#include "document/TTextPos.h"
#include "platform/StringTypes.h"

#include <cstdint>
#include <vector>

class TDoc;

// A row shows at most this many characters of its fragment.
constexpr int32_t kSelectionRowChars = 100;
constexpr char16_t kNoSelectedFragments[] = u"<No selected fragments>";

struct SelectionPageContent
{
    bool Empty = true;
    bool Locked = false; // the rows are the locked fragments
    std::vector<WideString> Texts;
    std::vector<TTextRange> Ranges;

    // "Locked fragments (%d):", "Selected fragments (%d):" or the empty-state text.
    WideString Caption() const;
};

// Field positions must be current (the locked fragments are fields).
SelectionPageContent CollectSelectionPage(TDoc &doc);
// The ranges the rows stand for now: while a hover preview shows, the selection it
// remembered stands in for the selection.
std::vector<TTextRange> SelectionPageRanges(const TDoc &doc);

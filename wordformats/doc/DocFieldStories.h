#pragma once
// The stories that keep field tables of their own, in the order of the CP space: the part
// of the document each is read into and written from, and the table-stream block of its
// field marks. The text-box stories have none.
#include "document/TDoc.h"
#include "wordformats/doc/DocFib.h"

struct TDocFieldStory
{
    TDocStory story;
    TStoryPart part;
    TDocFibBlock fields;
};

inline constexpr TDocFieldStory kDocFieldStories[] = {
    {dsMain, spMain, fbPlcfFldMom},
    {dsFootnotes, spFootnotes, fbPlcfFldFtn},
    {dsHeaders, spHeadersFooters, fbPlcfFldHdr},
    {dsEndnotes, spEndnotes, fbPlcfFldEdn},
};

#pragma once
// The lists the ePub writes as HTML lists: levels bulleted with a symbol or a picture, and
// lists numbered 1., 2., ... at their first level only; other lists keep their labels as text.
#include "output/EpubRun.h"

namespace epub_lists {

// The list-item record: the normalised paragraph format without its first-line indent,
// the level's number format and the level index.
struct ListItemRecord
{
    TParAttrs Attrs;
    int32_t Format;
    int32_t Level;
};
static_assert(sizeof(ListItemRecord) == 48);

// Finds the body-text paragraphs written as list items and counts their records.
void FindListItems(TEpubRun &run);
bool IsListItem(const TEpubRun &run, int32_t par);
// Closes the innermost open lists until depth of them stay open.
void CloseLists(TEpubRun &run, size_t depth);
// Opens and closes list levels for the list item par; returns its list-item class.
int32_t EnterListItem(TEpubRun &run, int32_t par);
const char *ListStyleType(const ListItemRecord &record);

} // namespace epub_lists

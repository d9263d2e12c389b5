#pragma once
// Bookmarks and index entries as undoable changes (ocInsertBookmark, ocRemoveBookmark,
// ocMarkIndexEntry, ocMarkAllIndexEntries and ocRenameBookmark), the bookmark name lists, suggested
// names and moving the caret to a bookmark.
#include "document/TOperationCode.h"
#include "document/fields/TFieldRegistry.h"
#include "foundation/HandleTable.h"
#include "platform/StringTypes.h"

#include <vector>

class TDoc;

// An empty index entry with the code text at the start of each selected range.
struct TMarkIndexEntryRequest
{
    static constexpr TOperationCode kCode = ocMarkIndexEntry;
    WideString Code{};
};

// Index entries for each search text's occurrences, with the matching code texts.
struct TMarkAllIndexEntriesRequest
{
    static constexpr TOperationCode kCode = ocMarkAllIndexEntries;
    std::vector<WideString> Texts{};
    std::vector<WideString> Codes{};
};

// Registers the handlers of ocInsertBookmark, ocRemoveBookmark, ocMarkIndexEntry,
// ocMarkAllIndexEntries and ocRenameBookmark.
void RegisterBookmarkOperations();

// A bookmark over each selected range (at the caret without a selection); the second and
// later ranges take the name with "_2", "_3", ... the first number that is free.
void InsertBookmark(TDoc &doc, const WideString &name);
// An empty index entry with the code text at the start of each selected range.
void MarkIndexEntry(TDoc &doc, const WideString &code);
// For each search text, its first whole-word occurrence in each paragraph of the main
// text and notes gets an index entry with the matching code text, unless one with that
// code text stands there already or the place is inside an index or table of contents.
void MarkAllIndexEntries(TDoc &doc, const std::vector<WideString> &texts,
                         const std::vector<WideString> &codes);
// Gives the field a new code text as one undo record (a bookmark's rename).
void EditFieldCode(TDoc &doc, ObjectHandle field, const WideString &code);

bool BookmarksSortedByName();
void SetBookmarksSortedByName(bool byName);
// The visible bookmarks sorted by name when the option says so, else in document order.
std::vector<BookmarkEntry> GetBookmarkNames(TDoc &doc);
bool BookmarkExists(TDoc &doc, const WideString &name);
// An unused name made from the range's text (from the caret to the sentence's end for an
// empty range), or "Bookmark_<n>".
WideString SuggestBookmarkName(TDoc &doc, const TTextRange &range);

// Moves the caret to the bookmark's begin (selecting it when asked); a link field that
// led here is recorded in the link history. False when there is no such bookmark.
bool GoToBookmark(TDoc &doc, const WideString &name, bool select, ObjectHandle link);
// Both walk the bookmarks in document order whatever the sort option.
void GoToPreviousBookmark(TDoc &doc);
void GoToNextBookmark(TDoc &doc);
// The selected ranges, or the caret alone as an empty range.
std::vector<TTextRange> SelectedRangesOrCaret(TDoc &doc);

#pragma once
// The program's private bookmarks, which carry its own state through formats that have
// no place for it ("_CursorPos_", "_WritingTarget_", "_collapsedh_"), and the renaming
// of loaded bookmarks whose names are taken.
#include "foundation/HandleTable.h"
#include "platform/StringTypes.h"

#include <functional>
#include <vector>

class TDoc;
struct TLoadContext;

// Takes the caret position and the collapsed headings out of their private bookmarks
// and removes those bookmarks (DOC files carry them).
void ApplyPrivateBookmarks(TLoadContext &context);

// The name a bookmark takes when its own is taken: its base (the name without a
// "_qmr<n>" suffix) with "_qmr" and the first number from counter on that is free,
// shortened so that the whole fits in 40 characters. counter moves past the number used.
WideString MakeRenamedBookmarkName(const WideString &name, int32_t &counter,
                                   const std::function<bool(const WideString &)> &taken);
// Every bookmark name is made valid; bookmarks whose names are among the reserved names
// get new names; the PAGEREF, NOTEREF and bookmark-only HYPERLINK fields that refer to a
// renamed bookmark follow.
void FixBookmarkNames(TDoc &doc, const std::vector<WideString> &reserved);

// Takes the field's begin and end codes out of the text of a document being loaded.
void RemoveLoadedField(TDoc &doc, ObjectHandle field);

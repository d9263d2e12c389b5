#pragma once
// What the Bookmarks page's commands do to the document.
#include "foundation/HandleTable.h"
#include "platform/StringTypes.h"

#include <vector>

class TDoc;

// Deletes the bookmarks of the names; one undo step brings them all back.
void DeleteBookmarksNamed(TDoc &doc, const std::vector<WideString> &names);
// Gives the bookmark's field the new name (its characters that end words or quote become
// "_"); another bookmark of that name is deleted first. The name given is returned.
WideString RenameBookmarkField(TDoc &doc, ObjectHandle field, WideString name);
// The caret to the bookmark, ending a hover highlight where it is.
void GoToBookmarkNamed(TDoc &doc, const WideString &name);

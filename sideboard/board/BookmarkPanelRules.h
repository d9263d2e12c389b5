#pragma once
// The Bookmarks page's rules that need no window: the check of a new name typed for a
// bookmark, the item kept highlighted after a deletion, and the incremental search.
#include "platform/StringTypes.h"

#include <cstdint>
#include <vector>

enum class TRenameVerdict
{
    Accept,
    Refuse, // with the message shown
    Ask,    // accepted only when the user answers Yes to the message
};

struct TRenameCheck
{
    TRenameVerdict Verdict = TRenameVerdict::Accept;
    WideString Message;
};

// names are the page's items; renamed is the index of the one being renamed.
TRenameCheck CheckBookmarkRename(const WideString &name, const std::vector<WideString> &names,
                                 int32_t renamed);

// The item to highlight after the selected ones are deleted: the first unselected item at
// or after the focused one, else the last unselected one before it; -1 when none is left.
int32_t ItemKeptAfterDeletion(const std::vector<bool> &selected, int32_t focused);

// The prefix typed into the page: a character that no item continues with starts the
// search again with itself alone.
class TIncrementalSearch
{
public:
    const WideString &Text() const { return text_; }
    void Clear() { text_.clear(); }
    // Returns the item to highlight: the first one beginning with the text when nothing is
    // highlighted or the highlighted one does not begin with it; else highlighted.
    int32_t Type(char16_t c, const std::vector<WideString> &names, int32_t highlighted);

private:
    WideString text_;
};

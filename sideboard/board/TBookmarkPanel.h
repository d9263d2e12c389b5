#pragma once
// Page 1 of the Control Board: the bookmarks of the active document, with incremental
// search by typing, a highlight in the document of the bookmark under the pointer, and the
// actions go to (double click), rename and delete (Delete key). The refresher
// (RefreshBookmarksPage) fills it through TListPageControls.
#include "sideboard/board/TListPagePanel.h"

class TBookmarkPanel : public TListPagePanel
{
public:
    explicit TBookmarkPanel(QWidget *parent = nullptr);

    bool HasBookmarks() const { return HasItems(); }
    std::vector<WideString> Names() const;

protected:
    void Remember(TBoardMemories &memory, ObjectHandle current, int32_t top) override;
    bool HoverRange(TDoc &doc, ObjectHandle field, TTextRange &range) const override;
    // A bookmark at the caret shows only once another highlight is on.
    bool HoverShows(TDoc &doc, ObjectHandle field, bool showing) const override;
};

// The range a hover shows for a bookmark: an empty one is widened by one character each
// way where its line and paragraph allow. False when the field has no range.
bool BookmarkHoverRange(TDoc &doc, ObjectHandle field, TTextRange &range);

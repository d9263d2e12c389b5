/*
 * Supplies the bookmark side of the shared list page: its two commands, where the current row and
 * scroll position are kept, and what a hover highlights. The base class calls the overrides with
 * the field of a row, and BookmarkHoverRange makes even an empty bookmark visible.
 */
#include "sideboard/board/TBookmarkPanel.h"

#include "document/TDoc.h"
#include "document/TPar.h"
#include "document/fields/DocumentFields.h"
#include "embedded/CommandIds.h"
#include "sideboard/board/BoardMemories.h"

TBookmarkPanel::TBookmarkPanel(QWidget *parent)
    : TListPagePanel(kCmdGoToBookmark, kCmdDeleteBookmark, parent)
{
}

std::vector<WideString> TBookmarkPanel::Names() const
{
    std::vector<WideString> names;
    for (const TListPageLine &line : Lines())
        names.push_back(line.text);
    return names;
}

void TBookmarkPanel::Remember(TBoardMemories &memory, ObjectHandle current, int32_t top)
{
    memory.currentBookmark = current;
    memory.bookmarkTop = top;
}

bool TBookmarkPanel::HoverRange(TDoc &doc, ObjectHandle field, TTextRange &range) const
{
    return BookmarkHoverRange(doc, field, range);
}

bool TBookmarkPanel::HoverShows(TDoc &doc, ObjectHandle field, bool showing) const
{
    TTextRange bookmark{};
    return showing || (GetFieldRange(doc, field, bookmark) && !PosEqual(bookmark.Start, doc.Caret));
}

bool BookmarkHoverRange(TDoc &doc, ObjectHandle field, TTextRange &range)
{
    if (!GetFieldRange(doc, field, range))
        return false;
    if (IsRangeEmpty(range)) {
        TPar &par = *doc.ParagraphAt(range.Start.Par);
        // In a paragraph of length 10, an empty range at 4 becomes 3 to 5, one at 0 becomes 0 to 1
        // and one at 9 becomes 8 to 9.
        if (range.Start.Offset > 0)
            --range.Start.Offset;
        if (range.End.Offset < par.Length() - 1)
            ++range.End.Offset;
    }
    return true;
}

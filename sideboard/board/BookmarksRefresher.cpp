/*
 * Reads the document's bookmarks afresh on each call and shows them on the page with a current
 * line and a top line. Both come from the document's board memories, and a newly worked out top
 * goes back there. A hover highlight in the document puts the whole refresh off.
 */
#include "sideboard/board/BookmarksRefresher.h"

#include "document/TDoc.h"
#include "editing/fields/BookmarkOperations.h"
#include "sideboard/board/BoardMemories.h"
#include "sideboard/board/CaretNearestItem.h"
#include "sideboard/board/TopIndexMemory.h"

const char16_t kNoBookmarkLine[] = u"<No bookmark in document>";

namespace {

bool LineVisible(const TListPageControls &page, int32_t line)
{
    return line >= page.Top() && line < page.Top() + page.VisibleRows();
}

} // namespace

void RefreshBookmarksPage(TDoc &doc, TListPageControls &page)
{
    if (HoverPreviewActive(doc))
        return;
    std::vector<TListPageLine> lines;
    for (const BookmarkEntry &entry : GetBookmarkNames(doc))
        lines.push_back({entry.Name, entry.Field});
    if (lines.empty()) {
        ShowEmptyListLine(page, kNoBookmarkLine);
        return;
    }
    TBoardMemories &memory = BoardMemoriesOf(doc);
    const int32_t remembered = LineOfObject(lines, memory.currentBookmark);
    // Nothing has changed and the current line is in view, so the page's own top is passed back.
    // The remembered top may be older than the user's last scrolling and would make the list jump.
    if (page.Lines() == lines && remembered >= 0 && page.Selected() == remembered &&
        LineVisible(page, remembered)) {
        ShowListLines(page, lines, remembered, page.Top());
        return;
    }
    // Must run before ResolveTopIndex, because it may mark memory.bookmarkTop through its
    // reference parameter.
    const int32_t current =
        CurrentOrCaretLine(doc, lines, memory.currentBookmark, memory.bookmarkTop);
    memory.bookmarkTop = ResolveTopIndex(memory.bookmarkTop, current, page.VisibleRows());
    ShowListLines(page, lines, current, memory.bookmarkTop);
}

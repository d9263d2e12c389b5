/*
 * Brings a list to a wanted state, replacing the lines before the selection and top row, which are
 * positions in them.
 */
#include "sideboard/board/ListPageControls.h"

void ShowEmptyListLine(TListPageControls &page, const WideString &text)
{
    const std::vector<TListPageLine> line = {{text, kNoHandle}};
    if (page.Lines() != line) {
        page.DropHintCache();
        page.SetLines(line);
    }
    if (page.Enabled()) {
        // The focus leaves before the list is disabled, so FocusStaysOnBoard decides where it
        // goes.
        if (page.HasFocus())
            page.MoveFocusAway(page.FocusStaysOnBoard());
        page.SetEnabled(false);
    }
}

void ShowListLines(TListPageControls &page, const std::vector<TListPageLine> &lines,
                   int32_t selected, int32_t top)
{
    if (page.Lines() != lines) {
        page.DropHintCache();
        page.SetLines(lines);
    }
    if (page.Selected() != selected)
        page.SetSelected(selected);
    if (page.Top() != top)
        page.SetTop(top);
    if (!page.Enabled())
        page.SetEnabled(true);
}

/*
 * Re-breaks an edited paragraph and tries to leave its new lines on the places of the old ones.
 * ReflowEditedParagraph notes the change first; CanReflowInPlace then screens the paragraph, and
 * ReflowInPlace snapshots the lines, re-breaks, compares and restores. Success withdraws the noted
 * page, while every other path ends in a plain layout reset.
 */
#include "layout/Relayout.h"

#include "document/TDoc.h"
#include "document/undo/UndoRedo.h"
#include "layout/TBox.h"
#include "layout/lines/TLine.h"
#include "layout/lines/TPaginatedLineInfo.h"

#include <algorithm>
#include <vector>

namespace {

constexpr uint32_t kLinesNotKeptInPlace =
    kLineHasSectionBreak | kLineFollowedBySectionPar | kLineIsSectionPar;

bool CanReflowInPlace(const TPar &par)
{
    if ((par.Flags() & kParFlowsAroundObjects) || par.HasBreakChar(false) ||
        par.ContainsNoteNumber())
        return false;
    // ReflowInPlace re-breaks with a single width, so all lines must share the first line's.
    const int32_t width = par.Lines().front()->AvailableWidth;
    return std::all_of(par.Lines().begin(), par.Lines().end(), [width](const TLine *line) {
        return line->AvailableWidth == width && !(line->Flags & kLinesNotKeptInPlace);
    });
}

bool PlacesAsBefore(const TPar &par, const std::vector<TPaginatedLineInfo> &old)
{
    if (size_t(par.LineCount()) != old.size())
        return false;
    for (size_t i = 0; i < old.size(); ++i) {
        const TLine &line = *par.Lines()[i];
        // Compared line by line: heights 200, 300 turning into 300, 200 fail although their sum is
        // equal.
        if (line.Height != old[i].Height || ((line.Flags | old[i].Flags) & kLineHasScaledPicture))
            return false;
    }
    return true;
}

// Re-breaks the paragraph to the width of its first line's box; true when the new
// lines took the old lines' places.
bool ReflowInPlace(TPar &par, TPostActions &actions)
{
    // Copied before ResetLayout, because the boxes and slots are needed afterwards.
    std::vector<TPaginatedLineInfo> old;
    for (const TLine *line : par.Lines())
        old.emplace_back(*line);
    const int32_t width = old.front().Box->GetTextWidth(par);
    par.ResetLayout(true, width);
    if (!PlacesAsBefore(par, old))
        return false;
    for (size_t i = 0; i < old.size() && old[i].Box; ++i) {
        TLine &line = *par.Lines()[i];
        old[i].Restore(line);
        old[i].Box->Lines[old[i].IndexInBox] = &line;
    }
    MakeParRange(par.GetIndex(), 0, par.Length(), actions.RepaintRange);
    // The caller got here only with kNoPage set, so this drops no earlier request.
    actions.FirstPage = TPostActions::kNoPage;
    return true;
}

} // namespace

void ReflowEditedParagraph(TDoc &doc, int32_t index)
{
    TPar &par = *doc.ParagraphAt(index);
    TPostActions &actions = CurrentPostActions(doc);
    if (actions.FirstPage == TPostActions::kNoPage && par.IsPlaced()) {
        // Read before NoteChangedPar can alter it; a range already pending rules out the in-place
        // path, which would overwrite it.
        const TTextRange saved = actions.RepaintRange;
        NoteChangedPar(doc, index);
        if (IsRangeEmpty(saved) && CanReflowInPlace(par) && ReflowInPlace(par, actions))
            return;
    } else {
        NoteChangedPar(doc, index);
    }
    par.ResetLayout(false, 0);
}

/*
 * Finds and toggles the collapsible headings of the main text and reports what they hide.
 * HeadingsToToggle makes the choice for both the query and the command, so the two agree on
 * whether there is anything to do. ToggleHeadings changes the flags first, then moves the caret,
 * updates the selection state and lays out again.
 */
#include "editing/paragraphs/HeadingCollapse.h"

#include "document/TDoc.h"
#include "document/TPar.h"
#include "document/TParAttrs.h"
#include "document/selection/DocSelection.h"
#include "document/selection/TCompoundFragment.h"
#include "document/view/CaretHost.h"
#include "document/view/CollapsedHeadings.h"
#include "layout/caret/CaretMoves.h"

#include <vector>

namespace {

// The headings of the scope whose collapsed flag is the opposite of the wanted one, from
// the last paragraph to the first.
std::vector<int32_t> HeadingsToToggle(TDoc &doc, bool collapse, HeadingScope scope)
{
    CollapsedHeadings collapsed(doc);
    std::vector<bool> selected;
    if (scope == HeadingScope::AtSelection) {
        // One flag per paragraph. Left empty, as for the scope All, it means that no paragraph is
        // filtered out.
        selected.assign(static_cast<size_t>(doc.ParagraphCount()), false);
        const TCompoundFragment &selection = doc.Selection();
        if (IsFragmentEmpty(&selection)) {
            // With nothing selected, the caret's paragraph stands for the selection.
            if (doc.Caret.Par >= 0 && doc.Caret.Par < doc.ParagraphCount())
                selected[size_t(doc.Caret.Par)] = true;
        } else {
            for (int32_t i = 0; i < selection.Count(); ++i)
                for (int32_t p = selection.GetRange(i)->Start.Par;
                     p <= selection.GetRange(i)->End.Par; ++p)
                    selected[size_t(p)] = true;
        }
    }
    std::vector<int32_t> headings;
    for (int32_t p = doc.StoryLastPar(spMain); p >= 0; --p) {
        if (!selected.empty() && !selected[size_t(p)])
            continue;
        // Only the value 1 counts as collapsed; any other value is treated as expanded.
        const bool isCollapsed = doc.ParagraphAt(p)->Attrs().Collapsed == 1;
        if (isCollapsed != collapse && collapsed.CanCollapseHeading(p))
            headings.push_back(p);
    }
    return headings;
}

} // namespace

bool CanToggleHeadings(TDoc &doc, bool collapse, HeadingScope scope)
{
    return !HeadingsToToggle(doc, collapse, scope).empty();
}

bool ToggleHeadings(TDoc &doc, bool collapse, HeadingScope scope)
{
    // The list is complete before the first toggle, so the changes below cannot affect which
    // headings are chosen.
    const std::vector<int32_t> headings = HeadingsToToggle(doc, collapse, scope);
    if (headings.empty())
        return false;
    DocSelection selection(doc);
    for (const int32_t p : headings)
        selection.Collapsed.ToggleCollapsedHeading({p, 0});
    // This has to follow all the toggles, as only then is it settled which text is hidden from the
    // caret.
    selection.Collapsed.MoveOutOfCollapsed(doc.Caret, doc.Caret);
    selection.UpdateSelectionState();
    CaretMoveContext context{doc, selection};
    RelayoutAll(context);
    // The text above the caret may have moved.
    GetCaretHost().RecreateCaret(doc);
    return true;
}

std::unique_ptr<TCompoundFragment> CollapsedPartsFragment(TDoc &doc)
{
    auto fragment = std::make_unique<TCompoundFragment>();
    fragment->SetCount(0); // a new fragment holds one empty range
    CollapsedHeadings(doc).AppendHiddenRanges(*fragment);
    return fragment;
}

/*
 * Turns the headings chosen in the map into paragraph ranges and moves, re-levels, selects or
 * deletes them in the text. ChosenDocMapItems picks the headings, HeadingPar finds a heading's
 * present paragraph and DocMapSectionEnd says how far its text reaches. Moves and level changes
 * run through RunMapEdit, so that one call makes at most one undo step. Selection and deletion
 * share SectionsFragment, which gathers the ranges into one fragment. The edits need items whose
 * paragraphs still exist, because HeadingPar may ask the paragraph itself for its index.
 */
#include "sideboard/docmap/DocMapSections.h"

#include "document/InterfaceUpdates.h"
#include "document/OperationDispatcher.h"
#include "document/PostEditUpdate.h"
#include "document/TDoc.h"
#include "document/selection/DocSelection.h"
#include "document/selection/SelectionFormats.h"
#include "document/styles/TStyle.h"
#include "document/undo/UndoRedo.h"
#include "editing/ViewMarksHost.h"
#include "editing/paragraphs/OutlineLevels.h"
#include "editing/paragraphs/ParagraphMove.h"
#include "editing/text/TextDeletion.h"
#include "editing/text/TextEditStateFlags.h"
#include "editing/text/Typing.h"
#include "sideboard/docmap/TDocMapItems.h"

#include <algorithm>
#include <functional>
#include <memory>

namespace {

// Lies outside the levels 0 to 8, so it can't be mistaken for a real heading level.
constexpr int32_t kNoHeadingStyle = -1;

// The heading level (0-8) of a "Heading 1" to "Heading 9" paragraph style.
int32_t HeadingStyleLevel(const TDoc &doc, int32_t par)
{
    const TStyle *style = doc.ParagraphAt(par)->GetStyle();
    // Body text is the level just past the heading levels, so its value also serves as the number
    // of heading styles in the range.
    if (!style || style->BuiltInId < bsHeading1 ||
        style->BuiltInId >= bsHeading1 + kBodyTextOutlineLevel)
        return kNoHeadingStyle;
    return style->BuiltInId - bsHeading1;
}

// A shown outline level ends either extent. The style test adds headings whose outline level alone
// would not count: for Move any heading style is enough, for Body its level must be shown too.
// With levels 2, a "Heading 5" paragraph (style level 4) of outline level 4 ends a Move section
// but stays inside a Body section.
bool EndsSection(const TDoc &doc, int32_t par, int32_t levels, SectionExtent extent)
{
    if (doc.ParagraphAt(par)->Attrs().OutlineLevel <= levels)
        return true;
    const int32_t styled = HeadingStyleLevel(doc, par);
    return styled != kNoHeadingStyle && (extent == SectionExtent::Move || styled <= levels);
}

// The heading's paragraph now: the index the list was built with while it still holds.
int32_t HeadingPar(const TDoc &doc, const TDocMapItem &item)
{
    // Earlier steps of the same edit may have shifted paragraphs, so the stored index counts only
    // while the same paragraph object is still found there.
    if (doc.ParagraphAt(item.ParIndex) == item.Par)
        return item.ParIndex;
    return item.Par->GetIndex();
}

// Runs edit inside one guarded edit and one operation; an operation that recorded
// nothing is dropped. Whether anything changed.
bool RunMapEdit(TDoc &doc, TOperationName name, const std::function<void()> &edit)
{
    doc.BeginGuardedEdit();
    BeginOperation(doc, name);
    edit();
    std::unique_ptr<TOperation> operation = EndOperationLevel(doc);
    // A null operation or one with no records counts as no change and is freed on return, leaving
    // no undo step.
    const bool changed = operation && operation->Count() > 0;
    if (changed && doc.Window()) {
        SaveSelectionForUpdate(doc);
        UpdateAfterEdit(doc);
        CommitOperation(doc, std::move(operation));
    }
    doc.EndGuardedEdit();
    return changed;
}

// One block of paragraphs to move. Start is an index into the document as it is now, so it must be
// corrected after each move of another section; Heading still identifies the section when indices
// have changed.
struct MapSection
{
    int32_t Start = 0;
    int32_t Count = 0;
    TPar *Heading = nullptr;
};

// The chosen sections in map order; a heading inside an earlier section moves with it.
std::vector<MapSection> ChosenSections(const TDoc &doc, const TDocMapItems &items, int32_t levels)
{
    std::vector<MapSection> sections;
    for (int32_t i : ChosenDocMapItems(items)) {
        const int32_t start = HeadingPar(doc, items.Items[i]);
        // A heading can lie inside an earlier section when it is deeper than the shown levels and
        // has no heading style. With a section over paragraphs 10 to 14, a chosen heading at 12 is
        // skipped, or its text would be moved twice.
        const bool inside = std::any_of(sections.begin(), sections.end(), [&](const MapSection &s) {
            return start >= s.Start && start < s.Start + s.Count;
        });
        if (inside)
            continue;
        const int32_t end = DocMapSectionEnd(doc, start, levels, SectionExtent::Move);
        sections.push_back({start, end - start, items.Items[i].Par});
    }
    return sections;
}

// A paragraph index after the block [from, from + count) moved before target.
int32_t AfterMove(int32_t index, int32_t from, int32_t count, int32_t target)
{
    // The index must not lie inside the moved block. First the block is taken out, then it is put
    // back in. For a block of 3 at 2 moved before 8, it lands at 5: index 6 becomes 3 and stays
    // there, index 9 becomes 6 and goes back to 9.
    if (index >= from + count)
        index -= count;
    const int32_t insertedAt = target > from ? target - count : target;
    return index >= insertedAt ? index + count : index;
}

// A document must end with an ordinary paragraph: when the moves left a section break at
// the end, an empty paragraph with the typing format there goes behind it.
void EndWithOrdinaryParagraph(TDoc &doc)
{
    const int32_t last = doc.MainCount() - 1;
    if (doc.ParagraphAt(last)->GetSectionAtEnd() == kNoHandle)
        return;
    ResetFragment(doc.Selection());
    // The break is typed at the start of the last paragraph, so the new empty paragraph comes
    // before the section break and is then moved behind it. With last = 9, the empty paragraph is
    // 9, the break 10, and the target 11 is the new end of the text.
    doc.Caret = {last, 0, 0, 0};
    TMemory paragraphBreak;
    const char16_t mark = u'\r';
    paragraphBreak.Append(&mark, sizeof mark);
    StateFlagScope language(doc, {sfKeepCallerLanguage});
    TypeText(doc, paragraphBreak, 0);
    MoveParagraphBlock(doc, last, last, last + 2);
}

// The caller gives the fragment back through ReleaseFragment. Unlike ChosenSections, this has no
// test for a heading inside an earlier section, so ranges may overlap until Normalize has run.
std::unique_ptr<TCompoundFragment> SectionsFragment(const TDoc &doc, const TDocMapItems &items,
                                                    int32_t levels, bool withBody)
{
    std::unique_ptr<TCompoundFragment> fragment = AcquireFragment();
    fragment->SetCount(0);
    for (int32_t i : ChosenDocMapItems(items)) {
        const int32_t start = HeadingPar(doc, items.Items[i]);
        const int32_t last =
            withBody ? DocMapSectionEnd(doc, start, levels, SectionExtent::Body) - 1 : start;
        TTextRange range{};
        SetPos(start, 0, range.Start);
        SetPosAtParEnd(doc, range.End, last);
        fragment->InsertRange(fragment->Count(), range);
    }
    fragment->Normalize();
    return fragment;
}

} // namespace

std::vector<int32_t> ChosenDocMapItems(const TDocMapItems &items)
{
    std::vector<int32_t> chosen;
    for (int32_t i = 0; i < items.Count(); ++i) {
        if (!items.IsChosen(i))
            continue;
        chosen.push_back(i);
        if (!items.IsCollapsed(i))
            continue;
        const int8_t level = items.Items[i].Level;
        // The inner loop advances the outer index, so a hidden item that is itself chosen is not
        // listed twice. For levels 0, 1, 2, 1, 0 with the first item chosen and collapsed, items 0
        // to 3 are taken and the outer loop goes on at 4.
        while (i + 1 < items.Count() && items.Items[i + 1].Level > level)
            chosen.push_back(++i);
    }
    return chosen;
}

int32_t DocMapSectionEnd(const TDoc &doc, int32_t headingPar, int32_t levels, SectionExtent extent)
{
    // Starting behind the heading gives a section at least one paragraph, and the bound at
    // MainCount keeps it within the main text.
    int32_t par = headingPar + 1;
    while (par < doc.MainCount() && !EndsSection(doc, par, levels, extent))
        ++par;
    return par;
}

bool MoveDocMapSections(TDoc &doc, TDocMapItems &items, int32_t levels, int32_t targetPar)
{
    std::vector<MapSection> sections = ChosenSections(doc, items, levels);
    TPar *firstMoved = nullptr;
    const bool moved = RunMapEdit(doc, onDragAndDrop, [&] {
        int32_t target = targetPar;
        for (size_t s = 0; s < sections.size(); ++s) {
            const MapSection section = sections[s];
            const int32_t end = section.Start + section.Count;
            // A target within the section or at either edge would leave it where it is. The target
            // goes to the section's end instead, so that the sections after it still follow in map
            // order.
            if (target >= section.Start && target <= end) {
                target = end;
                continue;
            }
            MoveParagraphBlock(doc, section.Start, end - 1, target);
            // The sections still waiting were measured before this move, so their starts are
            // brought up to date.
            for (size_t later = s + 1; later < sections.size(); ++later)
                sections[later].Start =
                    AfterMove(sections[later].Start, section.Start, section.Count, target);
            // A block moved up pushes the target down by its length; one moved down already ends
            // right before it. So the next section lands behind this one: with target 0 and a
            // block of 3 from further down, the next target is 3.
            if (section.Start > target)
                target += section.Count;
            if (!firstMoved)
                firstMoved = section.Heading;
        }
        // Returning before the caret and selection are touched leaves the operation empty, and the
        // result is false.
        if (!firstMoved)
            return;
        EndWithOrdinaryParagraph(doc);
        ResetFragment(doc.Selection());
        // The index is asked for only now, since the moves after the first can shift that heading.
        doc.Caret = {firstMoved->GetIndex(), 0, 0, 0};
    });
    return moved;
}

bool ApplyDocMapDragLevels(TDoc &doc, TDocMapItems &items)
{
    const std::vector<int32_t> chosen = ChosenDocMapItems(items);
    // The first chosen item alone decides whether there is anything to apply; if its level is
    // unchanged, no edit is opened.
    if (chosen.empty() ||
        items.Items[chosen.front()].DragLevel == items.Items[chosen.front()].Level)
        return false;
    return RunMapEdit(doc, onDragAndDrop, [&] {
        for (int32_t i : chosen) {
            const int32_t par = HeadingPar(doc, items.Items[i]);
            SetOutlineLevel(doc, par, par, items.Items[i].DragLevel);
        }
    });
}

void SelectDocMapSections(TDoc &doc, const TDocMapItems &items, int32_t levels, bool withBody)
{
    std::unique_ptr<TCompoundFragment> fragment = SectionsFragment(doc, items, levels, withBody);
    // With nothing chosen the present selection and caret stay as they are.
    if (IsFragmentEmpty(fragment.get()))
        return ReleaseFragment(std::move(fragment));
    DocSelection selection(doc);
    selection.Collapsed.ExpandCollapsedInFragment(*fragment);
    doc.Selection().Assign(*fragment);
    doc.Anchor = fragment->GetRange(0)->Start;
    selection.UpdateSelectionState();
    GetInterfaceUpdates().RequestUIUpdate();
    RepaintView(doc);
    ReleaseFragment(std::move(fragment));
}

void DeleteDocMapSections(TDoc &doc, const TDocMapItems &items, int32_t levels, bool withBody)
{
    std::unique_ptr<TCompoundFragment> fragment = SectionsFragment(doc, items, levels, withBody);
    if (!IsFragmentEmpty(fragment.get())) {
        // The request holds only a raw pointer to the fragment, which is therefore released after
        // Perform has returned.
        Perform(doc, TDeleteTextRequest{.Fragment = fragment.get(),
                                        .Start = fragment->GetRange(0)->Start,
                                        .End = fragment->Active()->End,
                                        .Flags = dfLastMarkWithWholePars});
    }
    ReleaseFragment(std::move(fragment));
}

bool DemoteDocMapHeadingsToBodyText(TDoc &doc, const TDocMapItems &items)
{
    const std::vector<int32_t> chosen = ChosenDocMapItems(items);
    return RunMapEdit(doc, onFormatParagraph, [&] {
        for (auto i = chosen.rbegin(); i != chosen.rend(); ++i) {
            const int32_t par = HeadingPar(doc, items.Items[*i]);
            // Headings given this level drop out of the map at the next rebuild, because
            // BuildHeadingItems skips it.
            SetOutlineLevel(doc, par, par, kBodyTextOutlineLevel);
        }
    });
}

// Doesn't check the resulting levels, so CanShiftDocMapLevels has to be asked first with the same
// delta.
void ShiftDocMapLevels(TDoc &doc, const TDocMapItems &items, int32_t delta)
{
    const std::vector<int32_t> chosen = ChosenDocMapItems(items);
    RunMapEdit(doc, onFormatParagraph, [&] {
        for (int32_t i : chosen) {
            const int32_t par = HeadingPar(doc, items.Items[i]);
            SetOutlineLevel(doc, par, par, items.Items[i].Level + delta);
        }
    });
}

bool CanShiftDocMapLevels(const TDocMapItems &items, int32_t levels, int32_t delta)
{
    const std::vector<int32_t> chosen = ChosenDocMapItems(items);
    // All or nothing: with chosen levels 0 and 2, a delta of -1 is refused for both. The test for
    // an empty choice is needed because all_of is true for an empty range. Hidden items of a
    // collapsed branch count as well.
    return !chosen.empty() && std::all_of(chosen.begin(), chosen.end(), [&](int32_t i) {
        const int32_t level = items.Items[i].Level + delta;
        return level >= 0 && level <= levels;
    });
}

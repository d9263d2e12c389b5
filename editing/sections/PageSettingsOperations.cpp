/*
 * Merges partly filled page setups into those of sections, and shortens a document by reducing its
 * fonts. MergePageSetup works on its own copy and changes no document, so it can also be used to
 * see what a change would do; ChangePageSettings records its results for the touched sections in
 * one sub-operation. ShrinkPageCount lowers the font sizes step by step and paginates after each
 * step, until the page count differs or nothing can shrink; in the second case it undoes its own
 * records.
 */
#include "editing/sections/PageSettingsOperations.h"

#include "document/DocumentLayout.h"
#include "document/LayoutRebuild.h"
#include "document/PageQueries.h"
#include "document/TDoc.h"
#include "document/selection/SelectionFormats.h"
#include "document/undo/SectionUndoRecords.h"
#include "document/undo/UndoRedo.h"
#include "editing/CharFormatOperations.h"
#include "platform/MulDiv.h"

#include <algorithm>

namespace {

constexpr int32_t kMinTextExtent = 180; // twips kept between opposite margins
constexpr int32_t kMaxHeaderPercent = 40;
constexpr int32_t kSmallestSize = 2;

bool Given(int32_t value)
{
    return value != kUnsetPageSetupValue;
}

bool GivenByte(uint8_t value)
{
    return value != kUnsetPageSetupByte;
}

// One dimension: the page extent and its two margins, each margin kept within the page
// less the other margin and kMinTextExtent.
void MergeExtent(int32_t &extent, int32_t &low, int32_t &high, int32_t newExtent, int32_t newLow,
                 int32_t newHigh)
{
    // A complete set is taken as given, without limits; the limits below apply when at least one
    // of the three is missing.
    if (Given(newExtent) && Given(newLow) && Given(newHigh)) {
        extent = newExtent;
        low = newLow;
        high = newHigh;
        return;
    }
    if (Given(newExtent))
        extent = newExtent;
    // The new extent is already in place, and the low margin is held against the old high one,
    // then the high against the new low. Example: extent 12240, high 1800 and a requested low of
    // 11000 give 12240 - 1800 - 180 = 10260. Where no room is left the result is 0, not negative.
    if (Given(newLow))
        low = std::max(std::min(newLow, extent - high - kMinTextExtent), 0);
    if (Given(newHigh))
        high = std::max(std::min(newHigh, extent - low - kMinTextExtent), 0);
}

int32_t Paginate(TDoc &doc)
{
    // Without a layout each count is 0, so ShrinkPageCount sees no difference and ends by undoing
    // its steps.
    if (!HasDocumentLayout())
        return 0;
    GetLayoutRebuild().PaginateAll(doc);
    return GetPageQueries().PageCount(doc);
}

int32_t MainTextSize(TDoc &doc, TTextRange &range)
{
    MakeMainTextRange(doc, range);
    // This also selects the main text, which is why ShrinkPageCount saves the selection and
    // restores it.
    doc.Selection().SetRange(range.Start.Par, range.Start.Offset, range.End.Par, range.End.Offset);
    TCharAttrs common;
    GetCommonCharFormat(doc, nullptr, range, common);
    return common[caSize];
}

// Undoes and frees what the open operation recorded from index first on.
void UndoRecordsFrom(TDoc &doc, int32_t first)
{
    TOperation *operation = doc.History().OpenOperation();
    if (!operation)
        return;
    // Last first, because later records were made on the state that earlier ones left.
    for (int32_t i = operation->Count() - 1; i >= first; --i)
        operation->Item(i)->Apply();
    operation->DiscardItemsFrom(first);
}

} // namespace

TPageSetup MergePageSetup(TPageSetup setup, const TPageSetup &change)
{
    MergeExtent(setup.PageWidth, setup.LeftMargin, setup.RightMargin, change.PageWidth,
                change.LeftMargin, change.RightMargin);
    MergeExtent(setup.PageHeight, setup.TopMargin, setup.BottomMargin, change.PageHeight,
                change.TopMargin, change.BottomMargin);
    // Taken from the merged height, so a page height of 15840 limits the distances to 6336. A
    // distance that the change does not give is kept without a check.
    int32_t headerLimit = platform::MulDiv(setup.PageHeight, kMaxHeaderPercent, 100);
    if (Given(change.HeaderDistance))
        setup.HeaderDistance = std::min(change.HeaderDistance, headerLimit);
    if (Given(change.FooterDistance))
        setup.FooterDistance = std::min(change.FooterDistance, headerLimit);
    for (auto [to, from] : {std::pair{&setup.MirrorMargins, change.MirrorMargins},
                            std::pair{&setup.DifferentOddEven, change.DifferentOddEven},
                            std::pair{&setup.DifferentFirstPage, change.DifferentFirstPage},
                            std::pair{&setup.SuppressEndnotes, change.SuppressEndnotes}}) {
        if (GivenByte(from))
            *to = from;
    }
    for (auto [to, from] : {std::pair{&setup.LineNumberStep, change.LineNumberStep},
                            std::pair{&setup.LineNumberDistance, change.LineNumberDistance},
                            std::pair{&setup.LineNumberStart, change.LineNumberStart},
                            std::pair{&setup.LineNumberRestart, change.LineNumberRestart}}) {
        if (Given(from))
            *to = from;
    }
    if (GivenByte(change.Orientation)) {
        setup.Orientation = change.Orientation;
        // When both sizes are given they stand, whatever the orientation. Otherwise the sides are
        // swapped if they contradict it: 12240 by 15840 turned to landscape becomes 15840 by
        // 12240. A square page stays. The margins do not move with the sides, so they are checked
        // again against the new extents.
        if (!Given(change.PageWidth) || !Given(change.PageHeight)) {
            bool portrait = setup.Orientation == poPortrait;
            if ((portrait && setup.PageHeight < setup.PageWidth) ||
                (!portrait && setup.PageWidth < setup.PageHeight))
                std::swap(setup.PageWidth, setup.PageHeight);
            ClampPageSetup(setup);
        }
    }
    // Derived last, after the width and margins are final: 12240 - 1800 - 1800 gives 8640.
    setup.TextWidth = setup.PageWidth - setup.LeftMargin - setup.RightMargin;
    return setup;
}

void ChangePageSettings(TDoc &doc, const TPageSetup &change, const TTextRange &range)
{
    std::vector<TSection *> sections = doc.SectionsInRange(range);
    if (sections.empty())
        return;
    auto record = std::make_unique<TChangePageParamsOperation>(&doc);
    record->Sections.resize(sections.size());
    record->Setups.resize(sections.size());
    for (size_t i = sections.size(); i-- > 0;) {
        record->Sections[i] = sections[i]->Handle;
        // The change is merged with each section's own setup, so sections that differ in fields
        // left unset go on differing.
        record->Setups[i] = MergePageSetup(sections[i]->PageSetup, change);
    }
    RunSubOperation(std::move(record));
    CurrentPostActions(doc).Caret = doc.Caret;
}

bool ShrinkPageCount(TDoc &doc)
{
    int32_t pages = Paginate(doc);
    StateFlagScope flags(doc, {sfNoSelectionRepaint, sfNoArrangeControls}, {sfShown});
    std::unique_ptr<TCompoundFragment> saved = CloneFragment(doc.Selection());
    TOperation *operation = doc.History().OpenOperation();
    // Records before this index belong to earlier work in the same operation and must survive the
    // undoing below.
    int32_t firstRecord = operation ? operation->Count() : 0;
    bool shrunk = false;
    for (;;) {
        TTextRange text;
        int32_t records = operation ? operation->Count() : 0;
        // Without an open operation nothing could be undone, so no step is tried and the result is
        // false.
        if (operation && MainTextSize(doc, text) != kSmallestSize) {
            // A relative step reduces each size by the same amount, so text of mixed sizes keeps
            // its differences.
            FormatFontRelative(doc, nullptr, &text, caSize, -1);
            // Text that no step changes (none left to shrink) counts as at the smallest.
            if (operation->Count() != records) {
                int32_t now = Paginate(doc);
                shrunk = now != pages;
                // On success the recorded steps stay in the open operation and become part of its
                // undo.
                if (shrunk)
                    break;
                continue;
            }
        }
        // Reached when no further step is possible: the trial steps are taken back, and the pages
        // are laid out again for the restored sizes.
        UndoRecordsFrom(doc, firstRecord);
        Paginate(doc);
        break;
    }
    doc.Selection().Assign(*saved);
    ReleaseFragment(std::move(saved));
    SaveSelectionForUpdate(doc);
    return shrunk;
}

/*
 * Keeps the hidden paragraph stretches of documents in one program-wide map, and a
 * CollapsedHeadings object works on its document's entry by reference. The paragraphs' Collapsed
 * flags are the source and the ranges are derived from them: toggling or expanding a heading marks
 * the ranges stale, and the next query rebuilds them before reading. An object must not be used
 * after ForgetCollapsedRanges has erased the entry it refers to.
 */
#include "document/view/CollapsedHeadings.h"

#include "document/DocumentSettings.h"
#include "document/TDoc.h"
#include "document/selection/TCompoundFragment.h"
#include "document/tables/TTableRowFormat.h"
#include "document/tables/TableQueries.h"
#include "document/undo/EditStateFlags.h"

#include <map>
#include <utility>

namespace {

// Keyed by the document and its serial, so that a new document at a freed address never
// takes an old one's ranges.
using RangesByDocument =
    std::map<std::pair<const TDoc *, int32_t>, std::vector<CollapsedHeadings::ParPair>>;

RangesByDocument &Ranges()
{
    static RangesByDocument ranges;
    return ranges;
}

int8_t LevelOf(const TDoc &doc, int32_t par)
{
    return doc.ParagraphAt(par)->Attrs().OutlineLevel;
}

} // namespace

CollapsedHeadings::CollapsedHeadings(TDoc &doc)
    : doc_(doc), ranges_(::Ranges()[{&doc, doc.SerialNumber()}])
{
}

void ForgetCollapsedRanges(const TDoc &doc)
{
    ::Ranges().erase({&doc, doc.SerialNumber()});
}

bool CollapsedHeadingsKeptInFiles()
{
    return GetDocumentSettings().Options().CollapsibleHeadings == kCollapsibleHeadingsSaved;
}

bool CollapsedHeadings::CanCollapseHeading(int32_t par) const
{
    // The test against the story's last paragraph also makes par + 1 below a valid paragraph to
    // read.
    if (GetDocumentSettings().Options().CollapsibleHeadings == kCollapsibleHeadingsDisabled ||
        par >= doc_.StoryLastPar(spMain) || doc_.StoryOfPar(par) != spMain ||
        IsParInTable(doc_, par))
        return false;
    int8_t level = LevelOf(doc_, par);
    // Something must be there to hide: a deeper paragraph, or a table, which counts whatever its
    // own outline level as long as the heading is above body level.
    return LevelOf(doc_, par + 1) > level ||
           (level < kBodyTextOutlineLevel && IsParInTable(doc_, par + 1));
}

int32_t CollapsedHeadings::LastHiddenBy(int32_t h) const
{
    int32_t mainLast = doc_.StoryLastPar(spMain);
    int8_t level = LevelOf(doc_, h);
    int32_t last = h;
    // With h = 4 and levels 0, 2, 1, 0 from there on, 5 and 6 are hidden and 7 stops the walk,
    // giving 6. A table is taken whole without comparing levels, so a stretch never ends inside
    // one.
    while (last < mainLast) {
        int32_t next = last + 1;
        if (IsParInTable(doc_, next)) {
            TTextRange table;
            GetTableRange(doc_, next, table);
            last = table.End.Par;
        } else if (LevelOf(doc_, next) > level) {
            last = next;
        } else {
            break;
        }
    }
    return last;
}

int32_t CollapsedHeadings::RebuildCollapsedRanges()
{
    if (!doc_.StateFlag(sfCollapsedRangesStale))
        return static_cast<int32_t>(ranges_.size());
    doc_.SetStateFlag(sfCollapsedRangesStale, false);
    ranges_.clear();
    int32_t mainLast = doc_.StoryLastPar(spMain);
    for (int32_t h = doc_.StoryFirstPar(spMain); h <= mainLast; ++h) {
        const TParAttrs &attrs = doc_.ParagraphAt(h)->Attrs();
        if (attrs.Collapsed != 1 || attrs.OutlineLevel > 8 || IsParInTable(doc_, h))
            continue;
        int32_t last = LastHiddenBy(h);
        if (last > h)
            ranges_.emplace_back(h + 1, last);
        // Collapsed headings inside the stretch get no range of their own. That keeps the ranges
        // ascending and disjoint, which GetCollapsedRange relies on.
        h = last;
    }
    return static_cast<int32_t>(ranges_.size());
}

void CollapsedHeadings::AppendHiddenRanges(TCompoundFragment &fragment)
{
    for (const auto &[first, last] : Ranges()) {
        TTextRange range;
        MakeRange(first, 0, last, doc_.ParagraphAt(last)->Length(), range);
        fragment.InsertRange(fragment.Count(), range);
    }
}

CollapsedHeadings::ParPair CollapsedHeadings::GetCollapsedRange(int32_t par)
{
    if (!doc_.Window())
        return {-1, -1};
    RebuildCollapsedRanges();
    // Searching from the back, the first range starting at or before par is the only one that can
    // hold it. With (3,5) and (9,12), par 7 stops at (3,5) and is visible because 5 < 7.
    for (auto it = ranges_.rbegin(); it != ranges_.rend(); ++it) {
        if (it->first <= par)
            return it->second >= par ? *it : ParPair{-1, -1};
    }
    return {-1, -1};
}

void CollapsedHeadings::MarkStale()
{
    doc_.SetStateFlag(sfCollapsedRangesStale, true);
}

void CollapsedHeadings::ToggleCollapsedHeading(const TTextPos &heading)
{
    TParAttrs &attrs = doc_.ParagraphAt(heading.Par)->Attrs();
    attrs.Collapsed = attrs.Collapsed == 1 ? 0 : 1;
    MarkStale();
}

bool CollapsedHeadings::ExpandCollapsedInFragment(const TCompoundFragment &fragment)
{
    if (RebuildCollapsedRanges() == 0 || IsFragmentEmpty(&fragment))
        return false;
    bool expanded = false;
    for (int32_t i = 0; i < fragment.Count(); ++i) {
        const TTextRange &range = *fragment.GetRange(i);
        // After an expansion p stays where it is, because a collapsed heading nested in the opened
        // stretch may now hide it through a range of its own. The loop moves on only once p is
        // visible.
        for (int32_t p = range.End.Par; p >= range.Start.Par;) {
            ParPair hidden = GetCollapsedRange(p);
            if (hidden.first < 0) {
                --p;
                continue;
            }
            doc_.ParagraphAt(hidden.first - 1)->Attrs().Collapsed = 0;
            MarkStale();
            expanded = true;
        }
    }
    return expanded;
}

int32_t CollapsedHeadings::SkipCollapsedBackward(int32_t par)
{
    ParPair hidden = GetCollapsedRange(par);
    return hidden.first >= 0 ? hidden.first - 1 : par;
}

void CollapsedHeadings::MoveOutOfCollapsed(const TTextPos &pos, TTextPos &out)
{
    out = pos;
    int32_t visible = SkipCollapsedBackward(pos.Par);
    if (visible != pos.Par)
        SetPos(visible, doc_.ParagraphAt(visible)->Length(), out);
}

bool CollapsedHeadings::IsParHidden(int32_t par)
{
    return IsParInMergedCell(doc_, par) || GetCollapsedRange(par).first >= 0;
}

void CollapsedHeadings::ClearAll()
{
    for (int32_t p = 0; p < doc_.ParagraphCount(); ++p)
        doc_.ParagraphAt(p)->Attrs().Collapsed = 0;
    ranges_.clear();
    // The empty ranges already agree with the cleared flags, so no rebuild is due.
    doc_.SetStateFlag(sfCollapsedRangesStale, false);
}

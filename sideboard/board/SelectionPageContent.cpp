/*
 * Gathers the ranges the page stands for and a short text for each. The locked fragments are tried
 * first, then the selection saved by a hover preview, then the live selection. Texts and Ranges
 * are filled in step, so row i describes range i.
 */
#include "sideboard/board/SelectionPageContent.h"

#include "document/TDoc.h"
#include "document/selection/SelectionFormats.h"
#include "document/view/DocumentViewMarks.h"
#include "document/words/WordUnits.h"

#include <algorithm>
#include <string>

namespace {

std::vector<TTextRange> RangesOf(const TCompoundFragment &fragment)
{
    std::vector<TTextRange> ranges;
    if (IsFragmentEmpty(&fragment))
        return ranges;
    for (int32_t i = 0; i < fragment.Count(); ++i)
        ranges.push_back(*fragment.GetRange(i));
    return ranges;
}

// The row's text: the fragment's first paragraph only, and no more than a row shows.
WideString RowText(TDoc &doc, const TTextRange &range)
{
    // The cuts are made on a copy, so the stored range keeps its full extent.
    TTextRange shown = range;
    if (shown.End.Par != shown.Start.Par)
        SetPosBeforeParMark(doc, shown.End, shown.Start.Par);
    // In one paragraph, a range from offset 40 to 300 is cut to end at 140; one ending at 90 is
    // left as it is.
    shown.End.Offset = std::min(shown.End.Offset, shown.Start.Offset + kSelectionRowChars);
    return WordUnits(doc, nullptr).GetText(shown, rtPlain);
}

WideString Widened(const std::string &text)
{
    return WideString(text.begin(), text.end());
}

} // namespace

WideString SelectionPageContent::Caption() const
{
    if (Empty)
        return kNoSelectedFragments;
    const std::string count = std::to_string(Texts.size());
    return Widened((Locked ? "Locked fragments (" : "Selected fragments (") + count + "):");
}

std::vector<TTextRange> SelectionPageRanges(const TDoc &doc)
{
    std::vector<TTextRange> locked = RangesOf(doc.FieldRegistry().LockedRanges());
    if (!locked.empty())
        return locked;
    const TTemporaryHighlight &preview = ViewMarksOf(doc).Highlight;
    if (preview.State != 0) {
        const std::vector<TTextRange> &saved = preview.SavedSelection;
        // A single empty range is just a caret, which must give an empty page rather than one
        // blank row.
        const bool caretOnly = saved.size() == 1 && IsRangeEmpty(saved.front());
        return caretOnly ? std::vector<TTextRange>{} : saved;
    }
    return RangesOf(doc.Selection());
}

SelectionPageContent CollectSelectionPage(TDoc &doc)
{
    SelectionPageContent content;
    content.Ranges = SelectionPageRanges(doc);
    // This is the same test that SelectionPageRanges uses to choose the locked fragments, so the
    // caption agrees with the rows.
    content.Locked = !RangesOf(doc.FieldRegistry().LockedRanges()).empty();
    content.Empty = content.Ranges.empty();
    for (const TTextRange &range : content.Ranges)
        content.Texts.push_back(RowText(doc, range));
    return content;
}

// Find similar formatting: the report of the whole text, the entries of the selection's
// set attributes intersected, and the result made the selection.
#include "editing/SimilarFormatting.h"

#include "document/FormattingReport.h"
#include "document/TDoc.h"
#include "document/selection/DocSelection.h"
#include "document/selection/SelectionFormats.h"
#include "document/selection/SelectionQueries.h"
#include "document/selection/SelectionRanges.h"

#include <algorithm>
#include <optional>
#include <vector>

namespace {

using Ranges = std::vector<TTextRange>;

// Copies the ranges out, so cutting the match down leaves the report's own fragment as it is.
Ranges RangesOf(const TCompoundFragment &fragment)
{
    Ranges ranges;
    for (int32_t i = 0; i < fragment.Count(); ++i)
        ranges.push_back(*fragment.GetRange(i));
    return ranges;
}

// Both in text order without overlaps, as the report's entries are.
Ranges Intersect(const Ranges &a, const Ranges &b)
{
    Ranges out;
    // Walks both lists once. For a = 0-10 and b = 5-7, 8-12 it gives 5-7, moves on in b because
    // 5-7 ends first, gives 8-10 and then runs out of a.
    for (size_t i = 0, j = 0; i < a.size() && j < b.size();) {
        TTextRange common{ComparePos(a[i].Start, b[j].Start) > 0 ? a[i].Start : b[j].Start,
                          ComparePos(a[i].End, b[j].End) < 0 ? a[i].End : b[j].End};
        if (ComparePos(common.Start, common.End) < 0)
            out.push_back(common);
        // The range that ends first can meet nothing further on, while the other may still reach
        // into the next one. With equal ends either could go, as the one left yields empty
        // overlaps.
        if (ComparePos(a[i].End, b[j].End) < 0)
            ++i;
        else
            ++j;
    }
    return out;
}

// The stretches that carry every value asked for so far; empty once one is missing.
class Match
{
public:
    void Narrow(const TRevealedFormatting &record, int32_t attribute, int32_t value,
                int32_t companion)
    {
        if (failed_)
            return;
        auto entry = std::find_if(
            record.Entries.begin(), record.Entries.end(), [&](const TRevealedEntry &e) {
                return e.Attribute == attribute && e.Value == value && e.Companion == companion;
            });
        if (entry == record.Entries.end()) {
            failed_ = true;
            return;
        }
        const Ranges ranges = RangesOf(*entry->Ranges);
        // No value means nothing has been asked yet, so the first attribute's ranges are taken
        // whole; later ones cut them down.
        ranges_ = ranges_ ? Intersect(*ranges_, ranges) : ranges;
        failed_ = ranges_->empty();
    }
    bool Failed() const { return failed_; }
    // With no attribute asked for, the result is empty, not the whole text.
    Ranges Result() const { return failed_ || !ranges_ ? Ranges{} : *ranges_; }

private:
    std::optional<Ranges> ranges_;
    bool failed_ = false;
};

void MatchFont(const TDoc &doc, Match &match)
{
    const TRevealedFormatting &record = FormattingReportOf(doc).Records[rkCharacter];
    // The language is not compared; the character style is not in the report.
    for (int attribute = caKerning; attribute >= 0; --attribute) {
        const int32_t value = doc.SelectionCharFormat[attribute];
        if (attribute != caCharStyle && value != kUnsetCharAttr)
            match.Narrow(record, attribute, value, kNoRevealedValue);
    }
}

int32_t CompanionOf(const TParAttrs &attrs, int field)
{
    // The left indent is matched together with the first indent, and line spacing with its
    // multiple, through the entry's companion value.
    if (field == pfLeftIndent)
        return GetParAttr(attrs, pfFirstIndent);
    if (field == pfLineSpacing)
        return GetParAttr(attrs, pfLineMultiple);
    return kNoRevealedValue;
}

void MatchParagraph(const TDoc &doc, Match &match)
{
    const TRevealedFormatting &record = FormattingReportOf(doc).Records[rkParagraph];
    const TParAttrs &attrs = doc.SelectionParFormat;
    for (int field = kParAttrsFieldCount - 1; field >= 0; --field) {
        // First indent and line multiple take part just as companions, so an unset left indent
        // leaves the first indent out of the match as well.
        const bool compared = field != pfFirstIndent && field != pfLineMultiple &&
                              field != pfStyle && (field < pfList || field > pfCollapsed);
        if (compared && !IsParAttrUnset(attrs, field))
            match.Narrow(record, field, GetParAttr(attrs, field), CompanionOf(attrs, field));
    }
}

// Ends at a paragraph start go back to the end of the paragraph before; starts at a
// paragraph end go on to the next paragraph; empty ranges go.
std::unique_ptr<TCompoundFragment> Tidy(const TDoc &doc, const Ranges &ranges)
{
    std::unique_ptr<TCompoundFragment> out;
    for (TTextRange range : ranges) {
        // An end at 5:0 of a range begun in paragraph 3 becomes the end of paragraph 4.
        if (range.End.Offset == 0 && range.End.Par > range.Start.Par)
            SetPosAtParEnd(doc, range.End, range.End.Par - 1);
        if (range.Start.Offset >= doc.ParagraphAt(range.Start.Par)->Length() &&
            range.Start.Par + 1 < doc.ParagraphCount())
            range.Start = {range.Start.Par + 1, 0};
        // A range over nothing but the break between paragraphs 3 and 4 has by now its end at the
        // end of 3 and its start at 4:0, so it goes here.
        if (ComparePos(range.Start, range.End) >= 0)
            continue;
        if (!out)
            out = FragmentFromRange(range);
        else
            out->InsertRange(out->Count(), range);
    }
    if (out)
        NormalizeRanges(doc, *out);
    return out;
}

bool SelectsTheSame(const TDoc &doc, const TCompoundFragment &result)
{
    if (HasSelection(doc))
        return FragmentsEqual(result, doc.Selection());
    // Without a selection, a caret inside the one range found, or at either edge of it, counts as
    // the same.
    return result.Count() == 1 && IsPosInRangeClosed(doc.Caret, *result.GetRange(0));
}

void ShowResult(TDoc &doc, const TCompoundFragment &result)
{
    doc.Selection().Assign(result);
    {
        StateFlagScope placing(doc, {sfPlacingCaret});
        // The caret goes to the start of the first range and the anchor to the end of the active
        // one; the flag is off again before the update and the scrolling.
        doc.Caret = result.GetRange(0)->Start;
        doc.Anchor = result.Active()->End;
    }
    DocSelection selection(doc);
    selection.UpdateSelectionState();
    selection.ScrollSelectionIntoView();
}

} // namespace

int32_t SelectSimilarFormatting(TDoc &doc, bool font, bool paragraph)
{
    std::unique_ptr<TCompoundFragment> whole = AcquireFragment();
    MakeStoriesFragment(doc, *whole);
    // Collecting is skipped for the fragment last reported, so that memory is cleared to get a
    // fresh report.
    ForgetReportedFragment(doc);
    CollectSimilarlyFormatted(doc, *whole, {.ActualFormat = true, .StyleDifferences = false});
    // Later requests must not take this whole-text report for their own. The matching below still
    // reads the records after this call.
    ForgetReportedFragment(doc);
    ReleaseFragment(std::move(whole));
    // One Match serves both kinds, so with both asked for a stretch has to carry the font and the
    // paragraph values.
    Match match;
    if (font)
        MatchFont(doc, match);
    if (paragraph)
        MatchParagraph(doc, match);
    std::unique_ptr<TCompoundFragment> result = Tidy(doc, match.Result());
    if (!result || SelectsTheSame(doc, *result)) {
        if (result)
            ReleaseFragment(std::move(result));
        return 0;
    }
    ShowResult(doc, *result);
    // Read before the fragment is given back.
    const int32_t count = result->Count();
    ReleaseFragment(std::move(result));
    return count;
}

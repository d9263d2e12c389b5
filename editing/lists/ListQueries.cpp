/*
 * Answers questions about a document's lists by scanning paragraphs and comparing the list handle
 * in their attributes; membership is worked out afresh on each call. ListParagraphs is the base
 * scan, and its ascending indexes feed the fragment builder, the common format, the full-selection
 * test and the place rule of the join search. FindJoinableList walks outwards from the selection
 * and puts each paragraph's list to Qualifies, which checks definition and styles first and
 * distance last. The working fragments of the selection test and the join search go back through
 * ReleaseFragment before the result is returned.
 */
#include "editing/lists/ListQueries.h"

#include "document/TAutoList.h"
#include "document/TDoc.h"
#include "document/selection/SelectionFormats.h"
#include "document/selection/TCompoundFragment.h"
#include "document/styles/TStyle.h"
#include "platform/MulDiv.h"

#include <algorithm>

namespace {

// Headers and footers come after main text, footnotes and endnotes in the paragraph order, so
// counts of 100, 4 and 2 give 106 as their first index.
int32_t HeadersFootersFirstPar(const TDoc &doc)
{
    return doc.MainCount() + doc.StoryCount(spFootnotes) + doc.StoryCount(spEndnotes);
}

// A copy of fragment (the selection, or the caret's paragraph, when empty) whose ranges
// cover whole paragraphs.
std::unique_ptr<TCompoundFragment> WholeParagraphs(TDoc &doc, const TCompoundFragment *fragment)
{
    std::unique_ptr<TCompoundFragment> out =
        IsFragmentEmpty(fragment) ? SelectionOrCaretPar(doc) : CloneFragment(*fragment);
    // Only the copy is widened; the fragment passed in keeps its offsets.
    for (int32_t r = 0; r < out->Count(); ++r) {
        TTextRange &range = *out->GetRange(r);
        range.Start.Offset = 0;
        range.End.Offset = doc.ParagraphAt(range.End.Par)->Length();
    }
    return out;
}

// Offsets play no part: a paragraph of which only some characters are covered still counts as
// inside.
bool InsideFragment(const TCompoundFragment &fragment, int32_t par)
{
    for (int32_t r = 0; r < fragment.Count(); ++r) {
        const TTextRange &range = *fragment.GetRange(r);
        if (par >= range.Start.Par && par <= range.End.Par)
            return true;
    }
    return false;
}

// Whether one of pars lies at most distance paragraphs from the first or the last
// paragraph of a range of fragment.
bool NearRangeEnds(const TCompoundFragment &fragment, const std::vector<int32_t> &pars,
                   int32_t distance)
{
    for (int32_t r = 0; r < fragment.Count(); ++r) {
        const TTextRange &range = *fragment.GetRange(r);
        for (int32_t par : pars) {
            if (std::abs(par - range.Start.Par) <= distance ||
                std::abs(par - range.End.Par) <= distance)
                return true;
        }
    }
    return false;
}

// Looks at neighbours only, so pars must ascend, as ListParagraphs returns them. None or one
// counts as consecutive.
bool Consecutive(const std::vector<int32_t> &pars)
{
    for (size_t i = 1; i < pars.size(); ++i) {
        if (pars[i] - pars[i - 1] > 1)
            return false;
    }
    return true;
}

constexpr int32_t kLoneItemReach = 10; // paragraphs

// Decides by distance whether the candidate is close enough to join. The tests run from the
// narrowest reach to the widest: touching a range, then a lone item, then a list whose own gaps
// show how widely it is spread.
bool QualifiesByPlace(const TDoc &doc, ObjectHandle candidate, const TCompoundFragment &fragment)
{
    const std::vector<int32_t> pars = ListParagraphs(doc, candidate, lsBodyAndNotes);
    if (pars.empty())
        return false;
    for (int32_t r = 0; r < fragment.Count(); ++r) {
        const TTextRange &range = *fragment.GetRange(r);
        for (int32_t par : pars) {
            // The margin of one admits a list directly before or after a range: for paragraphs 20
            // to 25, an item anywhere from 19 to 26 is enough.
            if (par >= range.Start.Par - 1 && par <= range.End.Par + 1)
                return true;
        }
    }
    if (pars.size() == 1)
        return NearRangeEnds(fragment, pars, kLoneItemReach);
    // An unbroken block has no gaps to measure a reach from, so it joins only through the test
    // above.
    if (Consecutive(pars))
        return false;
    // Twice the average gap between items: paragraphs 10, 12 and 16 give 2 * 6 / 2 = 6. The
    // divisor is at least 1, since a single paragraph was dealt with above.
    const int32_t spacing =
        platform::MulDiv(2, pars.back() - pars.front(), static_cast<int32_t>(pars.size()) - 1);
    return NearRangeEnds(fragment, pars, spacing);
}

bool Qualifies(TDoc &doc, ObjectHandle candidate, const TAutoList &list,
               const TCompoundFragment &fragment, bool headersFooters)
{
    const TAutoList *definition = candidate > 0 ? doc.List(candidate) : nullptr;
    if (!definition || !AutoListsEqual(*definition, list, 0) || IsListUsedByStyle(doc, candidate))
        return false;
    // Place does not matter for a list of bullets alone or within headers and footers; other lists
    // must also lie near the fragment.
    if (definition->IsAllBullets() || headersFooters)
        return true;
    return QualifiesByPlace(doc, candidate, fragment);
}

} // namespace

std::vector<int32_t> ListParagraphs(const TDoc &doc, ObjectHandle list, uint8_t scope)
{
    // The scan covers first up to, but not including, end. A scope other than the two tested below
    // takes in the whole document.
    int32_t first = 0;
    int32_t end = doc.ParagraphCount();
    if (scope == lsBodyAndNotes)
        end = HeadersFootersFirstPar(doc);
    else if (scope == lsHeadersFooters)
        first = HeadersFootersFirstPar(doc);
    std::vector<int32_t> out;
    for (int32_t i = first; i < end; ++i) {
        if (doc.ParagraphAt(i)->Attrs().List == list)
            out.push_back(i);
    }
    return out;
}

std::unique_ptr<TCompoundFragment> GetListParagraphs(const TDoc &doc, ObjectHandle list,
                                                     uint8_t scope)
{
    std::unique_ptr<TCompoundFragment> out = AcquireFragment();
    const std::vector<int32_t> pars = ListParagraphs(doc, list, scope);
    // The count stays at one or more, so without paragraphs the fragment keeps a single range that
    // the loop does not fill.
    out->SetCount(std::max<int32_t>(1, static_cast<int32_t>(pars.size())));
    for (size_t i = 0; i < pars.size(); ++i)
        *out->GetRange(static_cast<int32_t>(i)) = {{pars[i], 0},
                                                   {pars[i], doc.ParagraphAt(pars[i])->Length()}};
    return out;
}

void GetListCommonFormat(TDoc &doc, ObjectHandle list, TParAttrs (&pars)[9], TCharAttrs (&chars)[9])
{
    bool seen[kListLevelCount] = {};
    for (int32_t level = 0; level < kListLevelCount; ++level) {
        pars[level] = AllUnsetParAttrs();
        ClearCharAttrs(chars[level]);
    }
    for (int32_t i : ListParagraphs(doc, list, lsWholeDocument)) {
        const TPar &par = *doc.ParagraphAt(i);
        // Levels outside 0 to 8 are clamped, since they index the caller's arrays of nine.
        const int32_t level = std::clamp<int32_t>(par.Attrs().ListLevel, 0, kListLevelCount - 1);
        TCharAttrs text;
        const TTextRange range{{i, 0}, {i, std::max(0, par.Length() - 1)}};
        GetCommonCharFormat(doc, nullptr, range, text);
        TCharAttrs end;
        GetParCharFormatAt(doc, i, par.Length(), end);
        // An attribute of the paragraph end survives only where the paragraph's text agrees with
        // it throughout.
        MarkDifferingCharAttrs(end, text);
        TParAttrs attrs = par.Attrs();
        ClearParAttr(attrs, pfStyle);
        ClearParAttr(attrs, pfList);
        ClearParAttr(attrs, pfListLevel);
        // The first paragraph of a level is taken as it is: compared with the all-unset start, its
        // fields would count as differing and be lost.
        if (!seen[level]) {
            pars[level] = attrs;
            chars[level] = end;
            seen[level] = true;
            continue;
        }
        MarkDifferingParFields(pars[level], attrs);
        MarkDifferingCharAttrs(chars[level], end);
    }
}

// A level restricts the test to paragraphs at that level, except in a single-level list, where
// every paragraph counts. A list without a definition or without paragraphs is never fully
// selected.
bool IsListFullySelected(const TDoc &doc, ObjectHandle list, int32_t level)
{
    const TAutoList *definition = doc.List(list);
    const std::vector<int32_t> pars = ListParagraphs(doc, list, lsWholeDocument);
    if (!definition || pars.empty())
        return false;
    std::unique_ptr<TCompoundFragment> selection = SelectionOrCaretPar(doc);
    bool all = true;
    for (int32_t i : pars) {
        const bool counts = definition->SingleLevel || level == kAnyListLevel ||
                            doc.ParagraphAt(i)->Attrs().ListLevel == level;
        if (counts && !InsideFragment(*selection, i)) {
            all = false;
            break;
        }
    }
    ReleaseFragment(std::move(selection));
    return all;
}

bool IsListUsedByStyle(const TDoc &doc, ObjectHandle list)
{
    const TStyleList &styles = doc.Styles();
    for (int32_t i = 0; i < styles.Count(); ++i) {
        if (styles[i].ParAttrs.List == list)
            return true;
    }
    return false;
}

bool InSameList(const TDoc &doc, int32_t first, int32_t second)
{
    const int32_t count = doc.ParagraphCount();
    if (first < 0 || second < 0 || first >= count || second >= count)
        return false;
    const ObjectHandle list = doc.ParagraphAt(first)->Attrs().List;
    // The handle must be positive, otherwise two paragraphs without a list would pass as sharing
    // one.
    return list > 0 && doc.ParagraphAt(second)->Attrs().List == list;
}

// Searches from the active range back to the start of the story, then forward to its end, and
// stops at the first list that qualifies. An earlier list therefore wins over a later one, even if
// the later one is nearer.
ObjectHandle FindJoinableList(TDoc &doc, ObjectHandle list, const TCompoundFragment *fragment)
{
    const TAutoList *definition = doc.List(list);
    if (!definition)
        return kNoHandle;
    std::unique_ptr<TCompoundFragment> pars = WholeParagraphs(doc, fragment);
    const TTextRange last = *pars->Active();
    const TStoryPart story = doc.StoryOfPar(last.Start.Par);
    TTextRange bounds;
    // In headers and footers the search keeps to the one being edited; the whole story serves when
    // no such range can be made.
    if (story != spHeadersFooters || !MakeEditedHeaderFooterRange(doc, bounds))
        MakeStoryRange(doc, story, bounds);
    const bool headersFooters = story == spHeadersFooters;
    ObjectHandle found = kNoHandle;
    auto consider = [&](int32_t i) {
        // Paragraphs in any range of the fragment are passed over, as they are the ones that would
        // do the joining.
        if (InsideFragment(*pars, i))
            return false;
        const ObjectHandle candidate = doc.ParagraphAt(i)->Attrs().List;
        if (!Qualifies(doc, candidate, *definition, *pars, headersFooters))
            return false;
        found = candidate;
        return true;
    };
    bool done = false;
    for (int32_t i = last.Start.Par - 1; !done && i >= bounds.Start.Par; --i)
        done = consider(i);
    for (int32_t i = last.End.Par + 1; !done && i <= bounds.End.Par; ++i)
        done = consider(i);
    ReleaseFragment(std::move(pars));
    return found;
}

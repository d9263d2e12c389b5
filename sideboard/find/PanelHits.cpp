/*
 * Collects find hits for the panel in timed slices and builds the three-part text shown for each.
 * A slice starts at PanelResumePar in the document's search state, appends ranges, records and
 * texts, and leaves there the paragraph for the next slice, or -1 once the search is done, so a
 * collection can take repeated calls. HitText gathers the context before, the found text and the
 * context after, and passes each through ShortenSnippet.
 */
#include "sideboard/find/PanelHits.h"

#include "document/DocSearchStates.h"
#include "document/PlainTextStack.h"
#include "document/TDoc.h"
#include "document/view/DocumentViewMarks.h"
#include "document/words/WordUnits.h"
#include "platform/TextCase.h"
#include "sideboard/find/FindEngine.h"
#include "sideboard/find/KeptFindCompilation.h"
#include "sideboard/find/SearchClock.h"
#include "sideboard/find/SearchSettings.h"

namespace {

constexpr int32_t kSnippetChars = 32;
constexpr int32_t kShortestSnippet = 9;
constexpr int32_t kSliceMs = 100;
// Slices one paragraph may take before its cut-off attempt is passed over as no hit.
constexpr int32_t kMostCutOffSlices = 10;
constexpr std::u16string_view kEllipsis = u" ... ";
constexpr char16_t kLineBreak = 0x000D;

WideString TextOf(TDoc &doc, int32_t par, int32_t from, int32_t to)
{
    return WordUnits(doc, nullptr).GetText({{par, from}, {par, to}}, rtPlain);
}

int32_t TextEnd(TDoc &doc, int32_t par)
{
    // Leaves out the paragraph's last character; a length of 0 gives 0 instead of -1.
    return std::max(doc.ParagraphAt(par)->Length() - 1, 0);
}

// Just b is range-tested, so callers can pass the paragraph before or after without a check of
// their own, while a must be a valid paragraph.
bool SameStory(TDoc &doc, int32_t a, int32_t b)
{
    return b >= 0 && b < doc.ParagraphCount() && doc.StoryOfPar(a) == doc.StoryOfPar(b);
}

void TrimEnd(WideString &text)
{
    while (!text.empty() && text.back() == u' ')
        text.pop_back();
}

void TrimStart(WideString &text)
{
    text.erase(0, text.find_first_not_of(u' ') == WideString::npos ? text.size()
                                                                   : text.find_first_not_of(u' '));
}

// The found text from at: within its paragraph, or when it runs on, a short first part
// with the next paragraph (up to end) behind a line break.
WideString FoundText(TDoc &doc, const TTextPos &at, const TTextPos &end)
{
    WideString text =
        TextOf(doc, at.Par, at.Offset, end.Par == at.Par ? end.Offset : TextEnd(doc, at.Par));
    const int32_t next = at.Par + 1;
    // A first part over 32 characters is cut by ShortenSnippet anyway, so the next paragraph isn't
    // read. A match over three or more paragraphs shows text of its first two at most.
    if (end.Par == at.Par || static_cast<int32_t>(text.size()) > kSnippetChars ||
        !SameStory(doc, at.Par, next))
        return text;
    text += kLineBreak;
    text += TextOf(doc, next, 0, end.Par == next ? end.Offset : TextEnd(doc, next));
    TrimEnd(text);
    return text;
}

// A hit at offset 0 of paragraph 5 takes its context from paragraph 4, and paragraph 3 goes in
// front if that text has 32 characters or fewer. At the start of a story the context is empty.
WideString ContextBefore(TDoc &doc, const TTextPos &begin)
{
    int32_t par = begin.Par;
    WideString text;
    if (begin.Offset == 0) {
        if (!SameStory(doc, begin.Par, begin.Par - 1))
            return {};
        par = begin.Par - 1;
        text = TextOf(doc, par, 0, TextEnd(doc, par));
    } else {
        text = TextOf(doc, par, 0, begin.Offset);
    }
    if (static_cast<int32_t>(text.size()) <= kSnippetChars && SameStory(doc, par, par - 1)) {
        WideString earlier = TextOf(doc, par - 1, 0, TextEnd(doc, par - 1));
        TrimStart(earlier);
        text = earlier + kLineBreak + text;
    }
    return text;
}

WideString ContextAfter(TDoc &doc, const TTextPos &end)
{
    if (end.Offset < TextEnd(doc, end.Par))
        return TextOf(doc, end.Par, end.Offset, TextEnd(doc, end.Par));
    if (!SameStory(doc, end.Par, end.Par + 1))
        return {};
    return TextOf(doc, end.Par + 1, 0, TextEnd(doc, end.Par + 1));
}

bool IsAlnum(char16_t c)
{
    return platform::IsLetterOrDigitUnit(c);
}

} // namespace

// Each round drops the word at the cut side with the character next to it, or a single character
// where no word stands there. 36 characters ending in " word" lose 5, which leaves 31 and then the
// ellipsis. One word of 40 letters would leave 0, below 9, so it stays whole.
WideString ShortenSnippet(const WideString &text, bool atStart)
{
    if (static_cast<int32_t>(text.size()) <= kSnippetChars)
        return text;
    WideString out = text;
    while (static_cast<int32_t>(out.size()) > kSnippetChars) {
        const size_t size = out.size();
        size_t run = 0;
        while (run < size && IsAlnum(atStart ? out[run] : out[size - 1 - run]))
            ++run;
        const size_t removed = run == 0 ? 1 : std::min(run + 1, size);
        if (run > 0 && static_cast<int32_t>(size - removed) < kShortestSnippet)
            break;
        if (atStart)
            out.erase(0, removed);
        else
            out.resize(size - removed);
    }
    return atStart ? WideString(kEllipsis) + out : out + WideString(kEllipsis);
}

WideString HitText(TDoc &doc, const TTextRange &found)
{
    const WideString before = ShortenSnippet(ContextBefore(doc, found.Start), true);
    const WideString text = ShortenSnippet(FoundText(doc, found.Start, found.End), false);
    const WideString after = ShortenSnippet(ContextAfter(doc, found.End), false);
    // The marks go in even around an empty part, so the text has the same six marks whatever was
    // found.
    WideString out;
    out += kSnippetMark;
    out += before;
    out += kSnippetMark;
    out += kFoundMark;
    out += text;
    out += kFoundMark;
    out += kSnippetMark;
    out += after;
    out += kSnippetMark;
    return out;
}

bool CollectPanelHits(TDoc &doc, const WideString &findText)
{
    TDocSearchState &state = SearchStateOf(doc);
    // Nothing is left to collect, which doesn't count as a failure.
    if (state.PanelResumePar < 0)
        return true;
    const TSearchSettings &settings = SearchSettings();
    if (!CompileFindKept(findText, settings.Has(kFindWildcards), settings.Has(kFindWholeWords)))
        return false;
    const int32_t last = doc.StoryLastPar(spEndnotes);
    TCompoundFragment scope;
    scope.SetRange(state.PanelResumePar, 0, last, doc.ParagraphAt(last)->Length());
    const TOwnSearch own{&scope, settings.Has(kFindExactMatch), true};
    TFindWalk walk;
    walk.Idle = true;
    walk.Own = &own;
    walk.Deadline = SearchTick() + kSliceMs;
    walk.Bound = {doc.ParagraphCount(), 0};
    TTextPos start{state.PanelResumePar, 0};
    const size_t hitsBefore = state.PanelHitRecords.size();
    TFindResult result;
    for (;;) {
        result = FindFrom(doc, start, walk, nullptr);
        if (!result.Found)
            break;
        const TTextRange &found = result.FoundPart;
        AddFoundRange(*state.PanelHits, found);
        state.PanelHitRecords.push_back(result.WholeMatch);
        const size_t index = state.PanelHitRecords.size() - 1;
        // Hits taken back below lose their record but not their text, so PanelHitTexts can be
        // longer than PanelHitRecords. The leftover entry is overwritten by index.
        if (index < state.PanelHitTexts.size())
            state.PanelHitTexts[index] = HitText(doc, found);
        else
            state.PanelHitTexts.push_back(HitText(doc, found));
        // Goes on behind the found part, not the whole match, so text matched as following context
        // can still belong to the next hit.
        start = found.End;
    }
    const bool cutOff = result.CutOff;
    // The first nine cut-off slices in a row resume at the paragraph where they stopped. The tenth
    // goes one paragraph past it and keeps the hits already taken there.
    if (cutOff && ++state.PanelCutOffSlices < kMostCutOffSlices) {
        // The paragraph is searched again next time: its hits of this slice go.
        while (state.PanelHitRecords.size() > hitsBefore &&
               state.PanelHitRecords.back().End.Par >= result.Stop.Par) {
            state.PanelHitRecords.pop_back();
            state.PanelHits->DeleteRange(state.PanelHits->Count() - 1);
        }
        state.PanelResumePar = result.Stop.Par;
    } else {
        state.PanelCutOffSlices = 0;
        state.PanelResumePar = result.Stop.Par + (cutOff ? 1 : 0);
        if (state.PanelResumePar > last)
            state.PanelResumePar = -1;
    }
    ClearCachedParagraph();
    return true;
}

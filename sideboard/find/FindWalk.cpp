// Choosing what part of a document is searched and walking its start positions.
#include "document/DocSearchStates.h"
#include "document/TDoc.h"
#include "document/selection/DocSelection.h"
#include "document/selection/SelectionFormats.h"
#include "foundation/text/CharClasses.h"
#include "sideboard/find/FindEngine.h"
#include "sideboard/find/FindUi.h"
#include "sideboard/find/PatternMatcher.h"
#include "sideboard/find/SearchClock.h"
#include "sideboard/find/SearchCodes.h"
#include "sideboard/find/SearchSettings.h"
#include "sideboard/find/TToken.h"

namespace {

// A one-paragraph selection this short and with this few words is taken as a search
// text, not as the place to search.
constexpr int32_t kShortSelectionChars = 128;
constexpr int32_t kFewWords = 6;

// Counts the changes from separator to word character, so runs of separators add nothing: "one,
// two" gives 2.
int32_t CountWords(std::u16string_view text)
{
    int32_t words = 0;
    bool inWord = false;
    for (char16_t c : text) {
        const bool word = !IsWordSeparator(c);
        words += word && !inWord;
        inWord = word;
    }
    return words;
}

// Decides between searching the whole document and searching the selection. A mode already set is
// kept. A selection that is empty, made by a find or equal to the full body does not limit the
// search, while one with several ranges or paragraphs does.
uint8_t ProposedMode(TDoc &doc)
{
    const TDocSearchState &state = SearchStateOf(doc);
    if (state.ScopeMode != smWholeDocument)
        return state.ScopeMode;
    const TCompoundFragment &selection = doc.Selection();
    if (IsFragmentEmpty(&selection) || state.MadeByFind)
        return smWholeDocument;
    TTextRange body;
    MakeBodyAndNotesRange(doc, body);
    const TTextRange &range = *selection.GetRange(0);
    if (selection.Count() == 1 && RangesEqual(range, body))
        return smWholeDocument;
    if (selection.Count() > 1 || range.Start.Par != range.End.Par)
        return smSelection;
    const WideString text = SearchCodeText(doc, range);
    // Both limits must be met: 20 characters in three words count as a search text, but 100
    // characters in six words go on to the next test.
    if (range.End.Offset - range.Start.Offset < kShortSelectionChars &&
        CountWords(text) < kFewWords)
        return smWholeDocument;
    // A longer selection that equals the find text, escaped in the same way, is the source of that
    // text and not a place to search.
    return EscapeForWildcards(text) == SearchSettings().FindText ? smWholeDocument : smSelection;
}

void FormatConditions(TDoc &doc, TRunningSearch &search)
{
    const TSearchSettings &settings = SearchSettings();
    if (!settings.FindFormatOn)
        return;
    const TFindFormat &format = settings.FindFormat;
    search.CharCondition = format.Chars;
    search.HasCharCondition = !IsCharAttrsEmpty(format.Chars);
    search.ParCondition = format.Pars;
    // The style goes into the copied condition before the emptiness test, so a format that names
    // only a style still counts as a paragraph condition.
    if (!format.StyleName.empty())
        SetParAttr(search.ParCondition, pfStyle, doc.Styles().FindByName(format.StyleName));
    search.HasParCondition = !IsParAttrsEmpty(search.ParCondition);
}

} // namespace

void SetUpSearchScope(TDoc &doc)
{
    TDocSearchState &state = SearchStateOf(doc);
    const uint8_t before = state.ScopeMode;
    state.ScopeMode = ProposedMode(doc);
    const bool forward = !SearchSettings().Has(kFindBackward);
    // The selection is copied only on entering selection mode. Later calls keep the stored
    // fragment, because by then the document's selection may be a hit. Collapsing it to the span's
    // near end, the start when going forward, puts the caret where the search has to begin.
    if (state.ScopeMode == smSelection && before != smSelection) {
        state.ScopeFragment->Assign(doc.Selection());
        TTextRange span;
        GetFragmentSpan(doc.Selection(), span);
        const TTextPos caret = forward ? span.Start : span.End;
        DocSelection(doc).SetSelection(caret.Par, caret.Offset, caret.Par, caret.Offset, 0);
        doc.Caret = caret;
    } else if (state.ScopeMode == smWholeDocument) {
        // Rebuilt on every call, so edits and newly collapsed headings are taken into account.
        TTextRange body;
        MakeBodyAndNotesRange(doc, body);
        state.ScopeFragment->SetRange(body.Start.Par, body.Start.Offset, body.End.Par,
                                      body.End.Offset);
        DocSelection(doc).ExcludeCollapsedText(*state.ScopeFragment);
    }
}

// Tries one start position after another until a match, the span's end, a cancel, a cut-off or the
// deadline. On return start holds the position where the walk stopped, which for a match is where
// the attempt began; Stop holds the end of the found part instead. A search with its own scope
// leaves LastWholeMatch alone.
TFindResult FindFrom(TDoc &doc, TTextPos &start, const TFindWalk &walk, FindUi *ui)
{
    TDocSearchState &state = SearchStateOf(doc);
    TRunningSearch search;
    search.Doc = &doc;
    search.Backward = !walk.Forward;
    search.Bound = walk.Bound;
    const TOwnSearch *own = walk.Own;
    search.ExactMatch = own ? own->Exact : SearchSettings().Has(kFindExactMatch);
    search.Idle = walk.Idle;
    search.Deadline = walk.Deadline;
    if (ui)
        search.Pump = [ui, &search] {
            // Refreshes the cancel flag after each pump, so a long match attempt can see it too,
            // not only the loop below.
            ui->Pump();
            search.Cancelled = ui->Cancelled();
        };
    if (!own || own->WithFindFormat)
        FormatConditions(doc, search);
    MakeBodyAndNotesRange(doc, search.Searchable);
    TTextRange span = search.Searchable;
    if (own)
        search.Scope = own->Scope;
    else if (state.ScopeMode != smWholeDocument)
        search.Scope = state.ScopeFragment.get();
    if (search.Scope)
        GetFragmentSpan(*search.Scope, span);
    TToken &root = FindTokens().Find;
    // The pattern's first token serves as a cheap filter, which spares a full match attempt where
    // it cannot begin.
    const TToken *first = root.Tokens.empty() ? nullptr : root.Tokens.front().get();
    TFindResult result;
    TTextPos pos = start;
    int32_t par = pos.Par;
    while (!(walk.Forward ? pos.Par > span.End.Par : pos.Par < span.Start.Par) && pos.Par >= 0 &&
           pos.Par < doc.ParagraphCount() && !search.Cancelled && !(ui && ui->Cancelled())) {
        TFoundPart part;
        bool canBegin = pos.Offset >= 0;
        if (canBegin && first)
            canBegin = walk.Forward ? SkipImpossibleStarts(doc, *first, pos, search.ExactMatch,
                                                           search.Breaks)
                                    : !CannotBeginAt(doc, *doc.ParagraphAt(pos.Par), *first, pos,
                                                     search.ExactMatch, search.Breaks);
        if (canBegin) {
            search.Start = pos;
            // A match counts only if both its ends lie in the scope fragment. The span covers the
            // gaps between the fragment's ranges as well, so staying inside the span is not
            // enough.
            if (MatchAt(root, search, part) &&
                (!search.Scope || (IsPosInFragmentClosed(part.Whole.Start, *search.Scope) &&
                                   IsPosInFragmentClosed(part.Whole.End, *search.Scope)))) {
                result.Found = true;
                result.FoundPart = part.Found;
                result.WholeMatch = part.Whole;
                if (!own)
                    state.LastWholeMatch = part.Whole;
                break;
            }
            if (search.CutOff) {
                // Leaves before pos advances, so start still names this position and no possible
                // match is skipped.
                result.CutOff = true;
                break; // tried again in the next slice
            }
        }
        if (walk.Forward) {
            // Going forward, an empty paragraph is tried once at offset 0. Going backward it gets
            // offset -1, which canBegin rejects, and the next step moves on to the paragraph
            // before.
            if (++pos.Offset >= doc.ParagraphAt(pos.Par)->Length())
                pos = {pos.Par + 1, 0};
        } else if (--pos.Offset < 0 && --pos.Par >= 0) {
            pos.Offset = doc.ParagraphAt(pos.Par)->Length() - 1;
        }
        if (pos.Par != par) {
            par = pos.Par;
            // Both directions count upwards. With a span starting at paragraph 10 and a Total of
            // 5, paragraph 12 gives 3 forward and 5 + 10 - 12 = 3 backward.
            if (walk.Progress && ui)
                ui->SetProgress(walk.Forward ? par - span.Start.Par + 1
                                             : walk.Total + span.Start.Par - par);
            // Tested only when the paragraph changes, so a slice can overrun within a long
            // paragraph. A zero deadline means no limit.
            if (walk.Deadline != 0 && SearchTick() - walk.Deadline >= 0)
                break;
        }
    }
    result.Stop = result.Found ? result.FoundPart.End : pos;
    start = pos;
    return result;
}

// Find Next with the wrap question, and the return to where the series began.
#include "document/DocSearchStates.h"
#include "document/PlainTextStack.h"
#include "document/PostEditLayout.h"
#include "document/TDoc.h"
#include "document/selection/DocSelection.h"
#include "document/selection/SelectionFormats.h"
#include "document/selection/SelectionRanges.h"
#include "embedded/UITextIds.h"
#include "foundation/text/UITextCatalogue.h"
#include "sideboard/find/FindEngine.h"
#include "sideboard/find/FindSeries.h"
#include "sideboard/find/FindUi.h"
#include "sideboard/find/PatternMatcher.h"
#include "sideboard/find/SearchClock.h"
#include "sideboard/find/SearchSettings.h"

#include <algorithm>

namespace {

// "Do not show again" entries of the two wrap questions.
constexpr int32_t kWrapDocumentEntry = 14;
constexpr int32_t kWrapSelectionEntry = 30;
// A series asks to wrap at most this many times.
constexpr int32_t kMaxWraps = 15;

} // namespace

// The selection is cloned because the document's own fragment is changed in place by the search
// that follows.
TKeptSelection KeepSelection(TDoc &doc)
{
    TKeptSelection kept;
    kept.Selection = CloneFragment(doc.Selection());
    kept.Caret = doc.Caret;
    kept.MadeByFind = SearchStateOf(doc).MadeByFind;
    kept.Scroll = doc.ScrollPos();
    return kept;
}

// Puts back selection, caret and the find mark, then refreshes the selection state from them. The
// kept scroll position is not applied here.
void RestoreSelection(TDoc &doc, const TKeptSelection &kept)
{
    doc.Selection().Assign(*kept.Selection);
    doc.Caret = kept.Caret;
    SearchStateOf(doc).MadeByFind = kept.MadeByFind;
    DocSelection(doc).UpdateSelectionState();
}

void RestoreFindStart(TDoc &doc, bool dialogVisible)
{
    TDocSearchState &state = SearchStateOf(doc);
    if (!state.FindStartSet)
        return;
    TTextRange body;
    MakeBodyAndNotesRange(doc, body);
    TTextPos pos = state.FindStart;
    // Replacements may have shortened the text since the start was noted, so it is fitted in. A
    // start at paragraph 12, offset 30 becomes paragraph 9, offset 10 when the text now ends with
    // paragraph 9 of length 11.
    pos.Par = std::clamp(pos.Par, body.Start.Par, body.End.Par);
    pos.Offset = std::clamp(pos.Offset, 0, std::max(doc.ParagraphAt(pos.Par)->Length() - 1, 0));
    // A selection that is not empty stays as it is; just the caret moves back.
    if (IsFragmentEmpty(&doc.Selection()))
        DocSelection(doc).SetSelection(pos.Par, pos.Offset, pos.Par, pos.Offset, 0);
    doc.Caret = pos;
    GetPostEditLayout().ScrollCaretIntoView(doc, dialogVisible ? 1 : 4);
}

// Asks whether to go on past the end of the scope and, on yes, prepares the next pass: the caret
// goes to the far edge of the body and the scope advances. Callers must take their new start from
// doc.Caret.
bool AskToContinueSearch(TDoc &doc, FindUi &ui, TSeriesState &series)
{
    if (series.WrapCounter > kMaxWraps || ui.Cancelled())
        return false;
    TTextRange body;
    MakeBodyAndNotesRange(doc, body);
    // A body of one paragraph shorter than 2 holds at most its end mark, so there is nothing to
    // wrap around to.
    if (body.Start.Par == body.End.Par && doc.ParagraphAt(body.Start.Par)->Length() < 2)
        return false;
    TDocSearchState &state = SearchStateOf(doc);
    const bool headerFooter = doc.EditedHeaderFooter != kNoHandle;
    const bool selection = state.ScopeMode == smSelection;
    const int32_t question = selection
                                 ? (headerFooter ? kTextQuillmarHasFinishedSearchingTheSelection598
                                                 : kTextQuillmarHasFinishedSearchingTheSelection597)
                                 : (headerFooter ? kTextQuillmarHasReachedOneEndOfTheHeader
                                                 : kTextQuillmarHasReachedOneEndOfTheDocument);
    const TKeptSelection kept = KeepSelection(doc);
    if (!ui.AskToContinue(GetUIText(question),
                          selection ? kWrapSelectionEntry : kWrapDocumentEntry)) {
        RestoreSelection(doc, kept);
        return false;
    }
    const bool forward = !SearchSettings().Has(kFindBackward);
    doc.Caret = forward ? body.Start : TTextPos{body.End.Par, std::max(body.End.Offset - 1, 0)};
    // The scope widens by stages: the selection, then the body without it, then the whole body.
    // Only further rounds over the whole body count as wraps. The selection is copied into the
    // scope first because InvertRanges works on that fragment in place.
    if (state.ScopeMode == smSelection) {
        state.ScopeMode = smRemainder;
        state.ScopeFragment->Assign(doc.Selection());
        InvertRanges(doc, *state.ScopeFragment, body);
    } else if (state.ScopeMode == smRemainder) {
        state.ScopeMode = smWholeDocument;
        state.ScopeFragment->SetRange(body.Start.Par, body.Start.Offset, body.End.Par,
                                      body.End.Offset);
    } else {
        ++series.WrapCounter;
    }
    return true;
}

bool IsAtScopeStart(TDoc &doc, const TTextPos &pos, bool forward)
{
    TTextRange span;
    GetFragmentSpan(*SearchStateOf(doc).ScopeFragment, span);
    if (forward)
        return PosEqual(pos, span.Start);
    // Backward searches start one place before the end, so that place counts as the edge too: with
    // an end offset of 11, both 10 and 11 pass.
    return pos.Par == span.End.Par && pos.Offset >= span.End.Offset - 1;
}

void FindNext(TDoc &doc, FindUi &ui)
{
    TSeriesState &series = SeriesState();
    if (!CompileFindPattern(ui, false))
        return;
    SetLastPumpTick(SearchTick());
    SetFindStartIfUnset(doc);
    const TKeptSelection kept = KeepSelection(doc);
    series.WrapCounter = 0;
    series.AddFindTextToHistory();
    SetUpSearchScope(doc);
    ui.SearchStarted();
    ui.Pump();
    const bool forward = !SearchSettings().Has(kFindBackward);
    TTextRange span;
    GetFragmentSpan(doc.Selection(), span);
    const bool hasSelection = !IsFragmentEmpty(&doc.Selection());
    // Starting beyond the selection in the search direction keeps the current hit from being found
    // again.
    TTextPos start =
        forward ? (hasSelection ? span.End : doc.Caret) : (hasSelection ? span.Start : doc.Caret);
    TFindWalk walk;
    walk.Forward = forward;
    // The bound is the position before the step back, so a backward match cannot use text from the
    // caret on.
    walk.Bound = start;
    if (!forward)
        --start.Offset;
    bool atStart = IsAtScopeStart(doc, start, forward);
    TDocSearchState &state = SearchStateOf(doc);
    for (;;) {
        TFindResult result = FindFrom(doc, start, walk, &ui);
        if (result.Found) {
            DocSelection(doc).SetSelection(result.FoundPart.Start.Par,
                                           result.FoundPart.Start.Offset, result.FoundPart.End.Par,
                                           result.FoundPart.End.Offset, 0);
            doc.Caret = result.FoundPart.End;
            GetPostEditLayout().ScrollCaretIntoView(doc, series.DialogVisible ? 1 : 4);
            state.MadeByFind = true;
            ui.FoundText();
            break;
        }
        // A scope of the selection gives at most two questions: after the selection and after the
        // remainder. If the pass over the whole document then fails as well, atStart is true and
        // the search ends.
        if (!ui.Cancelled() && !(atStart && state.ScopeMode == smWholeDocument) &&
            AskToContinueSearch(doc, ui, series)) {
            start = doc.Caret;
            // After a wrap the old starting point no longer limits a backward search, so the bound
            // moves behind the last paragraph.
            walk.Bound = TTextPos{doc.ParagraphCount(), 0};
            atStart = true;
            continue;
        }
        // A selection the user made is put back if the search changed it; one left by an earlier
        // find is not.
        if (!kept.MadeByFind && !IsFragmentEmpty(kept.Selection.get()) &&
            !FragmentsEqual(*kept.Selection, doc.Selection()))
            RestoreSelection(doc, kept);
        // Esc ends the search without the message and without returning to the start of the
        // series.
        if (ui.Cancelled())
            break;
        RestoreFindStart(doc, series.DialogVisible);
        ui.Tell(GetUIText(kTextNoOtherInstanceOfTheSearch));
        break;
    }
    ClearCachedParagraph();
    ui.SearchEnded();
    series.Searched = true;
    series.LastAction = laFindNext;
}

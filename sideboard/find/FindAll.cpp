// Replace, Replace All and Find & Select All.
#include "document/DocSearchStates.h"
#include "document/PlainTextStack.h"
#include "document/PostEditLayout.h"
#include "document/PostEditUpdate.h"
#include "document/TDoc.h"
#include "document/fields/FieldEdgeQueries.h"
#include "document/selection/DocSelection.h"
#include "document/selection/SelectionAdding.h"
#include "document/selection/SelectionFormats.h"
#include "document/undo/TOperation.h"
#include "document/undo/UndoRedo.h"
#include "embedded/UITextIds.h"
#include "foundation/text/TextArgs.h"
#include "foundation/text/UITextCatalogue.h"
#include "sideboard/find/FindEngine.h"
#include "sideboard/find/FindOperation.h"
#include "sideboard/find/FindSeries.h"
#include "sideboard/find/FindUi.h"
#include "sideboard/find/PatternMatcher.h"
#include "sideboard/find/ReplaceFoundRange.h"
#include "sideboard/find/SearchClock.h"
#include "sideboard/find/SearchSettings.h"
#include "sideboard/find/TToken.h"

#include <memory>
#include <vector>

namespace {

// Scopes wider than this many paragraphs show the progress meter.
constexpr int32_t kProgressParagraphs = 100;

// Empty replacement text with a replace format that is on and not empty. The guards for story and
// note ends are waived in this case.
bool IsFormatOnly()
{
    const TSearchSettings &settings = SearchSettings();
    return settings.ReplaceText.empty() && settings.ReplaceFormatOn &&
           !settings.ReplaceFormat.IsEmpty();
}

// The occurrence takes the last mark of its story.
bool TakesStoryEnd(TDoc &doc, const TTextRange &range)
{
    const int32_t last = doc.StoryLastPar(doc.StoryOfPar(range.End.Par));
    return range.End.Par == last && range.End.Offset >= doc.ParagraphAt(last)->Length();
}

// The operation is taken off its level first, the document is then updated, and the commit comes
// last. Replace and each pass of Replace All end through here.
void CloseOperation(TDoc &doc)
{
    std::unique_ptr<TOperation> operation = EndOperationLevel(doc);
    UpdateAfterEdit(doc);
    CommitOperation(doc, std::move(operation));
}

// What the passes of one run share. total and hits grow over the whole run, while pass is set to 0
// before each pass so that the caller can tell whether that pass did anything.
struct AllRun
{
    TDoc &doc;
    FindUi &ui;
    bool replaceAll;
    bool silent;
    bool forward = !SearchSettings().Has(kFindBackward);
    int32_t total = 0;
    int32_t pass = 0;
    bool tooMany = false;
    // Find & Select All: the found parts, selected together once the walk ends.
    std::vector<TTextRange> hits;
};

// One pass from the caret to the end of the scope; false when the walk should stop.
void RunPass(AllRun &run, TTextRange &lastFound)
{
    TDoc &doc = run.doc;
    TTextRange span;
    GetFragmentSpan(*SearchStateOf(doc).ScopeFragment, span);
    TFindWalk walk;
    walk.Forward = run.forward;
    walk.Bound = {doc.ParagraphCount(), 0};
    // The test uses the difference of paragraph numbers, the total counts both ends: a scope from
    // 0 to 100 shows no meter, one from 0 to 101 shows it with a total of 102.
    walk.Progress = span.End.Par - span.Start.Par > kProgressParagraphs;
    walk.Total = span.End.Par - span.Start.Par + 1;
    if (walk.Progress)
        run.ui.BeginProgress(walk.Total, GetUIText(kTextSearchingPressEscToCancel));
    bool first = true;
    for (;;) {
        // Forward, the caret carries the walk, as each hit moves it to its end. Backward, the walk
        // resumes one place before the last hit: after a hit at {4, 7} it starts at {4, 6}, and
        // after one at {4, 0} at {4, -1}.
        TTextPos start = run.forward || first
                             ? doc.Caret
                             : TTextPos{lastFound.Start.Par, lastFound.Start.Offset - 1};
        first = false;
        TFindResult result = FindFrom(doc, start, walk, &run.ui);
        if (!result.Found)
            break;
        lastFound = result.FoundPart;
        const bool untouchable = !IsFormatOnly() && (TakesStoryEnd(doc, result.FoundPart) ||
                                                     RangeTouchesNoteEnd(doc, result.FoundPart));
        // The hit is left alone and not counted, but the caret still has to pass it, or a forward
        // walk would find it again.
        if (run.replaceAll && untouchable) {
            doc.Caret = run.forward ? result.FoundPart.End : result.FoundPart.Start;
            continue;
        }
        if (run.replaceAll) {
            const TTextRange replaced = ReplaceFoundRange(doc, result.FoundPart);
            // The replacement can differ in length from the hit, so the walk goes on from the new
            // range; the old one may no longer fit the text.
            lastFound = replaced;
            doc.Caret = run.forward ? replaced.End : replaced.Start;
            // An empty replacement at the same place would be found again for ever.
            if (IsRangeEmpty(replaced) && IsRangeEmpty(result.FoundPart))
                break;
        } else {
            run.hits.push_back(result.FoundPart);
            doc.Caret = result.FoundPart.End;
        }
        ++run.total;
        ++run.pass;
        // The hit that brings the list to kMaxSelectedHits is still kept, and the walk stops right
        // after it.
        if (!run.replaceAll && static_cast<int32_t>(run.hits.size()) > kMaxSelectedHits - 1) {
            run.tooMany = true;
            break;
        }
    }
    if (walk.Progress)
        run.ui.EndProgress();
}

void ReportAll(AllRun &run, const TKeptSelection &kept)
{
    TDoc &doc = run.doc;
    TSeriesState &series = SeriesState();
    // The caret was moved before the first pass, so a run without hits has to put back the user's
    // selection and caret.
    if (run.total == 0) {
        RestoreSelection(doc, kept);
        if (!run.ui.Cancelled() && !run.silent)
            run.ui.Tell(GetUIText(kTextNoOtherInstanceOfTheSearch));
        return;
    }
    // Replace All ends here; what follows selects the hits, and they are gathered just for Find &
    // Select All. A silent run leaves the caret where the last pass put it.
    if (run.replaceAll) {
        if (!run.silent)
            RestoreFindStart(doc, series.DialogVisible);
        if (!run.ui.Cancelled() && !run.silent)
            run.ui.Tell(
                FormatUIText(kTextSearchCompleteReplacedOccurrences, {std::to_string(run.total)}));
        return;
    }
    DocSelection selection(doc);
    SelectAddedRanges(selection, run.hits);
    SearchStateOf(doc).MadeByFind = true;
    selection.UpdateSelectionState();
    // The caret goes to the end of the first selected range before scrolling, so that the view
    // shows that range.
    doc.Caret = doc.Selection().GetRange(0)->End;
    GetPostEditLayout().ScrollCaretIntoView(doc, 1);
    if (run.ui.Cancelled())
        return;
    if (run.tooMany)
        run.ui.Tell(
            FormatUIText(kTextQuillmarFoundTooManyItemsThey, {std::to_string(kMaxSelectedHits)}));
    else
        run.ui.Tell(
            FormatUIText(kTextSearchCompleteQuillmarFoundAndSelected, {std::to_string(run.total)}));
}

} // namespace

bool FindOrReplaceAll(TDoc &doc, FindUi &ui, bool replaceAll, bool silent, int32_t &count)
{
    // A pattern that does not compile counts as not cancelled, so the result is true and count
    // keeps the caller's value. The replace pattern is compiled just for Replace All.
    if (!CompileFindPattern(ui, silent) || (replaceAll && !CompileReplacePattern(ui)))
        return true;
    TSeriesState &series = SeriesState();
    SetLastPumpTick(SearchTick());
    SetFindStartIfUnset(doc);
    // Has to be taken before the caret is moved below, since ReportAll restores from it.
    const TKeptSelection kept = KeepSelection(doc);
    SetUpSearchScope(doc);
    ui.SearchStarted();
    ui.Pump();
    series.AddFindTextToHistory();
    StateFlagScope flags(doc, {sfKeepFindState, sfNoScreenUpdate, sfNoSelectionRepaint});
    AllRun run{doc, ui, replaceAll, silent};
    TDocSearchState &state = SearchStateOf(doc);
    TTextRange span;
    GetFragmentSpan(*state.ScopeFragment, span);
    TTextRange selected;
    GetFragmentSpan(doc.Selection(), selected);
    const bool hasSelection = !IsFragmentEmpty(&doc.Selection());
    // Find & Select All begins at the edge of the scope. Replace All begins at the near edge of
    // the selection, or at the caret without one, so the text on the other side is left for a
    // later pass.
    if (run.forward)
        doc.Caret = !replaceAll ? span.Start : hasSelection ? selected.Start : doc.Caret;
    else
        doc.Caret = !replaceAll ? span.End : hasSelection ? selected.End : doc.Caret;
    bool atStart = IsAtScopeStart(doc, doc.Caret, run.forward);
    if (replaceAll) {
        series.AddReplaceTextToHistory();
        BeginOperation(doc, onFindReplace);
    }
    TTextRange lastFound{doc.Caret, doc.Caret};
    for (;;) {
        run.pass = 0;
        RunPass(run, lastFound);
        if (!replaceAll)
            break;
        CloseOperation(doc); // an empty pass leaves nothing in the history
        // A pass over the whole document that began at its edge and hit nothing has seen
        // everything, so no question is asked. A silent run makes one pass. Otherwise the user
        // decides, and AskToContinueSearch has by then moved the caret and widened the scope if
        // needed.
        if ((atStart && state.ScopeMode == smWholeDocument && run.pass == 0) || silent ||
            ui.Cancelled() || !AskToContinueSearch(doc, ui, series))
            break;
        // The previous operation is already committed, so a further pass needs its own; it carries
        // ofChained, which the first one lacks.
        TOperation &next = BeginOperation(doc, onFindReplace);
        next.Flags |= ofChained;
        lastFound = {doc.Caret, doc.Caret};
        atStart = true;
    }
    ClearCachedParagraph();
    ReportAll(run, kept);
    count = run.total;
    // The passes may have left the mode at the selection or its remainder; it goes back to the
    // whole document for what comes next.
    state.ScopeMode = smWholeDocument;
    const bool cancelled = ui.Cancelled();
    ui.SearchEnded();
    if (replaceAll) {
        series.Replaced = true;
        series.LastAction = laReplaceAll;
    }
    return !cancelled;
}

// Replaces the selection if it is itself an occurrence, then goes on to the next one. With nothing
// suitable selected it acts like Find Next.
void Replace(TDoc &doc, FindUi &ui, bool noFindNext)
{
    if (!CompileFindPattern(ui, false) || !CompileReplacePattern(ui))
        return;
    TSeriesState &series = SeriesState();
    SetLastPumpTick(SearchTick());
    SetFindStartIfUnset(doc);
    series.WrapCounter = 0;
    series.AddFindTextToHistory();
    series.AddReplaceTextToHistory();
    TDocSearchState &state = SearchStateOf(doc);
    if (doc.Selection().Count() == 1) {
        const TTextRange selected = *doc.Selection().GetRange(0);
        TFindWalk walk;
        TTextPos start;
        // After a find, the selection may be just part of the match, as the whole match includes
        // context. Searching again from the start of the whole match lets that context match once
        // more.
        if (state.MadeByFind) {
            start = state.LastWholeMatch.Start;
            walk.Bound = {doc.ParagraphCount(), 0};
        } else {
            walk.Forward = !SearchSettings().Has(kFindBackward);
            start = selected.Start;
            walk.Bound = {0, 0};
        }
        const TFindResult result = FindFrom(doc, start, walk, &ui);
        // The search is repeated to prove that the selection is exactly an occurrence under the
        // present settings. If the user changed it, nothing is replaced.
        if (result.Found && RangesEqual(result.FoundPart, selected)) {
            if (!IsFormatOnly() && RangeTouchesNoteEnd(doc, result.FoundPart)) {
                ui.Tell(GetUIText(kTextThisOperationIsNotPossibleWhen1428));
            } else if (!IsFormatOnly() && TakesStoryEnd(doc, result.FoundPart)) {
                ui.Tell(GetUIText(kTextTheSelectedParagraphEndMarksCannot));
            } else {
                StateFlagScope flag(doc, {sfKeepFindState});
                BeginOperation(doc, onFindReplace);
                const TTextRange replaced = ReplaceFoundRange(doc, result.FoundPart);
                doc.Caret = replaced.End;
                // The selection collapses behind the replacement, so a forward FindNext starts
                // after the new text and does not search it again.
                DocSelection(doc).SetSelection(replaced.End.Par, replaced.End.Offset,
                                               replaced.End.Par, replaced.End.Offset, 0);
                CloseOperation(doc);
                state.MadeByFind = false;
            }
        }
        ClearCachedParagraph();
    }
    if (!noFindNext)
        FindNext(doc, ui);
    // Set after FindNext, which records laFindNext as the last action; the other order would lose
    // laReplace.
    series.Replaced = true;
    series.LastAction = laReplace;
}

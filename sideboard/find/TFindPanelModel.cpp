/*
 * Carries out what the find panel asks for, working on the shared search settings and on the
 * search state of each document in scope. Edits are stored and stamped in LastEditTime, and
 * BuildResults holds back until the typing has paused. CollectStep gathers hits for one document
 * per call, and BuildResults shows a moving caption until the whole scope is complete.
 * collectedFor_ remembers which search the hits belong to, so FollowSearchChanges can discard them
 * once the settings differ. Selecting and replacing then act on the documents through those hits.
 */
#include "sideboard/find/TFindPanelModel.h"

#include "document/view/EditingViewStates.h"

#include "document/DocSearchStates.h"
#include "document/PostEditLayout.h"
#include "document/TDoc.h"
#include "document/selection/DocSelection.h"
#include "document/selection/TCompoundFragment.h"
#include "editing/paragraphs/HeadingCollapse.h"
#include "foundation/text/NumberFormatting.h"
#include "sideboard/find/FindEngine.h"
#include "sideboard/find/FindSeries.h"
#include "sideboard/find/FindUi.h"
#include "sideboard/find/PanelHits.h"
#include "sideboard/find/SearchClock.h"
#include "sideboard/find/TFindReplaceModel.h"

#include <algorithm>
#include <array>
#include <memory>

namespace {

// The strings are equally long, so the text after them in the caption doesn't shift as the dots
// move.
constexpr std::array<const char *, 4> kMovingDots = {"...  ", " ... ", "  ...", " ... "};
constexpr int32_t kDotsStepMs = 300;
constexpr char kDialogShowing[] =
    "This tool is unavailable because the \"Find/Replace\" dialog is displaying.";
// Scroll modes of ScrollCaretIntoView: centred.
constexpr int32_t kScrollCentred = 1;

// Takes the compiler's message instead of showing it.
class MessageCatcher : public FindUi
{
public:
    bool AskToContinue(const AnsiString &, int32_t) override { return false; }
    void Tell(const AnsiString &text) override { message = text; }
    AnsiString message;
};

WideString DocumentName(const TDoc &doc)
{
    const WideString path =
        doc.GetFilePath().empty() ? doc.MakeUntitledFileName() : doc.GetFilePath();
    const size_t slash = path.find_last_of(u"/\\");
    // Both kinds of slash count: "C:\docs/a.txt" gives "a.txt", and a name without a slash is
    // returned whole.
    return slash == WideString::npos ? path : path.substr(slash + 1);
}

// Start and end are both the caret, so the selection becomes empty and the caret stays put.
void ResetSelection(TDoc &doc)
{
    DocSelection(doc).SetSelection(doc.Caret.Par, doc.Caret.Offset, doc.Caret.Par, doc.Caret.Offset,
                                   0);
}

// The backward bit is off while a panel search runs.
class ForwardOnly
{
public:
    ForwardOnly() : options_(SearchSettings().Options)
    {
        SearchSettings().Set(kFindBackward, false);
    }
    // Runs on early returns too. It puts back only the backward bit, so other options changed in
    // the meantime keep their new values.
    ~ForwardOnly() { SearchSettings().Set(kFindBackward, (options_ & kFindBackward) != 0); }
    ForwardOnly(const ForwardOnly &) = delete;
    ForwardOnly &operator=(const ForwardOnly &) = delete;

private:
    uint8_t options_;
};

} // namespace

TFindPanelModel &GetFindPanelModel()
{
    static TFindPanelModel model;
    return model;
}

void TFindPanelModel::SettleScope()
{
    // Documents selected together may be closed or deselected at a later time, which leaves this
    // scope empty.
    if (Scope == fsSelectedDocuments && GetFindPanelScopeDocuments(fsSelectedDocuments).empty())
        Scope = fsActiveDocument;
}

std::vector<uint8_t> TFindPanelModel::ScopeChoices() const
{
    if (GetFindPanelScopeDocuments(fsSelectedDocuments).empty())
        return {fsActiveDocument, fsAllDocuments};
    return {fsActiveDocument, fsSelectedDocuments, fsAllDocuments};
}

// An empty result means the pattern compiled. PatternValid is set as well: it stops CollectStep on
// a bad pattern and lets it run again once the pattern is right.
AnsiString TFindPanelModel::CheckPanelPattern()
{
    MessageCatcher catcher;
    PatternValid = CompileFindPattern(catcher, false);
    return PatternValid ? AnsiString() : catcher.message;
}

TFindPanelModel::TCollectedFor TFindPanelModel::CurrentSearch()
{
    const TSearchSettings &settings = SearchSettings();
    // The direction doesn't affect which hits exist, so its bit is masked out; turning it, as
    // ForwardOnly does, keeps the hits gathered so far.
    return {static_cast<uint8_t>(settings.Options & ~kFindBackward), settings.FindText,
            settings.FindFormat, settings.FindFormatOn};
}

void TFindPanelModel::FollowSearchChanges()
{
    TCollectedFor current = CurrentSearch();
    if (current == collectedFor_)
        return;
    collectedFor_ = std::move(current);
    ClearFindHighlightsInAllDocuments();
}

void TFindPanelModel::NoteEdit()
{
    // Zero stands for no pending edit, so an edit at tick 0 is stamped 1.
    LastEditTime = std::max(SearchTick(), 1);
}

void TFindPanelModel::FindTextEdited(const WideString &text)
{
    int32_t cursor = 0;
    SearchSettings().FindText = ConvertTypedTabs(text, cursor);
    FollowSearchChanges();
    NoteEdit();
}

// The replacement text has no part in finding, so the hits are kept and only the results wait.
void TFindPanelModel::ReplaceTextEdited(const WideString &text)
{
    int32_t cursor = 0;
    SearchSettings().ReplaceText = ConvertTypedTabs(text, cursor);
    NoteEdit();
}

void TFindPanelModel::FindFormatChecked(bool checked)
{
    GetFindReplaceModel().SetFindFormatChecked(checked);
    FollowSearchChanges();
    NoteEdit();
}

void TFindPanelModel::ReplaceFormatChecked(bool checked)
{
    GetFindReplaceModel().SetReplaceFormatChecked(checked);
    NoteEdit();
}

void TFindPanelModel::ScopeChosen(uint8_t scope)
{
    Scope = scope;
    SettleScope();
    NoteEdit();
}

bool TFindPanelModel::SearchOn() const
{
    return !FindPanelDocumentsSlot().Get().DialogShowing();
}

// Returns true after working on one document, so the caller should call again, and false when
// there is nothing left to do or searching isn't possible. One document per call keeps each step
// short.
bool TFindPanelModel::CollectStep()
{
    FollowSearchChanges();
    if (!SearchOn() || !PatternValid)
        return false;
    for (TDoc *doc : ScopeDocuments()) {
        TDocSearchState &state = SearchStateOf(*doc);
        // Another last operation than the one noted with the hits means the text has changed
        // since. This comes before the completeness test so that outdated hits don't pass as
        // complete.
        if (state.PanelHitsEdit != doc->History().LastOperationId())
            ClearFindResultsMark(*doc);
        if (PanelHitsComplete(*doc))
            continue;
        // After a failure the next step stops at once, until CheckPanelPattern finds the pattern
        // valid again.
        if (!CollectPanelHits(*doc, SearchSettings().FindText))
            PatternValid = false;
        FindPanelDocumentsSlot().Get().RepaintHits(*doc);
        return true;
    }
    return false;
}

TFindResultsView TFindPanelModel::BuildResults(int32_t now, bool sizeChanged,
                                               const TFindResultsLook &look)
{
    TFindResultsView view;
    view.Caption = QStringLiteral("Results:");
    // Returns with Rebuilt not set while the last edit is at most kResultsEditPauseMs old; a
    // resize doesn't wait.
    if (!sizeChanged && LastEditTime != 0 && now - LastEditTime <= kResultsEditPauseMs)
        return view;
    // Ends the pending edit, which also brings the links in the results back to life.
    LastEditTime = 0;
    view.Rebuilt = true;
    if (!SearchOn()) {
        view.Text = QString::fromUtf8(kDialogShowing);
        return view;
    }
    const AnsiString message = CheckPanelPattern();
    if (!message.empty()) {
        view.Text = QString::fromStdString(message);
        return view;
    }
    const std::vector<TDoc *> documents = ScopeDocuments();
    int64_t sum = 0;
    for (TDoc *doc : documents) {
        if (PanelHitsComplete(*doc))
            sum += PanelHitCount(*doc);
        else
            view.Complete = false;
    }
    // With no hits counted yet the number is left out, so the caption holds only the dots.
    const QString counted = sum == 0 ? QString() : QString::fromStdString(FormatIntSpaced(sum));
    if (!view.Complete) {
        // The frame follows the clock: at 1000 ms, 1000 / 300 is 3, and 3 % 4 picks the last
        // string; at 1200 ms it starts over with the first.
        view.Caption =
            QStringLiteral("Results (%1%2):")
                .arg(counted, kMovingDots[size_t(now / kDotsStepMs) % kMovingDots.size()]);
        return view;
    }
    if (sum == 0) {
        view.Text = QStringLiteral("No matches.");
        return view;
    }
    view.Caption = QStringLiteral("Results (%1):").arg(counted);
    TFindResultsLook shown = look;
    shown.SeveralDocuments = Scope != fsActiveDocument;
    shown.ReplaceLinks = SearchSettings().MoreOptions;
    // The |= doesn't short-circuit, so AppendFindResults runs for each document and adds its text
    // even after one has allowed Select All.
    for (TDoc *doc : documents)
        view.SelectAllEnabled |=
            AppendFindResults(*doc, OpenDocumentIndex(*doc), DocumentName(*doc), shown, view.Text);
    view.ReplaceAllEnabled = true;
    return view;
}

void TFindPanelModel::SelectAll()
{
    const std::vector<TDoc *> documents = ScopeDocuments();
    for (auto doc = documents.rbegin(); doc != documents.rend(); ++doc) {
        const TDocSearchState &state = SearchStateOf(**doc);
        const int32_t count = PanelHitCount(**doc);
        // Without hits, or with more than can be listed, the document loses its old selection, so
        // nothing stays selected that isn't a hit.
        if (count == 0 || count > kMostListedHits) {
            ResetSelection(**doc);
            continue;
        }
        GetEditingViewStates().LeaveHeaderFooterEditing(**doc);
        DocSelection selection(**doc);
        (*doc)->Selection().Assign(*state.PanelHits);
        selection.ExtendSelectionToCells();
        selection.UpdateSelectionState();
        (*doc)->Caret = (*doc)->Selection().GetRange(0)->End;
    }
    SeriesState().AddFindTextToHistory();
    // Lets the next refresh rebuild the results without waiting for the pause.
    LastEditTime = 0;
}

bool TFindPanelModel::ReplaceAll(FindUi &ui, int32_t &count)
{
    count = 0;
    const ForwardOnly forward;
    const std::vector<TDoc *> documents = ScopeDocuments();
    // Goes from last to first, so that after a full run the first document with hits is the active
    // one.
    for (auto doc = documents.rbegin(); doc != documents.rend(); ++doc) {
        if (PanelHitCount(**doc) == 0)
            continue;
        FindPanelDocumentsSlot().Get().Activate(**doc);
        GetEditingViewStates().LeaveHeaderFooterEditing(**doc);
        (*doc)->Caret = {0, 0};
        // Must follow the caret's move to the start, as it places the empty selection at the
        // caret; the replacing then begins at the top.
        ResetSelection(**doc);
        int32_t replaced = 0;
        const bool finished = FindOrReplaceAll(**doc, ui, true, true, replaced);
        count += replaced;
        // An unfinished run leaves the remaining documents untouched; count still holds what was
        // replaced up to here.
        if (!finished) {
            LastEditTime = 0;
            return false;
        }
    }
    LastEditTime = 0;
    return true;
}

void TFindPanelModel::FindNextForward(TDoc &doc, FindUi &ui)
{
    const ForwardOnly forward;
    FindNext(doc, ui);
}

// Selects the hit and notes it as a search would, so that a replace can follow directly. Returns
// false and changes nothing for a number out of range.
bool TFindPanelModel::SelectHit(TDoc &doc, int32_t hit)
{
    TDocSearchState &state = SearchStateOf(doc);
    // Checked against the ranges held as well as the count, because GetRange below takes its index
    // from them.
    if (hit < 0 || hit >= PanelHitCount(doc) || hit >= state.PanelHits->Count())
        return false;
    // A copy, so later changes to the hits can't affect the range being selected.
    const TTextRange found = *state.PanelHits->GetRange(hit);
    SeriesState().AddFindTextToHistory();
    GetEditingViewStates().LeaveHeaderFooterEditing(doc);
    DocSelection selection(doc);
    selection.SetSelectionRange(found, 0);
    selection.UpdateSelectionState();
    doc.Caret = found.Start;
    state.MadeByFind = true;
    // The records run parallel to the ranges, so the same index serves both.
    state.LastWholeMatch = state.PanelHitRecords[size_t(hit)];
    GetPostEditLayout().ScrollCaretIntoView(doc, kScrollCentred);
    return true;
}

void TFindPanelModel::SelectCollapsedParts(TDoc &doc, bool expand)
{
    const std::unique_ptr<TCompoundFragment> parts = CollapsedPartsFragment(doc);
    if (parts->Count() == 0)
        return;
    GetEditingViewStates().LeaveHeaderFooterEditing(doc);
    DocSelection selection(doc);
    doc.Selection().Assign(*parts);
    selection.UpdateSelectionState();
    doc.Caret = parts->GetRange(0)->Start;
    if (!expand)
        return;
    // Works on the parts selected above, so it has to come after the selection and before the
    // reset, which leaves just the caret at the start of the first part.
    ToggleHeadings(doc, false, HeadingScope::All);
    ResetSelection(doc);
}

void TFindPanelModel::ToggleDocumentBlock(TDoc &doc)
{
    TDocSearchState &state = SearchStateOf(doc);
    // Only the flag changes; the list follows when the results are next built.
    state.ResultsCollapsed = !state.ResultsCollapsed;
}

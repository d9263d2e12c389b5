/*
 * Keeps two panes on one document by letting the document carry the live pane's view and a saved
 * record carry the other's. Switching panes exchanges the two: the record is copied, the
 * document's state is written over it, and the copy is then taken into the document. Toggling,
 * swapping and switching all have the window place its panes and repaint, and a switch sets the
 * scroll position after that.
 */
#include "editing/SplitView.h"

#include "document/LayoutRebuild.h"
#include "document/TDoc.h"
#include "document/selection/DocSelection.h"
#include "document/view/CaretAndView.h"
#include "document/view/EditingViewStates.h"
#include "document/view/SplitViewPanes.h"
#include "foundation/ProgramFlags.h"
#include "foundation/settings/TOptionsHolder.h"

namespace {

constexpr int32_t kWholeRatio = 10000;

// The program is busy for the time of a switch: keys and clicks wait.
class BusyScope
{
public:
    // The flag's earlier value is put back at the end, so a scope opened while the program is
    // already busy does not end that state.
    BusyScope() : was_(IsProgramBusy()) { SetProgramFlags(kProgramBusy, true); }
    ~BusyScope() { SetProgramFlags(kProgramBusy, was_); }
    BusyScope(const BusyScope &) = delete;
    BusyScope &operator=(const BusyScope &) = delete;

private:
    bool was_;
};

// The window places the panes anew; the live pane is laid out for its size and shown.
void PanesChanged(TDoc &doc)
{
    DocumentWindow *window = doc.Window();
    if (!window)
        return;
    // The window comes first, because a wrapped draft breaks its lines to the pane width this
    // sets.
    window->Relayout();
    if (doc.ViewMode() == vmDraftWrapped)
        LayOutForPaneSize(doc);
    GetCaretAndView().Repaint(doc);
}

// The active range's far end from the caret.
TTextPos AnchorOf(const TSplitView_PaneData &state)
{
    // Needs at least one range; TakePaneState checks the count before calling.
    const TTextRange &active = *state.GetRange(state.Count() - 1);
    return ComparePos(active.Start, state.Caret) == 0 ? active.End : active.Start;
}

} // namespace

bool &NewSplitSideBySide()
{
    static bool sideBySide = false;
    return sideBySide;
}

bool ViewFlagSet(int32_t flag)
{
    return (GetOptionsHolder().View.Flags & flag) != 0;
}

void SaveLiveState(const TDoc &doc, TSplitView_PaneData &state)
{
    state.Assign(doc.Selection());
    state.Caret = doc.Caret;
    state.ScrollX = doc.ScrollPos().x;
    state.ScrollY = doc.ScrollPos().y;
    state.Zoom = doc.Zoom();
    state.ZoomMode = doc.ZoomMode();
    state.ViewMode = static_cast<uint8_t>(doc.ViewMode());
}

void TakePaneState(TDoc &doc, const TSplitView_PaneData &state, bool keepCaret)
{
    doc.SetViewMode(state.ViewMode);
    if (doc.ZoomMode() != state.ZoomMode || doc.Zoom() != state.Zoom) {
        doc.SetZoomMode(state.ZoomMode);
        doc.SetZoom(state.Zoom);
    }
    // A record without ranges leaves caret and selection alone.
    if (!keepCaret && state.Count() > 0) {
        doc.Selection().Assign(state);
        doc.Caret = state.Caret;
        doc.Anchor = AnchorOf(state);
    }
}

void TakePaneScroll(TDoc &doc, const TSplitView_PaneData &state)
{
    doc.SetScrollPos({state.ScrollX, state.ScrollY});
}

void LayOutForPaneSize(TDoc &doc)
{
    if (doc.ViewMode() != vmDraftWrapped) {
        doc.SetZoom(doc.Zoom());
        return;
    }
    StateFlagScope quiet(doc, {sfNoScreenUpdate, sfKeepSelectedShapes});
    GetLayoutRebuild().ClearAllLineLayouts(doc);
    // The text width of the wrapped draft follows the pane's new width.
    GetLayoutRebuild().ResetLayout(doc);
    // The old line layouts are gone, so the caret's place is found anew before its state is
    // applied.
    GetCaretAndView().LocatePosition(doc, doc.Caret);
    GetCaretAndView().ApplyCaretState(doc);
}

void ToggleSplitView(TDoc &doc)
{
    if (doc.PrintPreview())
        doc.SetPrintPreview(false);
    GetEditingViewStates().LeaveHeaderFooterEditing(doc);
    TSplitView &split = doc.SplitView;
    split.On = !split.On;
    split.SideBySide = NewSplitSideBySide();
    if (split.On) {
        // The other pane starts as a copy of the current view, but at the left edge.
        TSplitView_PaneData &inactive = SplitViewPanesOf(doc).Inactive;
        SaveLiveState(doc, inactive);
        inactive.ScrollX = 0;
    }
    PanesChanged(doc);
}

void SwapSplitPanes(TDoc &doc)
{
    // A position of 3000 becomes 7000, and the live index flips with it, so the live pane keeps
    // its share.
    doc.SplitView.Position = kWholeRatio - doc.SplitView.Position;
    SplitViewPanesOf(doc).LivePane ^= 1;
    PanesChanged(doc);
}

void SwitchSplitPane(TDoc &doc, bool keepCaret)
{
    if (!doc.SplitView.On)
        return;
    GetEditingViewStates().LeaveHeaderFooterEditing(doc);
    TSplitViewPanes &panes = SplitViewPanesOf(doc);
    TSplitView_PaneData other;
    {
        BusyScope busy;
        // Copied before SaveLiveState writes over the same record.
        other.CopyState(panes.Inactive);
        SaveLiveState(doc, panes.Inactive);
        panes.LivePane ^= 1;
        if (DocumentWindow *window = doc.Window())
            window->ArrangeControls();
        TakePaneState(doc, other, keepCaret);
    }
    PanesChanged(doc);
    TakePaneScroll(doc, other);
}

void SwitchSplitPaneKeepCaret(TDoc &doc)
{
    if (doc.SplitView.On && ViewFlagSet(kViewFlagFollowLinksIntoNextPane))
        SwitchSplitPane(doc, true);
}

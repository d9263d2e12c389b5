#pragma once
// Split view of a document window: two panes on one document, only one of them live
// (the document's caret, selection, scroll, zoom and view mode are its); the other keeps
// its saved view and shows a picture of it. Showing and hiding the split, swapping the
// panes and making the other pane live. View state only: no operation is opened.
#include <cstdint>

class TDoc;
class TSplitView_PaneData;

// The orientation a new split takes, kept for the run (the settings have no place for
// it), and the view flags that dim the pane that is not live and follow links into the
// other pane.
bool &NewSplitSideBySide();
constexpr int32_t kViewFlagDimInactivePane = 0x2000;
constexpr int32_t kViewFlagFollowLinksIntoNextPane = 0x4000;
bool ViewFlagSet(int32_t flag);

void ToggleSplitView(TDoc &doc);
// The panes change places and keep their sizes.
void SwapSplitPanes(TDoc &doc);
// The other pane becomes live; keepCaret leaves caret and selection where they are and
// takes only that pane's scroll, zoom and view mode.
void SwitchSplitPane(TDoc &doc, bool keepCaret);
// After a jump: shows its target in the other pane when the option says so.
void SwitchSplitPaneKeepCaret(TDoc &doc);

// The document's live view state, and taking a saved one (with its selection and caret
// unless keepCaret). The scroll origin is taken last, once the pane is laid out for its
// size, since the layout may move the view.
void SaveLiveState(const TDoc &doc, TSplitView_PaneData &state);
void TakePaneState(TDoc &doc, const TSplitView_PaneData &state, bool keepCaret);
void TakePaneScroll(TDoc &doc, const TSplitView_PaneData &state);
// The live pane's size changed: its layout follows (a draft wrapped to the window
// breaks its lines anew, the caret staying on its text).
void LayOutForPaneSize(TDoc &doc);

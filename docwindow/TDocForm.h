#pragma once
// The window of one open document. It owns the rulers and scroll bars, computes the
// text area they leave, shows the caret itself (an XOR bitmap with a blink timer) and
// hands every update region to the document's painting (DocFormPainting). What it shows
// is kept in an image of the client size: painting composes into it, transient drag
// feedback and the caret are XORed onto it, and the widget only copies it to the screen.
// The document owns its window through the DocumentWindow seam.
#include "document/TTextPos.h"
#include "document/shapes/TShape.h"
#include "document/view/DocumentWindow.h"
#include "docwindow/DocFormArrangement.h"
#include "docwindow/dragdrop/DragFeedback.h"
#include "docwindow/shapes/TObjectResizeState.h"
#include "docwindow/splitview/SplitPaneGeometry.h"
#include "docwindow/tables/TTableDragState.h"
#include "forms/TCommandForm.h"
#include "foundation/HandleTable.h"
#include "platform/Region.h"
#include "platform/StringTypes.h"
#include "platform/WindowCaret.h"

#include <QImage>

#include <cstdint>
#include <vector>

class QLabel;
class QTimer;
class TRuler;
class TScrollBarEx;
class TSVInactivePane;
class TSVResizer;
class TBox;
class TDoc;
struct THitTestInfo;
class TLine;
class TPage;
class TShape;
struct TTableRow;

// What the window's drop target knows of an OLE drag over the window.
struct DropTargetFacts
{
    bool DataFromOutside = false; // the data does not come from this program
    bool EffectCopy = false;      // the drop would copy
};

// Bits of TDocForm::StateFlags this window reads or writes; the bits of other mouse
// modes (moving a shape, for one) are defined beside the code that uses them.
enum : uint32_t
{
    dfsDragDrop = 0x00000001,        // a drag and drop of the selected text is pending or runs
    dfsDragCopies = 0x00000002,      // that drag copies (Ctrl held)
    dfsOleDragOver = 0x00000004,     // an OLE drag is over the window
    dfsOleDragOwn = 0x00000008,      // an OLE drag started here runs
    dfsDragStatusShown = 0x00000010, // the drag status is shown and the drag-start event fired
    dfsDragSelect = 0x00000020,      // drag selection
    dfsExtendSelection = 0x00000040, // a caret key extends the selection (Shift held)
    dfsBlockSelect = 0x00000080,     // an Alt press started a rectangular selection
    dfsDragMoves = 0x00000100,       // the pending drag moves (Ctrl not held)
    dfsPictureResize = 0x00000200,   // a handle of a selected inline picture is dragged
    dfsTableDrag = 0x00000400,       // a table move, resize or cell border drag
    dfsCaretPending = 0x00000800,    // show the caret at the next idle step
    dfsCaretShown = 0x00001000,
    dfsDropCaret = 0x00002000,        // the drop-position caret is drawn
    dfsThumbTip = 0x00008000,         // the vertical thumb's tip exists
    dfsEasyHand = 0x00010000,         // the Easy Hand mode pans the view with the mouse
    dfsMiddleScroll = 0x00040000,     // the middle button scrolls towards the mouse
    dfsCapsLockPressed = 0x00100000,  // Caps Lock was just pressed
    dfsLinkClickPending = 0x00080000, // the press lay on a link with nothing selected
    dfsNumLockPressed = 0x00200000,   // Num Lock was just pressed
    dfsEscCancelledDrag = 0x00800000, // the program-wide Esc just cancelled a mouse drag
    dfsShapeMove = 0x01000000,        // selected floating shapes are being moved
    dfsShapeResize = 0x02000000,      // a handle of a selected floating shape is dragged
    dfsAnchorDrag = 0x04000000,       // the anchor marker of the selected shapes is dragged
    dfsWrapPointDrag = 0x08000000,    // a wrap point is dragged, or one is being inserted
    dfsAutoScrollMark = 0x10000000    // the auto-scroll origin mark is drawn
};
// Mouse modes that keep the caret away (drag selection is not among them).
constexpr uint32_t dfsCaretBlockingModes = 0x0F050681;
// The drag states a left button press may leave for the mouse moves and the release.
constexpr uint32_t dfsPressDragStates =
    dfsDragDrop | dfsDragCopies | dfsDragSelect | dfsBlockSelect | dfsDragMoves | dfsPictureResize |
    dfsTableDrag | dfsShapeMove | dfsShapeResize | dfsAnchorDrag | dfsWrapPointDrag | dfsEasyHand;
// MagnifyAt's x for the centre of the text area.
constexpr int32_t kMagnifyAtCentre = INT32_MIN;
// ResizeSize's x before a shape resize has moved.
constexpr int32_t kNoResizeSize = INT32_MIN;
// GoalX when no horizontal goal is kept.
constexpr int32_t kNoGoalX = INT32_MIN;
constexpr int32_t kNoGoalTable = -1;

class TDocForm : public TCommandForm, public DocumentWindow
{
public:
    explicit TDocForm(TDoc &doc);
    ~TDocForm() override;

    // The document shown; nullptr once the document has let go of its window.
    TDoc *Doc() const { return doc_; }
    TRuler *Ruler = nullptr;
    TRuler *VerRuler = nullptr;
    TScrollBarEx *VScrollBar = nullptr;
    TScrollBarEx *HScrollBar = nullptr;
    TRect TextArea;
    TRect ActivePaneRect;
    uint32_t StateFlags = 0;
    int32_t GoalX = kNoGoalX;
    DropTargetFacts DropTarget;
    // Keyboard state: the virtual key of the last key-down (0 after a typed character),
    // presses since the window last saw a character, the dead key waiting for its
    // character, and an Enter pressed meanwhile that waits for the key's release.
    uint32_t LastKey = 0;
    int32_t KeyRepeatCount = 0;
    char16_t PendingDeadChar = 0;
    bool DeferredEnter = false;
    uint8_t DeferredEnterShift = 0;
    uint32_t ShapeNudgeStart = 0; // tick of the arrow key's first press on selected shapes

    // DocumentWindow.
    int32_t ClientWidth() const override { return TextArea.Width(); }
    int32_t ClientHeight() const override { return TextArea.Height(); }
    void ReadSize() override;
    void ArrangeControls() override;
    void Relayout() override;
    void RefreshRulers() override;
    void ScrollContents(int32_t dx, int32_t dy) override;
    void UpdateNow() override;
    void SetScrollBarPositions(int32_t x, int32_t y) override;
    void BringToFront() override;
    void DetachDocument() override;
    bool IsHandlingEvent() const override { return handlingEvents_ > 0; }

    // Places the controls for a client rectangle and recomputes TextArea.
    void ArrangeControlsIn(const TRect &client);
    TRect GetTextArea(const TRect &client) const;
    void SyncScrollBarPages();
    // A view laid out off the screen (previews): the text area is the given size.
    void SetViewSize(int32_t width, int32_t height);
    TPoint ClientToDoc(TPoint point) const;
    TPoint DocToClient(TPoint point) const;
    bool IntersectsTextArea(const TRect &rect) const;
    bool IsLive() const;
    // A ruler drag is under way.
    bool RulerDragging() const;

    // Caret (DocFormCaret.cpp).
    bool CaretAllowed() const;
    bool ScheduleShowCaret();
    void ShowCaret();
    void HideCaret();
    void RecreateCaret();
    const platform::WindowCaret &Caret() const { return caret_; }

    // Painting and feedback (DocFormPainting.cpp).
    // Marks part of the client area for painting through the document.
    void Invalidate(const platform::Region &region);
    void CancelFeedback();
    DragFeedback &Feedback() { return feedback_; }
    // The document's caret image XORed at a client point as the drop position of a drag.
    void ToggleDropCaret(const QImage &caretImage, TPoint at);
    // The drag-start event on a drag's first call, and the status text of the drag.
    void ShowDragStatus();
    void DrawAutoScrollOrigin(TPoint origin);
    void EraseAutoScrollOrigin();
    // The icon of the document's file type.
    void UpdateWindowIcon();
    // What the window shows, caret and feedback included.
    const QImage &Surface() const { return surface_; }

    // Keyboard dispatch (KeyboardDispatch.cpp); each answers whether the key was used.
    bool CNKeyDown(uint8_t shift, uint8_t key);
    bool WMKeyDown(uint8_t key);
    void CtrlKeyDown();
    void EndModeByEscape();
    void EndWrapPointEditing();
    bool WMSysKeyDown(uint8_t shift, uint8_t key, bool numLockOn);
    bool WMSysKeyUp(uint8_t key);
    bool WMSysChar(uint8_t shift, char16_t ch);
    // A key released (KeyUp.cpp): a pending Enter, the end of a copying drag, and the
    // third quick tap of Ctrl, which opens fast navigation.
    void WMKeyUp(uint8_t shift, uint8_t key);

    // Caret movement keys (CaretKeys*.cpp). The goal of vertical movement is GoalX
    // relative to the box of the line it was taken on, GoalBoxX that box's x (pixels at
    // 100 %); PageJumpRect is the caret rectangle kept across successive page keys.
    int32_t GoalBoxX = 0;
    // The table (its first paragraph) of the row end the goal was taken on.
    int32_t GoalTable = kNoGoalTable;
    TRect PageJumpRect;
    // The built-in meaning of the caret and lock keys; whether the key was used.
    bool CaretKeyDown(uint8_t shift, uint8_t key);
    void RememberGoal();
    int32_t OffsetForGoal(TLine &line);
    // Makes a position the caret without touching the selection.
    void PlaceCaret(const TTextPos &position);
    void FinishCaretKey();

    // Word completion (DocFormCompletion.cpp): the pop-up follows each typed character;
    // while it shows it takes Enter and the list keys, and other keys hide it.
    void UpdateCompletionPopup();
    // The clip name completion follows each typed character too.
    void UpdateClipNameCompletion();
    bool CompletionKeyDown(uint8_t shift, uint8_t key);
    // The chosen candidate replaces the typed text.
    void AcceptCompletion();
    TPoint ClientPointOf(const TTextPos &position);

    // Typed characters (TypedCharacters.cpp).
    void CNChar(char16_t ch, int32_t *result = nullptr);
    void WMDeadChar(char16_t ch);
    // Text an input method committed, typed as one operation.
    void ImeCommit(const WideString &text);
    void TypeChar(char16_t ch, int32_t *result = nullptr);
    // A typed character code ("0169", "00169", "169") or Alt+X ("X").
    void InsertTextString(const AnsiString &code);

    // Mouse: hit testing (WindowHitTest.cpp), the left button (LeftButtonDown.cpp,
    // LeftButtonUp.cpp), the left double click (LeftDoubleClick.cpp) and mouse moves
    // (MouseMove.cpp). stories is a StorySet (layout), empty for all stories; keys is a
    // MouseKeyState word.
    bool HitTest(int32_t x, int32_t y, uint8_t stories, THitTestInfo &info);
    void WMLButtonDown(uint32_t keys, int32_t x, int32_t y, bool altDown);
    void WMLButtonDblClk(uint32_t keys, int32_t x, int32_t y);
    void WMLButtonUp(uint32_t keys, int32_t x, int32_t y);
    void WMMouseMove(uint32_t keys, int32_t x, int32_t y);
    // The hint for the mouse at a client point (DocFormHintShow.cpp).
    void CMHintShow(TPoint client);
    // The right button (RightButton.cpp): the context menu of what lies under the mouse
    // (ContextPos: the position it was opened for), or the Magnifying Glass zooming out;
    // a right click ends a left drag.
    void WMRButtonDown(uint32_t keys, int32_t x, int32_t y);
    void WMRButtonUp();
    void ShowContextMenu(TPoint screen, uint16_t groups);
    TTextPos ContextPos{-1, 0, 0, 0};
    // The middle button scrolls around the point it went down at (MiddleButtonScroll.cpp).
    void WMMButtonDown(int32_t x, int32_t y);
    void WMMButtonUp();
    void MiddleButtonScrollStep();
    // From the document's anchor to pos; ctrlDown adds the range to the selection.
    void ExtendSelectionTo(const TTextPos &pos, bool ctrlDown);
    // A click on a list label (ListLabelSelection.cpp): clicks 1 the item, 2 the items of
    // its list and level, 3 the items of its list; a toggle paragraph (Ctrl+click) joins
    // or leaves the labels selected so far.
    static constexpr int32_t kNoToggle = INT32_MIN;
    void SelectListLabels(const TTextPos &pos, int clicks, int32_t togglePar = kNoToggle);
    uint8_t SelectionUnit = 0;    // of a drag selection: 0 characters ... 7 rows
    TBox *SelectorCell = nullptr; // the cell of a selector press
    TPoint PressScreenPoint;
    TTextPos LastExtendPos;
    TTextPos PressPos;
    TPoint DragOrigin;
    TTextRange DblClickWord;
    uint32_t LastDblClickTick = 0;
    TPoint LastDblClickPoint;
    TTextPos BlockAnchor;
    TTextPos BlockEnd;
    int32_t BlockAnchorX = 0;
    int32_t BlockEndX = 0;
    TObjectResizeState ObjectResize;
    // A link under a press with nothing selected is followed when the button goes up at
    // the same client point (LinkClick.cpp).
    TPoint LinkClickPoint;
    // A table drag (TableDrag.cpp).
    TTableDragState TableDrag;
    // A shape move: the shape pressed, whether the drag has left the press, its page, the
    // press point from the shape's corner (pixels), where its corner would go (page
    // twips) and the anchor it would take (paragraph -1 until the drag moved).
    ObjectHandle DragShape = kNoHandle;
    bool DragShapeMoved = false;
    int32_t DragShapePage = -1;
    TPoint DragShapeGrab;
    TPoint DragShapeTopLeft;
    TTextPos DragAnchorPos{-1, 0, 0, 0};
    // A shape resize: the shape and handle (1-8) pressed, from the press to the edges the
    // handle drags (pixels), and the size it would take (twips; x unset until it moved).
    ObjectHandle ResizeShape = kNoHandle;
    uint8_t ResizeHandle = 0;
    TPoint ResizeGrab;
    TPoint ResizeSize{kNoResizeSize, 0};
    // A drag of the selected text inside the window (TextDragDrop.cpp): the position the
    // mouse last showed as the drop position.
    TTextPos DropPos{-1, 0, 0, 0};

    // Scrolling, wheel and zoom (DocFormScrolling.cpp). The bars' ranges follow the
    // document's extent (SyncScrollBarPages); a page step is 90 % of the text area, or in
    // print layout with whole pages in the window the largest page and its gap.
    int32_t ScrollPageStep(const TScrollBarEx *bar) const;
    void ScrollBarScroll(TScrollBarEx *bar);
    // The vertical bar's browse buttons (parts 4 previous, 5 choose the kind, 6 next) run
    // their commands; the hint of a button is its command's name with its hot key.
    void BrowseButtonClick(uint8_t part);
    AnsiString BrowseButtonHint(uint8_t part) const;
    // shift: kShiftState* bits; distance: 120 per notch; linesPerNotch -1: a page;
    // direction -1 towards the top, +1 towards the end.
    void MouseWheel(uint8_t shift, int32_t distance, int32_t linesPerNotch, int32_t direction);
    // x = kMagnifyAtCentre stands for the centre of the text area; keyFlags are a mouse
    // message's key flags.
    void MagnifyAt(int32_t x, int32_t y, uint32_t keyFlags, bool enlarge);
    // Auto-scroll while a drag is near or past the text area's edge (DocFormAutoScroll.cpp).
    // The mouse-move handler calls the check with the cursor's place; the step runs on
    // timer 3 until a check finds the point inside or the drag ends.
    void CheckDragAutoScroll();
    void CheckDragAutoScrollAt(TPoint client, bool ctrlDown);
    void WMTimer(int32_t timer);
    void StopAutoScroll();
    bool AutoScrollRunning() const;
    struct TAutoScrollState
    {
        int16_t X = 0; // the kept point, client pixels
        int16_t Y = 0;
        uint32_t StartTick = 0; // when the drag or the auto-scroll started
        uint32_t KeyFlags = 0;  // resent with the mouse moves: left button, Ctrl
    } AutoScroll;

    // The tip beside the dragged vertical thumb (DocFormThumbTip.cpp).
    void ThumbTip(int32_t position);
    void HideThumbTip();
    // The tip's window while it shows; nullptr otherwise.
    const QWidget *ThumbTipWindow() const;

    // Split view (SplitPanes.cpp): the panes' places in the client area, the pane that is
    // not live (a picture of the whole window as that pane would show it, taken by giving
    // the document that pane's view for one paint) and the bar between them.
    TSplitPanes PaneRects() const;
    // The panes were shown, hidden, resized or switched: placed anew, the live one laid
    // out for its size, the other's picture taken again.
    void PanesChanged();
    void PaintInactivePane();
    TSplitLayout SplitLayout() const;
    TSVInactivePane *InactivePane = nullptr;
    TSVResizer *Resizer = nullptr;
    const QImage &Snapshot() const { return snapshot_; }
    bool SnapshotOutdated() const { return snapshotOutdated_; }
    bool RenderingPane() const { return renderingPane_; }
    // The idle step: renders an outdated picture once input has paused long enough.
    void RenderOutdatedPane();

    // Closing and activation (TDocFormEvents.cpp).
    void FormCloseQuery(bool &canClose);
    // From the document area when this window becomes active (or stops being active).
    void WMMDIActivate(bool activating);
    void WMCancelMode();

protected:
    bool event(QEvent *event) override;
    bool HandleEvent(QEvent *event);
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    void inputMethodEvent(QInputMethodEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dragLeaveEvent(QDragLeaveEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    DocFormArrangeInput ArrangeInput(const TRect &pane) const;
    void ApplyArrangement(const DocFormArrangement &controls);
    void SizeChanged();
    // Lays the document out for the window's new size.
    void LayOutForSize();
    void PlaceSplitPanes(const TSplitPanes &panes);
    void RenderSnapshot();
    void RenderInactivePane();
    void PaintPending();
    void PaintQueued();
    void WMPaint(const platform::Region &region);
    void PaintWindow(const platform::Region &region);
    void MoveSurfacePixels(const TRect &area, int32_t dx, int32_t dy);
    void SurfaceChanged(const TRect &rect);
    void ConvertCodeBeforeCaret();
    void ConnectScrollBars();
    // Shows a bar's position as the document's scroll, without scrolling again.
    void ShowBarPosition(TScrollBarEx &bar, int32_t position);
    void WheelScroll(bool byPage, int32_t distance, int32_t linesPerNotch, int32_t direction);
    void MoveDragSelection(uint32_t keys, TPoint client, TPoint screen, const THitTestInfo &info);
    void ShowTableHover(const THitTestInfo &info);
    void ShowShapeHover(const THitTestInfo &info);
    void ShowHeadingHover(const THitTestInfo &info);
    // The drags a press prepares, carried on by the moves and finished by the release.
    // A press at (x, y) on a floating shape outside the selection selects it or, with
    // Shift or Ctrl, toggles it among the selected shapes; while shapes are selected the
    // press may start moving them.
    void PressFloatingShape(ObjectHandle shape, uint32_t keys, int32_t x, int32_t y);
    // A rectangular selection (BlockSelection.cpp): whether a paragraph may take part
    // (outside tables like the anchor, or in the anchor's cell), and the block from the
    // anchor to a new corner at x (pixels from the text origin of the line's box).
    bool InBlockCell(int32_t par) const;
    void MoveBlockSelection(TPoint client, const THitTestInfo &info);
    void ApplyBlockSelection(const TTextPos &end, int32_t endX);
    // A link pressed is followed at the release (LinkClick.cpp).
    void FollowClickedLink(uint32_t keys, TPoint client, const THitTestInfo &info);
    // An inline picture resize (PictureResizeDrag.cpp).
    void DrawObjectResizeFeedback(int32_t x, int32_t y);
    void FinishPictureResize();
    TShape *ResizedPicture() const;
    TPoint ResizeFrameTwips() const;
    // Table drags (TableDrag.cpp): a press on a table handle or cell border starts one
    // (false when the point is on none); the moves draw it at client points; the keys at
    // the release choose how a column border changes the rows.
    bool StartTableDrag(const THitTestInfo &info, int32_t x, int32_t y, uint32_t keys);
    void DrawTableDragFeedback(int32_t x, int32_t y);
    void FinishTableDrag(uint32_t keys);
    bool PrepareTableHandleDrag(const THitTestInfo &info, TTableDragState &drag);
    bool PrepareBorderDrag(const THitTestInfo &info, uint32_t keys, TTableDragState &drag);
    void ToggleTableDragMark();
    void MoveColumnBorder(std::vector<TTableRow> &records, uint32_t keys);
    void ResizeTableRows(std::vector<TTableRow> &records);
    // Shape moves (ShapeMoveDrag.cpp) and resizes (ShapeResizeDrag.cpp).
    void StartShapeMove(ObjectHandle shape, int32_t x, int32_t y);
    void MoveShapeDrag(TPoint client, TPoint screen);
    void DrawShapeMoveFeedback();
    void FinishShapeMove();
    void StartShapeResize(ObjectHandle shape, uint8_t handle, int32_t x, int32_t y);
    void MoveShapeResize(TPoint client, TPoint screen);
    void DrawShapeResizeFeedback();
    void FinishShapeResize();
    // A drag of the selected text inside the window (TextDragDrop.cpp).
    void MoveTextDrag(uint32_t keys, TPoint client, TPoint screen, const THitTestInfo &info);
    void ShowDropCaret(const TTextPos &pos);
    void DropDraggedText(uint32_t states, const THitTestInfo &info);
    void RemoveRangeUnder(const TTextPos &pos);
    // The system drag and drop (SystemDragDrop.cpp).
    void StartSystemDrag();
    void DeleteDraggedText(TDocForm *dropWindow, uint32_t dropOperation);
    void DeferCloseUntilDragEnds();
    // Shape drags: the selected shapes moved by `by` (twips) to the line of page nearest
    // DragShapeTopLeft (ShapeMoveDrag.cpp); the anchor marker dragged to another line
    // (ShapeAnchorDrag.cpp); a wrap point of the edited shape moved, inserted or deleted
    // (ShapeWrapPointDrag.cpp), whose press answers whether it was on the polygon.
    void MoveSelectedShapes(const TShape &dragged, TPage &page, TPoint by, uint8_t mode);
    void StartAnchorDrag(int32_t x, int32_t y);
    void MoveAnchorDrag(TPoint client, TPoint screen, const THitTestInfo &info);
    void FinishAnchorDrag();
    bool PressWrapPolygon(const THitTestInfo &info, uint32_t keys);
    void MoveWrapPointDrag(TPoint client);
    void FinishWrapPointDrag();
    void EndShapeDragFeedback();
    uint16_t ContextGroupsAt(const THitTestInfo &info, int32_t x, int32_t y);
    bool ViewScrollsSideways() const;
    // The Easy Hand mouse mode (EasyHand.cpp): the press grabs the view, moves pan it.
    void StartEasyHand(int32_t x, int32_t y);
    void EasyHandMove(int32_t x, int32_t y);
    // A client point in the 0..21600 units of the wrap-edited shape's polygon.
    WrapPoint ClientToWrapPolygon(TPoint client) const;
    WrapPointEdit WrapPointDrag;
    // Shows cursor number index of the window's cursor table.
    void SetPointer(uint8_t index);
    void ApplyMouseModeToSelection();

    TDoc *doc_;
    QImage surface_;
    platform::Region pending_;
    platform::WindowCaret caret_;
    DragFeedback feedback_;
    QImage dropCaretImage_;
    TPoint dropCaretAt_;
    TPoint autoScrollOrigin_;
    TPoint easyHandOrigin_; // the scroll position and client point of the Easy Hand press
    TPoint easyHandPress_;
    bool easyHandPanned_ = false;
    bool focused_ = false;
    bool previewView_ = false;
    bool destroying_ = false;
    bool painting_ = false;
    bool paintQueued_ = false;   // asked of the document paints, not run yet
    bool paintWaits_ = false;    // queued behind another paint: runs after PaintPending returned
    int32_t handlingEvents_ = 0; // events of this window under way, nested ones counted
    int32_t wheelRest_ = 0;      // wheel distance short of a notch
    QLabel *thumbTip_ = nullptr; // a tool-tip window the form owns
    int32_t thumbTipPage_ = INT32_MIN; // INT32_MIN: none shown
    WideString thumbTipText_;
    int32_t thumbTipWidest_ = 0;
    QTimer *autoScrollTimer_ = nullptr; // timer 3
    QTimer *middleScrollTimer_ = nullptr;
    QImage snapshot_;
    bool snapshotOutdated_ = false;
    bool renderingPane_ = false;
};

// Whether a system drag started by one of the program's windows runs (its nested event
// loop is under way).
bool SystemDragRunning();

// Whether a document window may close without asking: nothing that matters changed.
bool MayCloseWithoutAsking(const TDoc &doc);

// The mouse moving over a document window. While the left button drags a selection, the
// selection follows the mouse by its unit and the view scrolls when the mouse nears or
// leaves the edges of the text area. Each drag a press prepares has its own branch in
// WMMouseMove; without a drag the pointer follows what lies under the mouse, the table
// under it shows its handles and insert marker and the floating shape under it its
// hover frame; a shape move or resize draws the shapes' outlines and dragged text its
// drop position (TextDragDrop.cpp); an Alt drag selects a block (BlockSelection.cpp);
// a table drag draws its line or frame (TableDrag.cpp) and a picture resize its frame
// (PictureResizeDrag.cpp); the anchor marker and wrap points of shapes follow the mouse
// (ShapeAnchorDrag.cpp, ShapeWrapPointDrag.cpp).
#include "document/DocumentSettings.h"
#include "document/EditOptions.h"
#include "document/TDoc.h"
#include "document/fields/DocumentFields.h"
#include "document/selection/DocSelection.h"
#include "document/selection/SelectionFormats.h"
#include "document/selection/SelectionQueries.h"
#include "document/selection/SelectionServices.h"
#include "document/shapes/TShape.h"
#include "document/view/CaretAndView.h"
#include "docwindow/TDocForm.h"
#include "docwindow/THitTestInfo.h"
#include "docwindow/mouse/ClickSelection.h"
#include "docwindow/mouse/DragSelection.h"
#include "docwindow/mouse/HoverCursor.h"
#include "docwindow/mouse/LinkClick.h"
#include "docwindow/mouse/MiddleButtonScroll.h"
#include "docwindow/mouse/MouseKeyState.h"
#include "docwindow/shapes/ShapeMoveDrag.h"
#include "editing/fields/FieldEvaluation.h"
#include "layout/PageLayoutState.h"
#include "layout/TBox.h"

#include <QMouseEvent>

namespace {

// PressScreenPoint's x once a drag selection has left the press.
constexpr int32_t kDragLeftPress = INT32_MIN;
bool FocusedWrapPointDeletable(const TDoc &doc)
{
    const TShape *shape = doc.FocusedShape != kNoHandle ? doc.Shape(doc.FocusedShape) : nullptr;
    return shape && WrapPointDeletable(shape->Props);
}

// "Italic cursors and mouse pointers" (General/FlagsDOn).
constexpr uint32_t kFlagsDOnItalicPointers = 0x2000;

bool ItalicPointerWanted(TDoc &doc, const TTextPos &pos)
{
    if (!(GetDocumentSettings().Options().FlagsDOn & kFlagsDOnItalicPointers))
        return false;
    TCharAttrs format;
    GetCharFormatAt(doc, pos, format);
    return format[caItalic] > 0;
}

HoverFacts FactsAt(TDoc &doc, uint32_t keys, const THitTestInfo &info)
{
    HoverFacts facts;
    facts.mouseMode = GetSelectionServices().MouseMode();
    facts.ctrl = (keys & MK_CONTROL) != 0;
    facts.leftButton = (keys & MK_LBUTTON) != 0;
    facts.hasSelection = HasSelection(doc);
    facts.shapeSelected = info.ShapeUnder != kNoHandle && IsShapeSelected(doc, info.ShapeUnder);
    facts.wrapPointDeletable = info.VertexIndex >= 0 && FocusedWrapPointDeletable(doc);
    facts.ctrlFollowsLinks = (GetEditOptions().EditFlags() & kEditFlagCtrlClickFollowsLinks) != 0;
    if (info.CaretPos.Par != kNoHitPosition) {
        facts.onLink = ClickableLinkAt(doc, info.CharPos) != kNoHandle;
        facts.italicText = ItalicPointerWanted(doc, info.CharPos);
        facts.onNote = FindFieldAt(doc, info.CharPos, fkNoteReference) != kNoHandle ||
                       FindFieldAt(doc, info.CharPos, fkNoteMark) != kNoHandle;
    }
    facts.inHeaderFooterArea =
        doc.EditedHeaderFooter != kNoHandle && info.Box && info.Box->Story == spHeadersFooters;
    facts.spotlight = doc.Spotlight();
    return facts;
}

} // namespace

void TDocForm::mouseMoveEvent(QMouseEvent *event)
{
    TCommandForm::mouseMoveEvent(event);
    const MouseMessage message = ToMouseMessage(*event);
    WMMouseMove(message.keys, message.x, message.y);
}

void TDocForm::WMMouseMove(uint32_t keys, int32_t x, int32_t y)
{
    if (!IsLive() || (StateFlags & dfsOleDragOwn))
        return;
    if (StateFlags & dfsMiddleScroll)
        return SetPointer(MiddleScrollCursor({x, y}, autoScrollOrigin_, ViewScrollsSideways()));
    if (IsModeWithoutSelection(GetSelectionServices().MouseMode())) {
        EasyHandMove(x, y);
        SetPointer(ChooseHoverCursor(THitTestInfo{}, FactsAt(*doc_, keys, THitTestInfo{})));
        return;
    }
    const QPoint global = mapToGlobal(QPoint(x, y));
    const TPoint screen{global.x(), global.y()};
    // A double click followed by a drag is no start of a triple click.
    if (LastDblClickTick != 0 && BeyondDragDistance(LastDblClickPoint, screen))
        LastDblClickTick = 0;
    if ((StateFlags & dfsDragMoves) && BeyondDragDistance(DragOrigin, screen))
        StateFlags &= ~dfsDragMoves;
    THitTestInfo info;
    HitTest(x, y, 0, info);
    if (StateFlags & dfsDragSelect) {
        MoveDragSelection(keys, {x, y}, screen, info);
    } else if (StateFlags & dfsDragDrop) {
        MoveTextDrag(keys, {x, y}, screen, info);
    } else if (StateFlags & dfsPictureResize) {
        CheckDragAutoScrollAt({x, y}, false);
        DrawObjectResizeFeedback(x, y);
    } else if (StateFlags & dfsTableDrag) {
        CheckDragAutoScrollAt({x, y}, false);
        DrawTableDragFeedback(x, y);
    } else if (StateFlags & dfsBlockSelect) {
        MoveBlockSelection({x, y}, info);
    } else if (StateFlags & dfsShapeMove) {
        MoveShapeDrag({x, y}, screen);
    } else if (StateFlags & dfsShapeResize) {
        MoveShapeResize({x, y}, screen);
    } else if (StateFlags & dfsAnchorDrag) {
        MoveAnchorDrag({x, y}, screen, info);
    } else if (StateFlags & dfsWrapPointDrag) {
        MoveWrapPointDrag({x, y});
    } else if (!(StateFlags & dfsPressDragStates)) {
        SetPointer(ChooseHoverCursor(info, FactsAt(*doc_, keys, info)));
        ShowTableHover(info);
        ShowShapeHover(info);
        ShowHeadingHover(info);
    }
}

// The frame of the floating shape under the mouse follows it.
void TDocForm::ShowShapeHover(const THitTestInfo &info)
{
    PageLayoutState &state = LayoutStateOf(*doc_);
    if (state.HoverShape == info.ShapeUnder)
        return;
    state.HoverShape = info.ShapeUnder;
    GetCaretAndView().Repaint(*doc_);
}

// The collapse marker of the heading under the mouse shows.
void TDocForm::ShowHeadingHover(const THitTestInfo &info)
{
    PageLayoutState &state = LayoutStateOf(*doc_);
    const int32_t heading = info.HeadingPar ? info.HeadingPar->GetIndex() : -1;
    if (heading == state.HoverHeading)
        return;
    state.HoverHeading = heading;
    GetCaretAndView().Repaint(*doc_);
}

// The table handles and the insert marker follow the mouse.
void TDocForm::ShowTableHover(const THitTestInfo &info)
{
    PageLayoutState &state = LayoutStateOf(*doc_);
    const int32_t table = info.Table ? info.Table->Index : -1;
    if (table == state.HoverTable && info.InsertMarker == doc_->TableMarker)
        return;
    state.HoverTable = table;
    doc_->TableMarker = info.InsertMarker;
    GetCaretAndView().Repaint(*doc_);
}

// Nothing follows the mouse until it has left the press by the drag distance. The
// selection stays while the mouse is over another story than the anchor's.
void TDocForm::MoveDragSelection(uint32_t keys, TPoint client, TPoint screen,
                                 const THitTestInfo &info)
{
    if (PressScreenPoint.x != kDragLeftPress) {
        if (!BeyondDragDistance(PressScreenPoint, screen))
            return;
        PressScreenPoint.x = kDragLeftPress;
    }
    CheckDragAutoScrollAt(client, (keys & MK_CONTROL) != 0);
    const TTextPos &pos = info.CaretPos;
    if (pos.Par == kNoHitPosition ||
        doc_->StoryOfPar(pos.Par) != doc_->StoryOfPar(doc_->Anchor.Par))
        return;
    {
        StateFlagScope keepShapes(*doc_, {sfKeepSelectedShapes});
        DragSelection(*this, *doc_, keys == (MK_LBUTTON | MK_CONTROL)).FollowTo(pos);
    }
    GoalX = kNoGoalX;
    PageJumpRect = {};
}

// The mouse moving over a document window. While the left button drags a selection, the
// selection follows the mouse by its unit and the view scrolls when the mouse nears or
// leaves the edges of the text area. Each drag a press prepares has its own branch in
// WMMouseMove; without a drag the table under the mouse shows its handles and insert
// marker. The drags of text, pictures, tables and shapes, rectangular selections and the
// pointer shapes are not built yet.
#include "document/CaretAndView.h"
#include "document/DocSelection.h"
#include "document/SelectionServices.h"
#include "document/TDoc.h"
#include "docwindow/ClickSelection.h"
#include "docwindow/DragSelection.h"
#include "docwindow/MouseKeyState.h"
#include "docwindow/TDocForm.h"
#include "docwindow/THitTestInfo.h"
#include "foundation/SystemMetrics.h"
#include "layout/PageLayoutState.h"
#include "layout/TBox.h"

#include <QMouseEvent>

#include <cstdlib>

namespace {

// PressScreenPoint's x once a drag selection has left the press.
constexpr int32_t kDragLeftPress = INT32_MIN;

// The system's drag distance: as far horizontally as the drag width or vertically as
// the drag height.
bool BeyondDragDistance(TPoint from, TPoint to)
{
    const TSystemMetrics &metrics = SystemMetrics();
    return std::abs(to.x - from.x) >= metrics.dragWidth ||
           std::abs(to.y - from.y) >= metrics.dragHeight;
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
    if (IsModeWithoutSelection(GetSelectionServices().MouseMode()))
        return;
    const QPoint global = mapToGlobal(QPoint(x, y));
    const TPoint screen{global.x(), global.y()};
    // A double click followed by a drag is no start of a triple click.
    if (LastDblClickTick != 0 && BeyondDragDistance(LastDblClickPoint, screen))
        LastDblClickTick = 0;
    THitTestInfo info;
    HitTest(x, y, 0, info);
    if (StateFlags & dfsDragSelect)
        MoveDragSelection(keys, {x, y}, screen, info);
    else if (!(StateFlags & dfsPressDragStates))
        ShowTableHover(info);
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
    if (pos.Par == kNoHitPosition || doc_->StoryOfPar(pos.Par) != doc_->StoryOfPar(doc_->Anchor.Par))
        return;
    {
        StateFlagScope keepShapes(*doc_, {sfKeepSelectedShapes});
        DragSelection(*this, *doc_, keys == (MK_LBUTTON | MK_CONTROL)).FollowTo(pos);
    }
    GoalX = kNoGoalX;
    PageJumpRect = {};
}

/*
 * Shows a tree as marked-up rows in a THyperBox with two scroll bars. Rebuild is the full path: it
 * writes the rows from Root, has Box lay them out, lets ArrangeTree work out sizes and offsets,
 * and applies these to the box, the bars and its own height. BarScroll is the short path and moves
 * only the first row or the offset. The scroll state is shared with the owner through TopRowRef
 * and HorzOffsetRef where they are set, and after changing the nodes the owner calls Rebuild to
 * show them.
 */
#include "forms/TTreeViewEx.h"

#include "forms/GuiPalette.h"
#include "forms/THyperBox.h"
#include "forms/TScrollBarEx.h"
#include "forms/TreeRows.h"
#include "foundation/colors/GuiColorScheme.h"

#include <QCursor>
#include <QPainter>
#include <QWheelEvent>

#include <algorithm>

namespace {

// The horizontal scroll step of the interface.
constexpr int32_t kHorzScrollStep = 16;

void SetUpBar(TScrollBarEx &bar, const TreeBarSetup &setup, bool withPosition)
{
    if (!setup.Shown) {
        bar.hide();
        return;
    }
    bar.setGeometry(setup.Rect);
    bar.Max = setup.Max;
    bar.PageSize = setup.PageSize;
    bar.LargeChange = setup.LargeChange;
    // Rebuild passes false for the vertical bar when there is no TopRowRef, and the bar then keeps
    // the position it has.
    if (withPosition)
        bar.Position = setup.Position;
    bar.Recalculate(bar.Vertical ? setup.Rect.height() : setup.Rect.width());
    bar.update();
    bar.show();
}

} // namespace

TTreeViewEx::TTreeViewEx(QWidget *parent)
    : QWidget(parent), HorzBar(new TScrollBarEx(false, this)),
      VertBar(new TScrollBarEx(true, this)), Box(new THyperBox(this))
{
    HorzBar->SmallChange = kHorzScrollStep;
    HorzBar->OnScroll = [this] { BarScroll(*HorzBar); };
    VertBar->OnScroll = [this] { BarScroll(*VertBar); };
    HorzBar->hide();
    VertBar->hide();
    Box->Border = false;
    Box->ActiveLinks = false;
    Box->OwnerBar = VertBar;
    Box->Pointer.OnLinkClick = [this](const THyperBoxHLink &link, QPoint, bool doubleClick) {
        LinkClick(link, doubleClick);
    };
}

TTreeViewEx::~TTreeViewEx() = default;

void TTreeViewEx::Rebuild()
{
    WriteTreeRows(Root, Selected, GuiColors(), rows_);
    Box->Text = rows_;
    // The layout first runs over all lines, because ArrangeTree needs the full line count and the
    // widest line. The number of lines that fit is known only from its result and is set
    // afterwards.
    Box->VisibleLines = kAllLines;
    Box->LayoutText(kAllLines, TopRowRef);

    TreeSizing sizing;
    sizing.Width = width();
    sizing.MaxHeight = MaxHeight;
    sizing.LineHeight = Box->GetLineHeight();
    sizing.TopMargin = Box->TopMargin;
    sizing.TextMargin = Box->Sizes.LM;
    sizing.VertBarWidth = VertBar->Thickness;
    sizing.HorzBarHeight = HorzBar->Thickness;
    sizing.Lines = int32_t(Box->Lines.size());
    sizing.WidestLine = Box->MaxLineWidth;
    sizing.TopRow = TopRowRef;
    sizing.HorzOffset = HorzOffsetRef ? *HorzOffsetRef : Box->HorzOffset;
    const TreeArrangement a = ArrangeTree(sizing);

    Box->VisibleLines = a.VisibleLines;
    // The arranged row may differ from the one passed in, so it is written back for the owner.
    if (TopRowRef)
        *TopRowRef = a.TopRow;
    Box->setGeometry(a.Box);
    Box->HorzOffset = a.HorzOffset;
    // Only the height follows the content; the width stays as the owner set it.
    resize(width(), a.Height);
    SetUpBar(*HorzBar, a.HorzBar, true);
    SetUpBar(*VertBar, a.VertBar, TopRowRef != nullptr);
    Box->update();
}

int32_t TTreeViewEx::RowOf(int32_t data) const
{
    return TreeRowOf(Root, data);
}

void TTreeViewEx::MakeVisible(int32_t data)
{
    const int32_t visible = Box->VisibleLines;
    const int32_t row = RowOf(data);
    if (!TopRowRef || visible <= 0 || row < 0)
        return;
    // Scrolls no further than needed. With 10 visible rows and the top at 5, row 3 makes the top
    // 3, and row 20 makes it 11, so that row 20 is the last one shown.
    if (row < *TopRowRef)
        *TopRowRef = row;
    else if (row >= *TopRowRef + visible)
        *TopRowRef = row - visible + 1;
    Rebuild();
}

void TTreeViewEx::LinkClick(const THyperBoxHLink &link, bool doubleClick)
{
    const TreeClick click = TreeLinkClick(Root, Selected, link.Number);
    // Stored before the callbacks, so that they read the new selection. Rebuild comes after them
    // and so picks up what they changed in the tree.
    Selected = click.Selected;
    if (click.Toggled && OnToggle)
        OnToggle();
    if (click.SelectionChanged && OnChange)
        OnChange();
    if (link.Number >= 0 && doubleClick && OnDblClick)
        OnDblClick();
    Rebuild();
    update();
}

void TTreeViewEx::BarScroll(TScrollBarEx &bar)
{
    // Neither the rows' mark-up nor their layout depends on the scroll state, so only the
    // first row or the offset moves, within the limits ArrangeTree keeps.
    int32_t position = 0;
    if (&bar == HorzBar) {
        // The width that does not fit: margins of 4, a widest line of 300 and a box of 200 leave 8
        // + 300 - 200 = 108. A bar at 120 is then held at 108 and the offset becomes -108.
        const int32_t hidden = 2 * Box->Sizes.LM + Box->MaxLineWidth - Box->width();
        position = std::min(bar.Position, std::max(0, hidden));
        Box->HorzOffset = -position;
        if (HorzOffsetRef)
            *HorzOffsetRef = Box->HorzOffset;
    } else if (!TopRowRef)
        return;
    else {
        // The last top row still fills the box: 30 lines with 10 visible give 20. With fewer lines
        // than fit, the limit is 0.
        const int32_t lastTop = int32_t(Box->Lines.size()) - Box->VisibleLines;
        position = std::clamp(bar.Position, 0, std::max(0, lastTop));
        *TopRowRef = position;
    }
    // Where the limit cut the position, the bar takes the cut value too, so that its thumb agrees
    // with the rows.
    if (bar.Position != position) {
        bar.Position = position;
        bar.Recalculate(0);
        bar.update();
    }
    // Other rows now lie under the mouse.
    if (Box->Pointer.HoldsLink())
        Box->Pointer.CancelMode();
    Box->Pointer.UpdateHotLink(Box->mapFromGlobal(QCursor::pos()));
    Box->update();
}

void TTreeViewEx::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), QColorFromRef(GuiColors().LineBrushColor));
    // The inset leaves a frame one pixel wide in the line colour.
    painter.fillRect(rect().adjusted(1, 1, -1, -1), QColorFromRef(Box->BackgroundColor));
}

void TTreeViewEx::wheelEvent(QWheelEvent *event)
{
    VertBar->Wheel(event->angleDelta().y());
    // Accepted so that the parent does not scroll on the same turn.
    event->accept();
}

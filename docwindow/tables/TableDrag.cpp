// Table drags: the press on a table's move or size handle or on a cell border fills
// TableDrag with the range the dragged point may take; each move clamps and snaps the
// point and redraws the dotted line or the table's frame; the release changes copies of
// the dragged rows and hands them to the row-format operation as one undo step.
#include "document/OperationDispatcher.h"
#include "document/TDoc.h"
#include "document/selection/SelectionQueries.h"
#include "document/selection/TCompoundFragment.h"
#include "document/tables/TTableRowFormat.h"
#include "document/tables/TableGeometry.h"
#include "document/tables/TableQueries.h"
#include "docwindow/TDocForm.h"
#include "docwindow/THitTestInfo.h"
#include "docwindow/mouse/MouseKeyState.h"
#include "docwindow/shapes/ShapeMoveDrag.h"
#include "editing/tables/TableDragRows.h"
#include "editing/tables/TableOperations.h"
#include "editing/tables/TableRowText.h"
#include "editing/tables/TableSurgery.h"
#include "layout/BoxQueries.h"
#include "layout/tables/TTableBox.h"
#include "platform/FocusRect.h"
#include "platform/keyboard/KeyState.h"
#include "platform/keyboard/VirtualKeys.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace {

// Pixels by which the drawn frame stands outside the table's edges.
constexpr int32_t kFrameInflate = 2;
// A dragged table or row may grow by this much beyond its press size.
constexpr int32_t kMaxDragGrowth = kMaxTableTwips;

// PixelExtent is relative to the table box, so the box's view origin is added to compare it with
// view points.
TRect ViewRectOf(const TTableBox &table)
{
    const TPoint origin = GetViewOrigin(&table);
    return OffsetRect(table.PixelExtent, origin.x, origin.y);
}

bool SelectionMeetsRow(const TCompoundFragment &selection, const TableRowSpan &row)
{
    // Ranges are compared by paragraph with both ends included: a range over paragraphs 5 to 9
    // meets a row that starts at 9.
    for (int32_t i = 0; i < selection.Count(); ++i) {
        const TTextRange &range = *selection.GetRange(i);
        if (range.Start.Par <= row.End && range.End.Par >= row.First)
            return true;
    }
    return false;
}

// The rows a column border drag changes: those of the table with a boundary at the
// border, of them only the rows the selection meets when it lies within the table.
std::vector<TableRowSpan> BorderRows(const TDoc &doc, const TTextRange &table, int32_t border)
{
    const TCompoundFragment &selection = doc.Selection();
    // The first range's start is enough to tell which table is meant once the whole selection is
    // known to lie in one table.
    const int32_t first = selection.GetRange(0)->Start.Par;
    const bool selectionInTable = HasSelection(doc) && IsFragmentInOneTable(doc, selection) &&
                                  first >= table.Start.Par && first <= table.End.Par;
    std::vector<TableRowSpan> rows;
    for (const TableRowSpan &row : TableRowSpans(doc, table.Start.Par)) {
        const TTableRow *record = doc.TableRow(row.Row);
        if (!record || !FindBorderCells(*record, border).Found())
            continue;
        if (!selectionInTable || SelectionMeetsRow(selection, row))
            rows.push_back(row);
    }
    return rows;
}

} // namespace

// Works on a local state and stores it in TableDrag only when the preparation succeeds, so a
// refused press leaves the earlier state alone. An insert marker under the point takes precedence
// over handles and borders.
bool TDocForm::StartTableDrag(const THitTestInfo &info, int32_t x, int32_t y, uint32_t keys)
{
    const bool onHandle = info.OnTableMoveHandle || info.OnTableSizeHandle;
    const bool onBorder = info.BorderKind != hbNone && info.BorderCell;
    if ((!onHandle && !onBorder) || info.InsertMarker.Kind != tmkNone)
        return false;
    TTableDragState drag;
    const TPoint view = ClientToDoc({x, y});
    drag.Grab = {info.GrabDX, info.GrabDY};
    drag.Reference = {view.x + drag.Grab.x, view.y + drag.Grab.y};
    // Both axes start locked at the reference point; the preparation opens only those the drag may
    // use. A table move or a column border keeps y locked, a row's bottom border keeps x locked.
    drag.Min = drag.Max = drag.Reference;
    const bool started =
        onHandle ? PrepareTableHandleDrag(info, drag) : PrepareBorderDrag(info, keys, drag);
    if (!started)
        return false;
    HideCaret();
    // The state has to be in TableDrag before the first feedback, which reads its limits there and
    // replaces the starting value of Last.
    TableDrag = std::move(drag);
    StateFlags |= dfsTableDrag;
    DrawTableDragFeedback(x, y);
    return true;
}

// The table may neither pass its column's left nor its right edge; a resize leaves every
// cell 180 twips and the table 180 twips high.
bool TDocForm::PrepareTableHandleDrag(const THitTestInfo &info, TTableDragState &drag)
{
    auto *table = static_cast<TTableBox *>(info.Table);
    if (!table)
        return false;
    drag.Kind = info.OnTableMoveHandle ? tdkMove : tdkResize;
    drag.TablePar = table->Index;
    drag.TableRect = ViewRectOf(*table);
    drag.TableHeight = table->Extent.Height();
    drag.TableLeft = INT32_MAX;
    drag.TableRight = INT32_MIN;
    int32_t cells = 0;
    for (const TableRowSpan &row : TableRowSpans(*doc_, drag.TablePar)) {
        const TTableRow *record = doc_->TableRow(row.Row);
        // Rows without a record or cells are left out; the outer edges come from the others, whose
        // left and right edges may differ from row to row.
        if (!record || record->CellCount <= 0)
            continue;
        drag.Rows.push_back(row.Row);
        const int32_t count = std::min(record->CellCount, kMaxTableCells);
        drag.TableLeft = std::min(drag.TableLeft, record->LeftEdge);
        drag.TableRight = std::max(drag.TableRight, record->Cells[count - 1].RightEdge);
        cells = std::max(cells, count);
    }
    if (drag.Rows.empty())
        return false;
    const TPoint &ref = drag.Reference;
    const int32_t cornerLeft = table->PixelBounds.left + table->PixelExtent.left;
    const int32_t cornerRight = table->PixelBounds.left + table->PixelExtent.right;
    const int32_t columnWidth = table->Parent ? table->Parent->PixelBounds.Width() : cornerRight;
    // The room to the right is the column's width less the table's right edge: 600 and 450 leave
    // 150 pixels. Without a parent box there is none. The max keeps the reference in range when
    // the table already sticks out, as std::clamp needs Min not above Max.
    drag.Max.x = std::max(ref.x, columnWidth + ref.x - cornerRight);
    if (drag.Kind == tdkMove) {
        // The table may go left by its distance from the column's edge; the min again keeps the
        // reference in range, here for a table that starts left of the column.
        drag.Min.x = std::min(ref.x, ref.x - cornerLeft);
        return true;
    }
    const int32_t width = drag.TableRight - drag.TableLeft;
    // The row with the most cells sets the smallest width: with 180 twips a cell, three cells in a
    // 5400 twip table allow it to shrink by 4860.
    drag.Min.x = std::min(ref.x, ref.x - doc_->TwipsToPixelsX(width - cells * kMinDraggedCell));
    drag.Min.y = std::min(ref.y, ref.y - doc_->TwipsToPixelsY(drag.TableHeight - kMinDraggedCell));
    drag.Max.y = drag.Min.y + doc_->TwipsToPixelsY(kMaxDragGrowth);
    return true;
}

// A row's bottom border sets its height; a column border moves within the cells beside
// it, with Shift also past the right ones, with Ctrl without limit (the release limits it).
bool TDocForm::PrepareBorderDrag(const THitTestInfo &info, uint32_t keys, TTableDragState &drag)
{
    const auto &cell = static_cast<const TCellBox &>(*info.BorderCell);
    const int32_t par = cell.TextRange.Start.Par;
    TTextRange table;
    GetTableRange(*doc_, par, table);
    drag.Kind = tdkBorder;
    drag.BorderKind = info.BorderKind;
    drag.TablePar = table.Start.Par;
    const TPoint &ref = drag.Reference;
    if (info.BorderKind == hbBottom) {
        if (cell.Row == kNoHandle)
            return false;
        drag.Rows.push_back(cell.Row);
        drag.RowHeight = cell.Height();
        // The range starts where the row would have no height and ends kMaxDragGrowth twips below
        // that.
        drag.Min.y = ref.y - cell.PixelBounds.Height();
        drag.Max.y = drag.Min.y + doc_->TwipsToPixelsY(kMaxDragGrowth);
        return true;
    }
    const TPoint bounds = GetCellBounds(*doc_, par);
    // The point holds a pair of edges, the cell's left in x and its right in y.
    drag.BorderPosition = info.BorderKind == hbRight ? bounds.y : bounds.x;
    std::vector<TTableRow> records;
    for (const TableRowSpan &row : BorderRows(*doc_, table, drag.BorderPosition)) {
        drag.Rows.push_back(row.Row);
        // BorderRows returns only rows that have a record, so the pointer can be followed without
        // a test.
        records.push_back(*doc_->TableRow(row.Row));
    }
    if (drag.Rows.empty())
        return false;
    // The table stays as it is until the release: its edges serve every move's snapping.
    drag.Edges = GetTableColumnEdges(*doc_, drag.TablePar, nullptr, true);
    // Another pair in a point: x is the least delta, y the greatest. INT32_MIN and INT32_MAX mean
    // no limit on that side.
    const TPoint limits = BorderDeltaLimits(records, drag.BorderPosition);
    drag.MinDelta = limits.x;
    drag.MaxDelta = limits.y;
    const int32_t far = ref.x + doc_->TwipsToPixelsX(kMaxDragGrowth);
    // The no-limit values are tested before any conversion to pixels. Without a left limit the
    // border may not go left of the reference; without a right one it may go as far as the general
    // growth limit.
    const int32_t borderMin =
        limits.x == INT32_MIN ? ref.x : ref.x + doc_->TwipsToPixelsX(limits.x);
    const int32_t borderMax = limits.y == INT32_MAX ? far : ref.x + doc_->TwipsToPixelsX(limits.y);
    // Shift is tested before Ctrl, here and in MoveColumnBorder, so both keys together act as
    // Shift.
    if (keys & MK_SHIFT) {
        drag.Min.x = borderMin;
        drag.Max.x = far;
    } else if (keys & MK_CONTROL) {
        drag.Min.x = 0;
        drag.Max.x = far;
    } else {
        drag.Min.x = borderMin;
        drag.Max.x = borderMax;
    }
    return true;
}

// Turns the clamped point into a distance in twips, snaps the resulting edge or height, and turns
// that back into the pixel point to draw. If a left edge of 720 is pulled by 100 and snaps to 900,
// the mark stands 180 twips from the reference.
void TDocForm::DrawTableDragFeedback(int32_t x, int32_t y)
{
    TTableDragState &drag = TableDrag;
    const TPoint view = ClientToDoc({x, y});
    TPoint p{std::clamp(view.x + drag.Grab.x, drag.Min.x, drag.Max.x),
             std::clamp(view.y + drag.Grab.y, drag.Min.y, drag.Max.y)};
    const TPoint &ref = drag.Reference;
    // Distances are taken from the press and not from the last move, so rounding does not add up
    // over a long drag.
    const int32_t dx = PixelsToTwipsX(*doc_, p.x - ref.x);
    const int32_t dy = doc_->PixelsToTwipsY(p.y - ref.y);
    const bool alt = platform::IsKeyDown(platform::VK_MENU); // Alt drags without snapping
    switch (drag.Kind) {
    case tdkMove:
        drag.NewPosition = SnapToRulerGrid(drag.TableLeft + dx, kUnsetTableValue, {}, alt);
        p = {ref.x + doc_->TwipsToPixelsX(drag.NewPosition - drag.TableLeft), ref.y};
        break;
    case tdkResize:
        drag.NewPosition = SnapToRulerGrid(drag.TableRight + dx, kUnsetTableValue, {}, alt);
        drag.NewSize = SnapToRulerGrid(drag.TableHeight + dy, kUnsetTableValue, {}, alt);
        p = {ref.x + doc_->TwipsToPixelsX(drag.NewPosition - drag.TableRight),
             ref.y + doc_->TwipsToPixelsY(drag.NewSize - drag.TableHeight)};
        break;
    default:
        if (drag.BorderKind == hbBottom) {
            // Snapping comes after the clamp and could end below zero, hence the second limit.
            drag.NewSize =
                std::max(SnapToRulerGrid(drag.RowHeight + dy, kUnsetTableValue, {}, alt), 0);
            p = {ref.x, ref.y + doc_->TwipsToPixelsY(drag.NewSize - drag.RowHeight)};
        } else {
            // Only column borders also pass the table's own column edges to the snapping; the
            // other drags pass an empty list.
            drag.NewPosition =
                SnapToRulerGrid(drag.BorderPosition + dx, kUnsetTableValue, drag.Edges, alt);
            p = {ref.x + doc_->TwipsToPixelsX(drag.NewPosition - drag.BorderPosition), ref.y};
        }
    }
    const bool drawn = Feedback().IsDrawn(FeedbackItem::TableDrag);
    // NewPosition and NewSize are already stored here, so a change too small to move the drawn
    // point still reaches the release.
    if (drawn && p == drag.Last)
        return;
    // The old mark is toggled off before Last takes the new point and the next mark is toggled on.
    if (drawn)
        Feedback().ToggleFrames(FeedbackItem::TableDrag, {});
    drag.Last = p;
    ToggleTableDragMark();
}

// A dotted line across the text area for a border, the table's frame for a move or resize.
void TDocForm::ToggleTableDragMark()
{
    const TTableDragState &drag = TableDrag;
    const TPoint at = DocToClient(drag.Last);
    if (drag.Kind == tdkBorder) {
        const bool vertical = drag.BorderKind != hbBottom;
        const TRect area = TextArea;
        const int32_t position = vertical ? at.x : at.y;
        const TRect bounds = vertical ? TRect{position, area.top, position + 1, area.bottom}
                                      : TRect{area.left, position, area.right, position + 1};
        // The drawing function captures copies, so it does not depend on what TableDrag holds when
        // it runs.
        Feedback().Toggle(
            FeedbackItem::TableDrag, bounds, [area, position, vertical](QImage &image) {
                if (vertical)
                    platform::InvertDottedVLine(image, position, area.top, area.bottom);
                else
                    platform::InvertDottedHLine(image, position, area.left, area.right);
            });
        return;
    }
    const int32_t dx = drag.Last.x - drag.Reference.x;
    const int32_t dy = drag.Last.y - drag.Reference.y;
    TRect frame = drag.TableRect;
    // The right edge follows in both cases. With dx 30, a table from 100 to 400 is framed from 130
    // to 430 when moved and from 100 to 430 when resized.
    frame.right += dx;
    if (drag.Kind == tdkMove)
        frame.left += dx;
    else
        frame.bottom += dy;
    const TPoint topLeft = DocToClient({frame.left, frame.top});
    // Only the corner is converted to client coordinates; width and height are carried over from
    // the view rectangle.
    frame = {topLeft.x, topLeft.y, topLeft.x + frame.Width(), topLeft.y + frame.Height()};
    InflateRect(frame, kFrameInflate, kFrameInflate);
    Feedback().ToggleFrames(FeedbackItem::TableDrag, {frame});
}

void TDocForm::FinishTableDrag(uint32_t keys)
{
    const TTableDragState &drag = TableDrag;
    // A drag that ends where it began, or never drew feedback, performs no operation and so leaves
    // no undo step.
    if (drag.Last.x == kNoTableDragPoint || drag.Last == drag.Reference)
        return;
    std::vector<TTableRow> records;
    // The records are copies: the document keeps its rows until Perform. Each handle had a record
    // when the press collected it. The order must stay that of drag.Rows, since both lists go into
    // the request together.
    for (ObjectHandle row : drag.Rows)
        records.push_back(*doc_->TableRow(row));
    if (drag.Kind == tdkMove) {
        // One shift for all rows keeps the differences between their left edges.
        for (TTableRow &record : records)
            ShiftTableRow(record, drag.NewPosition - drag.TableLeft);
    } else if (drag.Kind == tdkResize) {
        ResizeTableRows(records);
    } else if (drag.BorderKind == hbBottom) {
        // A bottom border drag collects exactly one row, so front() is that row. The last argument
        // tells whether the border went down.
        SetDraggedRowHeight(records.front(), drag.NewSize, drag.Last.y > drag.Reference.y);
    } else {
        MoveColumnBorder(records, keys);
    }
    TFormatRowsParams params;
    params.Rows = drag.Rows;
    params.NewRecords = std::move(records);
    params.Anchor = drag.TablePar;
    Perform(*doc_, TFormatRowsRequest{std::move(params)});
}

// Shift moves the cells right of the border along, Ctrl rescales both sides; neither
// keeps the drag within the cells beside the border.
void TDocForm::MoveColumnBorder(std::vector<TTableRow> &records, uint32_t keys)
{
    const TTableDragState &drag = TableDrag;
    const TBorderDragMode mode = (keys & MK_SHIFT)     ? bdmShiftRight
                                 : (keys & MK_CONTROL) ? bdmScale
                                                       : bdmBoundary;
    // The delta is limited again because snapping can leave the range the moves were clamped to,
    // and because the keys here may differ from those at the press that set that range.
    int32_t delta = drag.NewPosition - drag.BorderPosition;
    if (mode == bdmScale)
        delta = LimitScaledDelta(records, drag.BorderPosition, delta);
    else if (mode == bdmShiftRight)
        delta = std::max(delta, drag.MinDelta);
    else
        delta = std::clamp(delta, drag.MinDelta, drag.MaxDelta);
    for (TTableRow &record : records)
        MoveRowBorder(record, drag.BorderPosition, delta, mode);
}

// The rows' edges scale about the table's left edge with the dragged right edge; rows of
// a set height scale with the dragged bottom.
void TDocForm::ResizeTableRows(std::vector<TTableRow> &records)
{
    const TTableDragState &drag = TableDrag;
    const int32_t width = drag.TableRight - drag.TableLeft;
    // With edges at 0 and 6000 and the right one dragged to 4500 the ratio is 0.75; a table
    // without width keeps 1.0.
    const double ratioX = width > 0 ? double(drag.NewPosition - drag.TableLeft) / width : 1.0;
    const std::vector<TRowMeasure> measures = MeasureTableRows(*doc_, drag.TablePar);
    int64_t total = 0;
    for (const TRowMeasure &measure : measures)
        total += measure.LaidOutHeight;
    // Only the change in height enters, set against the sum of all measured rows: a sum of 3000
    // and a drag from 2800 to 3400 give 3600 / 3000 = 1.2.
    const double ratioY =
        total > 0 ? double(total + drag.NewSize - drag.TableHeight) / double(total) : 1.0;
    for (size_t i = 0; i < records.size(); ++i) {
        TTableRow &record = records[i];
        ScaleTableRow(record, drag.TableLeft, ratioX);
        if (record.Height == 0 || i >= measures.size())
            continue;
        const TRowMeasure &measure = measures[i];
        // The height is shared among the row's pieces, so 1200 in two pieces counts as 600; the
        // max avoids a division by zero.
        const int32_t piece = measure.LaidOutHeight / std::max(measure.Pieces, 1);
        const int32_t height = std::min(int32_t(std::lround(piece * ratioY)), kMaxTableTwips);
        // The new height comes from the measured one and only the sign from the record: a row
        // stored as -300 but laid out 400 high in one piece becomes -600 at a ratio of 1.5.
        record.Height = record.Height < 0 ? -height : height;
    }
}

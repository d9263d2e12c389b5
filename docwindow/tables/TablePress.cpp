/*
 * Turns a left-button press on a table's insert markers and selectors into an insertion or a
 * selection. The press methods work from one hit-test result: PressMarker completes the marker,
 * stores it in the document, moves the caret and performs the insert request. The selector presses
 * find the range of a cell, column, row or table and pass it to ClickSelection. Where a drag may
 * follow, they leave the unit, the cell and the drag flag in the form.
 */
#include "docwindow/tables/TablePress.h"

#include "document/OperationDispatcher.h"
#include "document/TDoc.h"
#include "document/selection/DocSelection.h"
#include "document/selection/TCompoundFragment.h"
#include "document/tables/TableGeometry.h"
#include "document/tables/TableQueries.h"
#include "docwindow/TDocForm.h"
#include "docwindow/THitTestInfo.h"
#include "docwindow/mouse/ClickSelection.h"
#include "editing/tables/TableOperations.h"
#include "editing/tables/TableRowText.h"
#include "layout/tables/TTableBox.h"

#include <memory>

namespace {

// The first cell that starts or ends at the column boundary x: where the caret waits
// while the column goes in.
int32_t ColumnTarget(const TDoc &doc, const TTextRange &table, int32_t x)
{
    // A cell that starts at x wins at once, even over a cell ending there in an earlier row; the
    // first cell that ends at x is only kept in reserve. With cells 0-1000 and 1000-2000, x = 1000
    // gives the second cell, while x = 2000 at the right edge gives that same cell through its
    // end. The result is -1 when no boundary matches.
    int32_t ending = -1;
    for (int32_t p = table.Start.Par; p <= table.End.Par; ++p) {
        // Only the first paragraph of each cell is measured. The table's first paragraph has no
        // predecessor inside the table, so it is accepted without looking at p - 1.
        if (IsRowEndPar(doc, p) || (p > table.Start.Par && !EndsCellOrRow(doc, p - 1)))
            continue;
        // The point serves as a pair here: x is the cell's left edge and y its right edge.
        const TPoint bounds = GetCellBounds(doc, p);
        if (TwipsNearlyEqual(bounds.x, x))
            return p;
        if (ending < 0 && TwipsNearlyEqual(bounds.y, x))
            ending = p;
    }
    return ending;
}

// Fills what the press knows of the marker: the table's first paragraph and the row to
// copy (the row the new one goes before, or the last row below the table). Answers the
// paragraph the caret goes to.
int32_t CompleteMarker(const TDoc &doc, const TTextRange &table, TTableInsertMarker &marker)
{
    marker.Anchor = table.Start.Par;
    if (marker.Kind == tmkColumn)
        return ColumnTarget(doc, table, marker.X);
    const std::vector<TableRowSpan> rows = TableRowSpans(doc, table.Start.Par);
    if (rows.empty())
        return -1;
    // No row before the marker means that it stands below the table, so the last row is both the
    // model and the caret's place.
    if (marker.RowBefore == kNoHandle) {
        marker.RowToCopy = rows.back().Row;
        return rows.back().First;
    }
    marker.RowToCopy = marker.RowBefore;
    // A row that is not among the spans gives -1, and PressMarker then inserts nothing.
    const TableRowSpan *before = FindRowSpan(rows, marker.RowBefore);
    return before ? before->First : -1;
}

} // namespace

bool IsOnTableSelector(const THitTestInfo &info)
{
    // The cell is required because the press methods dereference it as a TCellBox.
    return info.Cell && (info.OnCellSelector || info.OnColumnSelector || info.OnRowSelector);
}

TablePress::TablePress(TDocForm &form, const THitTestInfo &info, bool triple)
    : form_(form), doc_(*form.Doc()), info_(info), triple_(triple)
{
}

bool TablePress::PressMarker()
{
    if (info_.InsertMarker.Kind == tmkNone || info_.Table == nullptr)
        return false;
    TTextRange table;
    GetTableRange(doc_, info_.Table->Index, table);
    TTableInsertMarker marker = info_.InsertMarker;
    const int32_t target = CompleteMarker(doc_, table, marker);
    // The insert request carries no data of its own, so the completed marker has to be in the
    // document before Perform. From here on the answer is true even when nothing is inserted,
    // since the press did hit a marker.
    doc_.TableMarker = marker;
    if (target < 0)
        return true;
    // The caret goes into the target cell first, because CanAddTableColumn is given only the
    // document and no cell.
    ClickSelection(form_, doc_).MoveCaretTo(target, 0);
    if (marker.Kind == tmkColumn && !CanAddTableColumn(doc_))
        return true;
    Perform(doc_, TInsertAtTableMarkerRequest{});
    return true;
}

namespace {

// The unit a selector press selects, one range per cell for a column.
class SelectorUnit
{
public:
    // Needs info.Cell to be set. A column selector is tested first, then a cell selector, and what
    // remains is taken as a row.
    SelectorUnit(const TDoc &doc, const THitTestInfo &info, bool triple)
    {
        const auto &cell = static_cast<const TCellBox &>(*info.Cell);
        const int32_t par = cell.TextRange.Start.Par;
        GetTableRange(doc, par, table_);
        TTextRange range;
        if (info.OnColumnSelector) {
            const TPoint bounds = GetColumnBounds(cell);
            fragment_ = GetCellBlockFragment(doc, table_, kAllTableRows, 0, bounds.x, bounds.y);
            Unit = UnitColumns;
            return;
        }
        // A triple click on a cell selector takes the whole table. Unit alone cannot tell this
        // from a single cell, so WholeTable marks it.
        if (info.OnCellSelector && triple) {
            WholeTable = true;
            range = table_;
        } else if (info.OnCellSelector) {
            GetCellRange(doc, par, range);
        } else {
            GetRowRange(doc, par, range);
        }
        Unit = info.OnRowSelector ? UnitRows : UnitCells;
        fragment_ = FragmentFromRange(range);
    }
    ~SelectorUnit() { ReleaseFragment(std::move(fragment_)); }

    const TCompoundFragment &Ranges() const { return *fragment_; }
    const TTextRange &Range() const { return *fragment_->GetRange(0); }
    // Every cell of the unit starts inside the selection.
    bool WhollyIn(const TDoc &doc, const TCompoundFragment &selection) const
    {
        // A cell is judged by the start of its first paragraph alone; its further paragraphs and
        // the row-end paragraphs are passed over.
        for (int32_t i = 0; i < fragment_->Count(); ++i) {
            const TTextRange &range = *fragment_->GetRange(i);
            for (int32_t p = range.Start.Par; p <= range.End.Par; ++p) {
                const bool startsCell = p == range.Start.Par || EndsCellOrRow(doc, p - 1);
                if (startsCell && !IsRowEndPar(doc, p) && !IsPosInFragment({p, 0}, selection))
                    return false;
            }
        }
        return true;
    }

    uint8_t Unit = UnitCells;
    bool WholeTable = false;

private:
    TTextRange table_{};
    std::unique_ptr<TCompoundFragment> fragment_;
};

} // namespace

bool TablePress::PressSelector()
{
    if (!IsOnTableSelector(info_))
        return false;
    ClickSelection click(form_, doc_);
    // A triple click on a column or row selector selects the whole story and returns before any
    // drag state is set.
    if ((info_.OnColumnSelector || info_.OnRowSelector) && triple_) {
        click.Select(click.StoryRange(), false);
        return true;
    }
    const SelectorUnit unit(doc_, info_, triple_);
    {
        StateFlagScope crossRows(doc_, {sfCrossCellRows});
        // Cells, rows and the table are one range; a column has a range for each cell, so all of
        // them must be handed over.
        if (unit.WholeTable || unit.Unit != UnitColumns)
            click.Select(unit.Range(), false);
        else
            click.SelectRanges(unit.Ranges());
    }
    form_.SelectionUnit = unit.Unit;
    doc_.Anchor = doc_.Selection().Active()->Start;
    form_.SelectorCell = info_.Cell;
    click.ShowAt(doc_.Anchor);
    form_.StateFlags |= dfsDragSelect;
    return true;
}

// The unit leaves the selection when it was wholly selected, else joins it as further
// ranges; the selection then runs over whole cells.
void TablePress::CtrlPressSelector()
{
    ClickSelection click(form_, doc_);
    DocSelection &selection = click.Selection();
    // The clone below is taken from the remembered selection, so this call has to come first.
    selection.RememberSelection();
    const SelectorUnit unit(doc_, info_, triple_);
    std::unique_ptr<TCompoundFragment> result = CloneFragment(doc_.RememberedSelection());
    if (unit.WhollyIn(doc_, *result)) {
        result->Subtract(unit.Ranges());
    } else {
        // An empty selection still holds a range, which the first new range overwrites so that it
        // does not linger. A column of three cells pressed at a bare caret thus gives three
        // ranges, not four.
        const bool empty = IsFragmentEmpty(result.get());
        for (int32_t i = 0; i < unit.Ranges().Count(); ++i) {
            const TTextRange &range = *unit.Ranges().GetRange(i);
            if (empty && i == 0)
                *result->GetRange(0) = range;
            else
                result->InsertRange(result->Count(), range);
        }
        // Only an added cell, column or row prepares a drag; a removed unit or the whole table
        // leaves the form's unit and drag flag as they were.
        if (!unit.WholeTable) {
            form_.SelectionUnit = unit.Unit;
            form_.StateFlags |= dfsDragSelect;
        }
    }
    click.SelectRanges(*result);
    ReleaseFragment(std::move(result));
    selection.ExtendSelectionToCells();
    selection.UpdateSelectionState();
    // Taking the unit away can leave nothing selected; the anchor then goes to the position under
    // the press.
    const bool any = !IsFragmentEmpty(&doc_.Selection());
    doc_.Anchor = any ? doc_.Selection().Active()->Start : info_.CaretPos;
    form_.SelectorCell = info_.Cell;
    click.ShowAt(doc_.Anchor);
}

bool TablePress::DoubleClickSelector(bool add)
{
    if (!IsOnTableSelector(info_))
        return false;
    const int32_t par = static_cast<const TCellBox &>(*info_.Cell).TextRange.Start.Par;
    TTextRange range;
    // Only a cell's selector picks the row; the whole-table case sets no drag state below.
    if (info_.OnCellSelector)
        GetRowRange(doc_, par, range);
    else
        GetTableRange(doc_, par, range);
    ClickSelection click(form_, doc_);
    {
        StateFlagScope crossRows(doc_, {sfCrossCellRows});
        click.Select(range, add);
    }
    if (info_.OnCellSelector) {
        form_.SelectionUnit = UnitRows;
        form_.SelectorCell = info_.Cell;
        form_.StateFlags |= dfsDragSelect;
    }
    return true;
}

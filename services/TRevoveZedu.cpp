#include "services/TRevoveZedu.h"

#include "document/DocStateFlags.h"
#include "document/TDoc.h"
#include "document/OperationDispatcher.h"
#include "document/SelectionQueries.h"
#include "document/TCompoundFragment.h"
#include "document/TSection.h"
#include "document/TableQueries.h"
#include "document/TableSelection.h"
#include "editing/TableRowText.h"
#include "editing/TableSurgery.h"
#include "editing/Paste.h"
#include "editing/PasteServices.h"
#include "files/SavingDriver.h"
#include "foundation/TMemory.h"

#include <set>
#include <utility>

namespace {

bool EndsInText(TDoc &doc)
{
    const TPar *last = doc.ParagraphAt(doc.ParagraphCount() - 1);
    return last && last->Length() > 1;
}

void PasteRange(TDoc &source, const TTextRange &range, TDoc &target)
{
    TMemory rtf;
    if (GetPasteLoaders().WriteRtf(source, range, 0, rtf))
        PasteRtf(target, rtf, kPasteIgnoreSelection);
}

// Cells of one table, more than one, short of whole rows.
bool IsCellSelection(const TDoc &source)
{
    const TCompoundFragment &selection = source.Selection();
    return HasSelection(source) && IsSelectionInOneTable(source) &&
           GetTableSelectionExtent(source) <= tseColumns &&
           !InSameCell(source, selection.GetRange(0)->Start.Par, selection.Active()->End.Par);
}

// The rows the selected cells touch, written whole and pasted into the collector, which
// then loses every cell that was not selected (cells matched by row and cell index).
void CopySelectedCells(TDoc &source, TDoc &collector)
{
    std::unique_ptr<TCompoundFragment> cells = SelectTableCells(source, source.Selection());
    std::set<std::pair<int32_t, int32_t>> selected;
    if (!IsFragmentEmpty(cells.get())) {
        JoinRangesInSameCell(source, *cells);
        for (int32_t i = 0; i < cells->Count(); ++i) {
            const int32_t par = cells->GetRange(i)->Start.Par;
            selected.emplace(GetRowNumber(source, par), GetCellIndex(source, par));
        }
    }
    ReleaseFragment(std::move(cells));
    if (selected.empty())
        return;
    const std::vector<TableRowSpan> rows =
        TableRowSpans(source, source.Selection().GetRange(0)->Start.Par);
    const int32_t firstRow = selected.begin()->first;
    const int32_t lastRow = selected.rbegin()->first;
    const TableRowSpan &last = rows[size_t(lastRow)];
    PasteRange(source,
               {{rows[size_t(firstRow)].First, 0, 0, 0},
                {last.End, source.ParagraphAt(last.End)->Length(), 0, 0}},
               collector);
    TCompoundFragment unselected;
    int32_t count = 0;
    const std::vector<TableRowSpan> copied = TableRowSpans(collector, 0);
    for (size_t r = 0; r < copied.size(); ++r) {
        const std::vector<int32_t> starts = CellStarts(collector, copied[r]);
        for (size_t k = 0; k + 1 < starts.size(); ++k) {
            if (selected.count({firstRow + int32_t(r), int32_t(k)}))
                continue;
            const int32_t end = starts[k + 1] - 1;
            const TTextRange cell{{starts[k], 0, 0, 0},
                                  {end, collector.ParagraphAt(end)->Length(), 0, 0}};
            if (count++ == 0)
                unselected.SetRange(cell.Start.Par, 0, cell.End.Par, cell.End.Offset);
            else
                unselected.InsertRange(count - 1, cell);
        }
    }
    if (count == 0)
        return;
    collector.Selection().CopyFrom(unselected);
    uint8_t mode = dcmShiftLeft;
    PerformWithArg(collector, ocDeleteTableCells, &mode);
}

} // namespace

TRevoveZedu::TRevoveZedu(TDoc *source) : source_(source), bank_(NewDocumentWithoutWindow())
{
    bank_->InitNewDocument();
    if (source) {
        const TTextRange *active = source->Selection().Active();
        const TSection *from = source->SectionOfPar(active ? active->Start.Par : 0);
        TSection *to = bank_->SectionOfPar(0);
        if (from && to)
            to->PageSetup = from->PageSetup;
    }
    bank_->SetStateFlag(sfRevoveZedu, true);
}

TRevoveZedu::~TRevoveZedu() = default;

bool TRevoveZedu::IsEmpty() const
{
    return bank_->ParagraphCount() == 1 && bank_->ParagraphAt(0)->Length() <= 1;
}

void TRevoveZedu::AppendSelection(TDoc &source)
{
    std::unique_ptr<TDoc> collector = NewDocumentWithoutWindow();
    collector->InitNewDocument();
    const TCompoundFragment &selection = source.Selection();
    if (IsCellSelection(source)) {
        CopySelectedCells(source, *collector);
        PasteRange(*collector, HeldRange(*collector), *bank_);
        return;
    }
    for (int32_t i = 0; i < selection.Count(); ++i) {
        if (selection.Count() > 1 && EndsInText(*collector))
            AppendParagraphEnd(*collector);
        PasteRange(source, *selection.GetRange(i), *collector);
    }
    PasteRange(*collector, HeldRange(*collector), *bank_);
}

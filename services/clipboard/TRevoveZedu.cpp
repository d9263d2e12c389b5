#include "services/clipboard/TRevoveZedu.h"

#include "document/DocStateFlags.h"
#include "document/OperationDispatcher.h"
#include "document/OperationProgress.h"
#include "document/TDoc.h"
#include "document/TDocFormat.h"
#include "document/TDocOpeningOptions.h"
#include "document/TSection.h"
#include "document/selection/DocSelection.h"
#include "document/selection/SelectionQueries.h"
#include "document/selection/TCompoundFragment.h"
#include "document/shapes/ShapeSelection.h"
#include "document/tables/TableQueries.h"
#include "document/tables/TableSelection.h"
#include "editing/FormatOperationHandlers.h"
#include "editing/lists/ListOperations.h"
#include "editing/paragraphs/StyleOperations.h"
#include "editing/paste/Paste.h"
#include "editing/paste/PasteServices.h"
#include "editing/tables/TableRowText.h"
#include "editing/tables/TableSurgery.h"
#include "editing/text/TextDeletion.h"
#include "embedded/UITextIds.h"
#include "files/DocumentLoader.h"
#include "files/SavingDriver.h"
#include "files/TDocSavingOptions.h"
#include "foundation/FolderPaths.h"
#include "foundation/MessageBox.h"
#include "foundation/MessageBoxTables.h"
#include "foundation/ModalResult.h"
#include "foundation/ProgramFolders.h"
#include "foundation/TMemory.h"
#include "foundation/text/UITextCatalogue.h"

#include <set>
#include <utility>

namespace {

constexpr char16_t kRevoveZeduFileName[] = u"Revove Zedu.rtf";
constexpr int32_t kNormalStyle = 0;
constexpr int32_t kCollectHereEntry = 27; // the optional message "about to paste ... into"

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
    Perform(collector, TDeleteTableCellsRequest{dcmShiftLeft});
}

bool HoldsShapes(const TDoc &doc)
{
    for (ObjectHandle shape = 1; shape <= doc.ShapeHandleCount(); ++shape)
        if (doc.Shape(shape))
            return true;
    return false;
}

// The source's selected floating shapes, written as a shape copy and pasted at the
// target's caret.
void PasteSelectedShapes(TDoc &source, TDoc &target)
{
    TMemory rtf;
    if (GetPasteLoaders().WriteRtf(source, {}, SaveFlagSelectedShapes, rtf))
        PasteRtf(target, rtf, kPasteIgnoreSelection);
}

// The selected text: the selected cells of one table, or each range in turn.
void CollectText(TDoc &source, TDoc &collector)
{
    const TCompoundFragment &selection = source.Selection();
    if (IsCellSelection(source)) {
        CopySelectedCells(source, collector);
        return;
    }
    for (int32_t i = 0; i < selection.Count(); ++i) {
        if (selection.Count() > 1 && EndsInText(collector))
            AppendParagraphEnd(collector);
        PasteRange(source, *selection.GetRange(i), collector);
    }
}

// ocPasteRevoveZedu: the bank's text goes in at each range of the target, from the last range to
// the first so that the ranges before stay where they are.
void PasteRevoveZeduHandler(TOperationCall &call, TPasteRevoveZeduRequest &request)
{
    if (!request.Bank)
        return;
    TDoc &source = request.Bank->Document();
    TMemory rtf;
    if (!GetPasteLoaders().WriteRtf(source, HeldRange(source), 0, rtf))
        return;
    TDoc &target = call.Doc;
    std::vector<TTextRange> ranges;
    for (int32_t i = 0; i < target.Selection().Count(); ++i)
        ranges.push_back(*target.Selection().GetRange(i));
    TPasteData data;
    data.Source = psRtfData;
    data.Data = &rtf;
    if (ranges.size() <= 1) {
        Paste(target, data);
        return;
    }
    // One step of the status bar's meter per range ("Performing %s ...").
    OperationProgress &meter = GetOperationProgress();
    const bool progress = !meter.ProgressRunning();
    if (progress)
        meter.BeginProgress(static_cast<int32_t>(ranges.size()), kTextPerforming,
                            OperationNameText(call.Operation.Name));
    DocSelection selection(target);
    int32_t done = 0;
    for (auto range = ranges.rbegin(); range != ranges.rend(); ++range) {
        selection.SetSelectionRange(*range, ssNoUIUpdate);
        Paste(target, data);
        if (progress)
            meter.SetProgress(++done);
    }
    if (progress)
        meter.EndProgress();
}

} // namespace

// The program-wide bank has a window, so its edits are undoable and it can be shown; a
// throw-away holder needs none.
TRevoveZedu::TRevoveZedu(TDoc *source)
    : source_(source), bank_(source ? NewDocumentWithoutWindow() : NewDocumentWithWindow()),
      doc_(bank_.get())
{
    doc_->InitNewDocument();
    if (source) {
        const TTextRange *active = source->Selection().Active();
        const TSection *from = source->SectionOfPar(active ? active->Start.Par : 0);
        TSection *to = doc_->SectionOfPar(0);
        if (from && to)
            to->PageSetup = from->PageSetup;
    }
    doc_->SetStateFlag(sfRevoveZedu, true);
}

TRevoveZedu::~TRevoveZedu() = default;

bool TRevoveZedu::IsEmpty() const
{
    return doc_->ParagraphCount() == 1 && doc_->ParagraphAt(0)->Length() <= 1;
}

bool TRevoveZedu::HasContent() const
{
    return !IsEmpty() || doc_->ParagraphAt(0)->Attrs().List != kNoHandle || HoldsShapes(*doc_);
}

void TRevoveZedu::Append(TDoc &source)
{
    TDoc &bank = *doc_;
    const TOperation *separator = nullptr;
    if (EndsInText(bank)) {
        AppendParagraphEnd(bank);
        separator = bank.History().UndoEntry();
    }
    const int32_t last = bank.MainCount() - 1;
    bank.Caret = {last, std::max(0, bank.ParagraphAt(last)->Length() - 1), 0, 0};
    ResetFragment(bank.Selection());
    AppendSelection(source);
    TOperation *appended = bank.History().UndoEntry();
    if (separator && appended && appended != separator)
        appended->Flags |= ofChained;
}

bool TRevoveZedu::CollectClipboard(bool asEnvironment)
{
    TDoc &bank = *doc_;
    const int32_t last = bank.MainCount() - 1;
    const TTextPos end{last, std::max(0, bank.ParagraphAt(last)->Length() - 1), 0, 0};
    if (!PosEqual(bank.Caret, end)) {
        const int32_t answer =
            ShowMessageBoxOnce(GetUIText(GetOptionalMessage(kCollectHereEntry).textId),
                               mtConfirmation, kCollectHereEntry);
        if (answer != mrYes && answer != mrNo)
            return false;
        if (answer == mrYes) {
            bank.Caret = end;
            ResetFragment(bank.Selection());
        }
    }
    const TOperation *separator = nullptr;
    if (!IsEmpty() && !HasSelection(bank)) {
        InsertParagraphEnd(bank);
        separator = bank.History().UndoEntry();
    }
    TPasteData data;
    data.Source = psClipboard;
    data.Command = asEnvironment ? kCmdPasteAsEnvironment : kCmdPaste;
    Perform(bank, TPasteRequest{data});
    TOperation *pasted = bank.History().UndoEntry();
    if (separator && pasted && pasted != separator)
        pasted->Flags |= ofChained;
    return true;
}

void TRevoveZedu::PasteInto(TDoc &target)
{
    Perform(target, TPasteRevoveZeduRequest{this});
}

bool TRevoveZedu::Clear()
{
    if (!HasContent())
        return false;
    TDoc &bank = *doc_;
    Perform(bank, TDeleteTextRequest{.End = HeldRange(bank).End});
    bank.Caret = {};
    ResetFragment(bank.Selection());
    bank.SelectedShapes.clear();
    PerformChained(bank, onDeleteText, TRemoveListRequest{});
    PerformChained(bank, onDeleteText, TApplyStyleRequest{.Style = kNormalStyle, .Complete = 1});
    return true;
}

void TRevoveZedu::AppendSelection(TDoc &source)
{
    std::unique_ptr<TDoc> collector = NewDocumentWithoutWindow();
    collector->InitNewDocument();
    const bool shapesOnly = SelectsShapesOnly(source);
    if (!shapesOnly)
        CollectText(source, *collector);
    if (HasSelectedFloatingShapes(source)) {
        // Anchored at the start, where the copy of the text takes them along.
        collector->Caret = {};
        ResetFragment(collector->Selection());
        PasteSelectedShapes(source, *collector);
    }
    if (shapesOnly)
        PasteSelectedShapes(*collector, *doc_);
    else
        PasteRange(*collector, HeldRange(*collector), *doc_);
}

WideString GetRevoveZeduFileName()
{
    return GetUserDataPath(kRevoveZeduFileName);
}

std::unique_ptr<TRevoveZedu> LoadRevoveZedu()
{
    auto bank = std::make_unique<TRevoveZedu>(nullptr);
    const WideString fileName = GetRevoveZeduFileName();
    if (!FileExists(fileName))
        return bank;
    std::unique_ptr<TDoc> loaded = NewDocumentWithWindow();
    TDocOpeningOptions options;
    options.FileName = fileName;
    options.Format = dfDetect;
    if (!LoadDocument(*loaded, options).Succeeded)
        return bank;
    loaded->SetStateFlag(sfRevoveZedu, true);
    loaded->SetModified(false);
    bank->ReplaceDocument(std::move(loaded));
    return bank;
}

void RegisterRevoveZeduOperation()
{
    RegisterOperation<TPasteRevoveZeduRequest>(PasteRevoveZeduHandler);
}

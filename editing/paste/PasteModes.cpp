/*
 * Decides how loaded content meets a table, a selection or a column block, and carries out the
 * modes that are more than a plain insertion. ChoosePasteMode compares the selection with the
 * extent the content was copied with; RunPasteMode runs the result and gets the selected ranges
 * separately, because the document's selection may be cleared by then. Content that has to join a
 * cell is loaded again with its tables flattened and its paragraphs marked as table text before
 * InsertPastedContent takes it.
 */
#include "editing/paste/PasteModes.h"

#include "document/PasteTargetFlags.h"
#include "document/TDoc.h"
#include "document/TPar.h"
#include "document/selection/SelectionQueries.h"
#include "document/selection/TCompoundFragment.h"
#include "document/tables/TTableRowFormat.h"
#include "document/tables/TableQueries.h"
#include "document/tables/TableSelection.h"
#include "editing/paste/Paste.h"
#include "editing/paste/PasteServices.h"
#include "editing/tables/TableRowText.h"
#include "editing/text/TextEditStateFlags.h"
#include "editing/text/Typing.h"

namespace {

// Typing reads a lone CR as Enter.
constexpr uint8_t kTypedLineEnds = 1;

// Whole rows can end in two ways: with the row end in paragraph 4, both a position in paragraph 4
// and {5, 0} qualify, while {5, 1} does not unless paragraph 5 is a row end itself.
bool EndsAtRowEnd(const TDoc &doc, const TTextPos &end)
{
    return IsRowEndPar(doc, end.Par) ||
           (end.Offset == 0 && end.Par > 0 && IsRowEndPar(doc, end.Par - 1));
}

// The choice for a plain paste at a caret in a table, by the copied extent.
int32_t ModeAtCaretInTable(const TDoc &doc, uint8_t extent, const TPasteSourceInfo &info)
{
    const int32_t par = doc.Caret.Par;
    switch (extent) {
    case tseNone:
        // Content that does not begin with a table can come this way too; RunPasteMode then makes
        // it cell contents.
        return kCmdPasteCells;
    case tseColumns:
        // New columns only from the table's first row; in a lower row the copied cells go over the
        // existing ones.
        return GetRowNumber(doc, par) == 0 ? kCmdPasteAsNewColumns : kCmdPasteCells;
    case tseSomeRows:
    case tseAllRows:
        return IsRowEndPar(doc, par) ? kCmdPasteCells : kCmdPasteAsNewRows;
    default:
        // Other extents become new rows only when the content is one whole table, and otherwise
        // join the cell.
        return info.WholeTable ? kCmdPasteAsNewRows : kCmdPasteAsCellContents;
    }
}

// Every range within one cell, the first and the last not in the same cell.
bool SpreadsOverCells(const TDoc &doc, const TCompoundFragment &selection)
{
    // Cells A1 and B1 selected as two ranges give true; two ranges inside A1, or one range running
    // from A1 into B1, give false. The selection must hold at least one range.
    for (int32_t i = 0; i < selection.Count(); ++i) {
        const TTextRange &range = *selection.GetRange(i);
        if (!IsParInTable(doc, range.Start.Par) || !InSameCell(doc, range.Start.Par, range.End.Par))
            return false;
    }
    return !InSameCell(doc, selection.GetRange(0)->Start.Par, selection.Active()->End.Par);
}

// Whole rows copied over a single range of whole rows.
bool ReplacesRowsAsText(const TDoc &doc, uint8_t copied)
{
    // The >= relies on the row extents standing last in the order of the extent values.
    const TCompoundFragment &selection = doc.Selection();
    return (copied == tseSomeRows || copied == tseAllRows) && selection.Count() == 1 &&
           GetTableSelectionExtent(doc) >= tseSomeRows &&
           EndsAtRowEnd(doc, selection.GetRange(0)->End);
}

// Done in the temporary document, so the paragraphs arrive as part of the cell instead of as
// ordinary paragraphs in the middle of it.
void MarkParagraphsInTable(TDoc &temp)
{
    for (int32_t i = 0; i < temp.MainCount(); ++i)
        temp.ParagraphAt(i)->Attrs().InTable = 1;
}

void SelectRange(TDoc &doc, const TTextRange &range)
{
    doc.Selection().SetRange(range.Start.Par, range.Start.Offset, range.End.Par, range.End.Offset);
    doc.Caret = range.End;
}

// A range within one cell (its cell mark left out), replaced by content that joins the cell.
void ReplaceRangeInCell(TDoc &doc, TTextRange range, PasteContent &content)
{
    // The cell mark must survive the replacement: for "abc" and its mark the length is 4, and an
    // end of 4 is drawn back to 3.
    if (EndsCell(doc, range.End.Par) &&
        range.End.Offset >= doc.ParagraphAt(range.End.Par)->Length())
        range.End.Offset = doc.ParagraphAt(range.End.Par)->Length() - 1;
    MarkParagraphsInTable(*content.Doc);
    SelectRange(doc, range);
    InsertPastedContent(doc, content);
}

// 3392: each kept range from the last replaced by the content, loaded again for each.
void PasteIntoEachRange(TDoc &doc, const TPasteData &data, bool plainText,
                        const TCompoundFragment &given)
{
    // A copy of its own, since SelectRange overwrites the document's selection on each pass while
    // the ranges are still being read.
    TCompoundFragment kept;
    kept.CopyFrom(given);
    kept.Normalize();
    StateFlagScope scope(doc, {sfOuterTableOperation, sfTypeOverCellMarks});
    // From the last range back, so that an insertion does not shift the ranges still to come. The
    // cells within a range are taken backwards for the same reason.
    for (int32_t i = kept.Count() - 1; i >= 0; --i) {
        const TTextRange &range = *kept.GetRange(i);
        if (!IsParInTable(doc, range.Start.Par)) {
            PasteContent content = GetPasteSource(doc, data, plainText, range.Start.Par, true);
            // Ends the whole run; ranges already replaced stay as they are.
            if (content.Info.Nothing)
                return;
            SelectRange(doc, range);
            InsertPastedContent(doc, content);
            continue;
        }
        const std::vector<TTextRange> cells = CellRangesOf(doc, range);
        for (auto cell = cells.rbegin(); cell != cells.rend(); ++cell) {
            PasteContent content = ReloadFlattened(doc, data, plainText, cell->Start.Par);
            if (content.Info.Nothing)
                return;
            ReplaceRangeInCell(doc, *cell, content);
        }
    }
}

// 3384: the content, tables read as paragraphs, joins the caret's cell.
void PasteAsCellContents(TDoc &doc, const TPasteData &data, bool plainText, PasteContent &given)
{
    MoveCaretOffRowEnd(doc);
    // Declared out here so that the pointer to it is still valid at the insertion.
    PasteContent flattened;
    PasteContent *content = &given;
    if (given.Info.HoldsTable) {
        flattened = ReloadFlattened(doc, data, plainText, doc.Caret.Par);
        if (flattened.Info.Nothing)
            return;
        content = &flattened;
    }
    // The caret can be outside a table when a table command falls back to this mode; the
    // paragraphs then stay ordinary ones.
    if (IsParInTable(doc, doc.Caret.Par))
        MarkParagraphsInTable(*content->Doc);
    InsertPastedContent(doc, *content);
}

// 3381: the content goes in at the start of the caret's row, above it.
void PasteAsNewRows(TDoc &doc, PasteContent &content)
{
    TTextRange row;
    GetRowRange(doc, doc.Caret.Par, row);
    doc.Caret = row.Start;
    InsertPastedContent(doc, content);
}

} // namespace

// Splits a range into one range per cell, leaving out cells merged away. The result is empty when
// no cells are found.
std::vector<TTextRange> CellRangesOf(const TDoc &doc, const TTextRange &range)
{
    TCompoundFragment one;
    one.SetRange(range.Start.Par, range.Start.Offset, range.End.Par, range.End.Offset);
    std::unique_ptr<TCompoundFragment> cells = SelectTableCells(doc, one);
    std::vector<TTextRange> result;
    if (!IsFragmentEmpty(cells.get())) {
        // A cell covered by several ranges must come out once, or the content would go into it
        // several times.
        JoinRangesInSameCell(doc, *cells);
        for (int32_t i = 0; i < cells->Count(); ++i) {
            const TTextRange &cell = *cells->GetRange(i);
            const TTableRow *row = GetTableRow(doc, cell.Start.Par);
            if (!row || !IsMergedAwayCell(*row, GetCellIndex(doc, cell.Start.Par)))
                result.push_back(cell);
        }
    }
    ReleaseFragment(std::move(cells));
    return result;
}

// The first test that fits wins, and the requested command stands when none does. It reads the
// live selection, so it has to run before that is cleared.
PasteModeChoice ChoosePasteMode(TDoc &doc, const TPasteData &data, bool plainText,
                                const PasteContent &content)
{
    PasteModeChoice choice{data.Command, false};
    if (content.Doc->StateFlag(sfOnlyFloatingShapes)) {
        choice.Mode = kCmdPaste;
        return choice;
    }
    const bool fromClipboard = data.Source == psClipboard;
    // Column blocks are taken only from the program's own clipboard data and not while a header or
    // footer is edited.
    if (fromClipboard && doc.EditedHeaderFooter == kNoHandle &&
        (GetClipboardSource().GetOwnDataKind() & kOwnDataBlock)) {
        choice.Mode = kPasteModeColumnBlock;
        return choice;
    }
    const uint8_t copied = content.Doc->TableSelectionType;
    const bool atCaret = (data.Options & kPasteIgnoreSelection) || !HasSelection(doc);
    // Only the general paste command is refined by the caret's cell; an explicit table command
    // stays as asked.
    if (data.Command == kCmdPaste && !plainText && atCaret && IsParInTable(doc, doc.Caret.Par)) {
        choice.Mode = ModeAtCaretInTable(doc, copied, content.Info);
        return choice;
    }
    if (atCaret)
        return choice;
    const TCompoundFragment &selection = doc.Selection();
    // One range outside a table is left to the command itself; from two ranges on, each gets its
    // own copy of the content.
    if (!IsSelectionInOneTable(doc)) {
        if (selection.Count() >= 2)
            choice.Mode = kPasteModeIntoEachRange;
        return choice;
    }
    // From here the selection lies in one table and settles the mode, whatever command was given.
    if (content.Info.WholeTable) {
        if (ReplacesRowsAsText(doc, copied)) {
            choice.Mode = kCmdPaste;
            // Needed because kCmdPaste is not among the modes that ModeTidiesTable names.
            choice.TidyTable = true;
        } else {
            choice.Mode = kPasteModeTableOverCells;
        }
        return choice;
    }
    choice.Mode =
        SpreadsOverCells(doc, selection) ? kPasteModeSpreadOverCells : kPasteModeIntoEachRange;
    return choice;
}

// For these modes the selection must still stand when they start. The column block takes its start
// position from it and then clears it itself.
bool InsertsOverSelection(int32_t mode)
{
    return mode == kCmdPaste || mode == kCmdPasteAsEnvironment || mode == kPasteModeColumnBlock;
}

// Asked with the chosen mode, so the table is tidied even when RunPasteMode fell back to cell
// contents.
bool ModeTidiesTable(int32_t mode)
{
    return mode == kCmdPasteAsNewRows || mode == kCmdPasteAsNewColumns || mode == kCmdPasteCells;
}

// A table command whose conditions fail breaks out of the switch and ends as cell contents, so the
// content still goes in.
void RunPasteMode(TDoc &doc, int32_t mode, const TPasteData &data, PasteContent &content,
                  const TCompoundFragment &kept)
{
    // Read from the content, not from the request, as loading or the command may have turned it to
    // plain text since.
    const bool plain = content.PlainText;
    TDoc &temp = *content.Doc;
    const bool tableContent = IsParInTable(temp, 0);
    switch (mode) {
    case kCmdPasteAsNewRows:
        if (tableContent) {
            PasteAsNewRows(doc, content);
            return;
        }
        break;
    case kCmdPasteAsNewColumns:
        if (tableContent && IsParInTable(doc, doc.Caret.Par)) {
            PasteAsNewColumns(doc, temp);
            return;
        }
        break;
    case kCmdPasteCells:
        if (tableContent && IsParInTable(doc, doc.Caret.Par)) {
            PasteCells(doc, temp);
            return;
        }
        break;
    case kPasteModeTableOverCells:
        PasteTableOverCells(doc, temp, kept);
        return;
    case kPasteModeSpreadOverCells: {
        PasteContent flattened = ReloadFlattened(doc, data, plain, kept.GetRange(0)->Start.Par);
        if (!flattened.Info.Nothing)
            SpreadOverCells(doc, *flattened.Doc, kept, flattened.PlainText);
        return;
    }
    case kPasteModeIntoEachRange:
        PasteIntoEachRange(doc, data, plain, kept);
        return;
    case kPasteModeColumnBlock:
        PasteColumnBlock(doc, temp, plain);
        return;
    default:
        break;
    }
    // Cell contents, and the table commands given content without a table.
    PasteAsCellContents(doc, data, plain, content);
}

// Loads the source anew with tables read as paragraphs, for a place inside a cell. It repeats the
// rule of PasteContentOf for kCmdPasteAsEnvironment, which a fresh load does not apply.
PasteContent ReloadFlattened(TDoc &doc, const TPasteData &data, bool plainText, int32_t targetPar)
{
    PasteContent content = GetPasteSource(doc, data, plainText, targetPar, false);
    if (data.Command == kCmdPasteAsEnvironment)
        content.PlainText = true;
    return content;
}

// Copies a part of temp to pos by writing it out and inserting it as content of its own, so only
// that part travels. A failed write leaves the text unchanged.
void PasteRangeAt(TDoc &doc, TDoc &temp, TTextRange range, TTextPos pos, bool plainText)
{
    // Leaves the row end out: with it in paragraph 3, a range from {2, 0} to {3, 1} now ends at
    // the end of paragraph 2. A range that starts in the row end itself is not touched.
    if (IsRowEndPar(temp, range.End.Par) && range.End.Par > 0 &&
        ComparePos(range.Start, {range.End.Par, 0, 0, 0}) < 0)
        range.End = {range.End.Par - 1, temp.ParagraphAt(range.End.Par - 1)->Length(), 0, 0};
    // A row end takes no text, so the position moves to the last but one start: of 4, 5 and 6 it
    // picks 5. With fewer than two starts it stays.
    if (IsRowEndPar(doc, pos.Par)) {
        const std::vector<int32_t> starts = CellStarts(doc, RowSpanOf(doc, pos.Par));
        if (starts.size() >= 2)
            pos = {starts[starts.size() - 2], 0, 0, 0};
    }
    // With no selection left, the insertion at pos replaces nothing.
    ResetFragment(doc.Selection());
    doc.Caret = pos;
    TMemory bytes;
    if (plainText) {
        if (!GetPasteLoaders().WriteUnicodeText(temp, range, kTypedLineEnds, bytes))
            return;
        // Comes after the caret has moved, so the text is typed in the format found at pos.
        UpdateTypingFormatAtCaret(doc);
        TypeText(doc, bytes, 0);
        return;
    }
    if (!GetPasteLoaders().WriteRtf(temp, range, 0, bytes))
        return;
    TPasteData data;
    data.Source = psRtfData;
    data.Options = kPasteIgnoreSelection;
    data.Data = &bytes;
    // Loaded with plain text off and tables kept, so the part goes in with its own formatting.
    PasteContent content = GetPasteSource(doc, data, false, pos.Par, true);
    if (!content.Info.Nothing)
        InsertPastedContent(doc, content);
}

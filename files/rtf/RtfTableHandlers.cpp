// Table words: the row definition, the cell definitions that \cellx adds to it, and the
// cell and row ends that give the cell-end and row-end codes.
#include "document/TInlineCode.h"
#include "document/TPar.h"
#include "files/LoadStateFlags.h"
#include "files/ReaderToolkit.h"
#include "files/rtf/RtfHandlerTable.h"
#include "files/rtf/RtfReader.h"

#include <algorithm>

namespace {

// A cell added for a cell end the row does not define stands this far right of the one
// before it.
constexpr int32_t kAddedCellWidth = 720;

// An unlisted word gives 0, the same as an entry with value 0, so a handler must be registered
// only for words its table holds.
template <size_t N> int32_t ValueOf(const RtfWordValue (&table)[N], int32_t keyword)
{
    const RtfWordValue *entry = FindRtfWord(table, keyword);
    return entry ? entry->Value : 0;
}

// Keeps a measure from the file between low and kMaxTableTwips. Callers pass 0 where a negative
// value makes no sense and -kMaxTableTwips where it does.
int32_t Limited(const TRtfToken &token, int32_t low)
{
    return std::clamp(RtfParamValue(token), low, kMaxTableTwips);
}

// Asked again at each cell and row end, so a table can stop being one midway, once the row limit
// is reached.
bool TablesAllowed(const RtfReader &reader)
{
    return !reader.Doc.StateFlag(sfNoTables) && reader.RowsRead < kMaxRtfTableRows;
}

// Border words name a side first and describe its line afterwards. This records where the
// description goes, as pointers into the row or cell being built.
void PointTargetsAt(RtfReader &reader, TBorderLine &line)
{
    reader.BorderTargets = {&line.Width, &line.Type, &line.Color, &line.Spacing};
}

void OnRowDefault(RtfReader &reader, const TRtfToken &, int32_t, TCharAttrs &, TParAttrs &)
{
    // Only the row definition starts over. CellsEnded stays, so a definition may also stand after
    // the text of the cells it describes.
    InitTableRow(*reader.CurrentRow);
}

void OnRowAlignment(RtfReader &reader, const TRtfToken &, int32_t keyword, TCharAttrs &,
                    TParAttrs &)
{
    static constexpr RtfWordValue alignments[] = {
        {RtfKeyword("trql"), 0}, {RtfKeyword("trqc"), 1}, {RtfKeyword("trqr"), 2}};
    reader.CurrentRow->Alignment = ValueOf(alignments, keyword);
}

// Handles the row words that set a single value. The last branch takes whatever no test before it
// matched, which is trshdng, and ignores a percentage out of range.
void OnRowValue(RtfReader &reader, const TRtfToken &token, int32_t keyword, TCharAttrs &,
                TParAttrs &)
{
    TTableRow &row = *reader.CurrentRow;
    const int32_t n = RtfParamValue(token);
    if (keyword == RtfKeyword("trleft"))
        row.LeftEdge = Limited(token, -kMaxTableTwips);
    else if (keyword == RtfKeyword("trrh"))
        row.Height = Limited(token, -kMaxTableTwips);
    else if (keyword == RtfKeyword("trgaph"))
        row.CellMargins[csLeft] = row.CellMargins[csRight] = Limited(token, 0);
    else if (keyword == RtfKeyword("trftswidth"))
        row.WidthType = n;
    else if (keyword == RtfKeyword("trwwidth"))
        row.RelativeWidth = row.WidthType == 2 ? n : 0;
    else if (keyword == RtfKeyword("trhdr"))
        row.HeaderRow = 1;
    else if (keyword == RtfKeyword("trkeep"))
        row.MayNotSplit = 1;
    else if (keyword == RtfKeyword("trcbpat"))
        row.Background = reader.ColorAt(n);
    else if (keyword == RtfKeyword("trcfpat"))
        row.PatternColor = reader.ColorAt(n);
    else if (n >= 0 && n <= kMaxTableShading) // trshdng
        row.ShadingPercent = n;
}

void OnRowPadding(RtfReader &reader, const TRtfToken &token, int32_t keyword, TCharAttrs &,
                  TParAttrs &)
{
    static constexpr RtfWordValue sides[] = {{RtfKeyword("trpaddl"), csLeft},
                                             {RtfKeyword("trpaddt"), csTop},
                                             {RtfKeyword("trpaddr"), csRight},
                                             {RtfKeyword("trpaddb"), csBottom}};
    // These are the same fields that \trgaph fills for left and right, so whichever word comes
    // last wins.
    reader.CurrentRow->CellMargins[ValueOf(sides, keyword)] = Limited(token, 0);
}

void OnRowBorder(RtfReader &reader, const TRtfToken &, int32_t keyword, TCharAttrs &, TParAttrs &)
{
    static constexpr RtfWordValue lines[] = {{RtfKeyword("trbrdrl"), rlLeft},
                                             {RtfKeyword("trbrdrt"), rlTop},
                                             {RtfKeyword("trbrdrr"), rlRight},
                                             {RtfKeyword("trbrdrb"), rlBottom},
                                             {RtfKeyword("trbrdrh"), rlInsideHorizontal},
                                             {RtfKeyword("trbrdrv"), rlInsideVertical}};
    PointTargetsAt(reader, reader.CurrentRow->Lines[ValueOf(lines, keyword)]);
}

void OnCellBorder(RtfReader &reader, const TRtfToken &, int32_t keyword, TCharAttrs &, TParAttrs &)
{
    static constexpr RtfWordValue sides[] = {{RtfKeyword("clbrdrl"), csLeft},
                                             {RtfKeyword("clbrdrt"), csTop},
                                             {RtfKeyword("clbrdrr"), csRight},
                                             {RtfKeyword("clbrdrb"), csBottom}};
    // The border belongs to the cell still being collected, which joins the row only at its
    // \cellx.
    PointTargetsAt(reader, reader.CurrentCell.Borders[ValueOf(sides, keyword)]);
}

// \clpadl is the top padding and \clpadt the left one: the pairing writers use.
void OnCellPadding(RtfReader &reader, const TRtfToken &token, int32_t keyword, TCharAttrs &,
                   TParAttrs &)
{
    static constexpr RtfWordValue sides[] = {{RtfKeyword("clpadl"), csTop},
                                             {RtfKeyword("clpadt"), csLeft},
                                             {RtfKeyword("clpadr"), csRight},
                                             {RtfKeyword("clpadb"), csBottom}};
    reader.CurrentCell.Margins[ValueOf(sides, keyword)] = Limited(token, 0);
}

// Sets values of the cell being collected. The first cell of a vertical merge gets both merge
// flags and the ones below it only Merged. The last branch is left with the three alignment words.
void OnCellValue(RtfReader &reader, const TRtfToken &token, int32_t keyword, TCharAttrs &,
                 TParAttrs &)
{
    static constexpr RtfWordValue alignments[] = {
        {RtfKeyword("clvertalt"), 0}, {RtfKeyword("clvertalc"), 1}, {RtfKeyword("clvertalb"), 2}};
    TTableCell &cell = reader.CurrentCell;
    const int32_t n = RtfParamValue(token);
    if (keyword == RtfKeyword("clcbpat"))
        cell.Background = reader.ColorAt(n);
    else if (keyword == RtfKeyword("clcfpat"))
        cell.PatternColor = reader.ColorAt(n);
    else if (keyword == RtfKeyword("clshdng")) {
        if (n >= 0 && n <= kMaxTableShading)
            cell.ShadingPercent = n;
    } else if (keyword == RtfKeyword("clvmgf"))
        cell.MergeStart = cell.Merged = 1;
    else if (keyword == RtfKeyword("clvmrg"))
        cell.Merged = 1;
    else if (keyword == RtfKeyword("clrltvwdth"))
        cell.RelativeWidth = 1;
    else
        cell.VerticalAlignment = ValueOf(alignments, keyword);
}

// Closes a cell definition: the words before \cellx have filled CurrentCell, which is now copied
// into the row. With two cells defined, the copy goes to Cells[2] and CellCount becomes 3.
// CurrentCell is then reset, so the next cell inherits nothing.
void OnCellX(RtfReader &reader, const TRtfToken &token, int32_t, TCharAttrs &, TParAttrs &)
{
    TTableRow &row = *reader.CurrentRow;
    if (TablesAllowed(reader) && row.CellCount < kMaxTableCells) {
        reader.CurrentCell.RightEdge = std::min(RtfParamValue(token), kMaxTableTwips);
        row.Cells[row.CellCount++] = reader.CurrentCell;
        InitCellRecord(reader.CurrentCell);
    }
    // The targets may still point into CurrentCell, which now stands for the next cell; a stray
    // border word must not change that one.
    reader.BorderTargets = {};
}

// Marks the current paragraph, so it has to run before StartNewParagraph moves on to another.
void MarkInTable(RtfReader &reader)
{
    reader.Context.Par->Attrs().InTable = 1;
    reader.Doc.SetStateFlag(sfHoldsTables, true);
}

// The cell-end code closes the paragraph that holds the cell's last text. CellsEnded counts these
// codes for OnRow to compare with the definition.
void EndCell(RtfReader &reader)
{
    MarkInTable(reader);
    reader.Context.Par->AppendCode(icCellEnd, 0);
    ++reader.CellsEnded;
    reader.StartNewParagraph();
}

void OnCell(RtfReader &reader, const TRtfToken &, int32_t, TCharAttrs &, TParAttrs &)
{
    if (!reader.BeginParagraphEnd())
        return;
    // At the cell limit alone the row is still open, so InTable is left as it is and the text
    // merely ends with a paragraph mark. This also keeps CellsEnded within the limit that OnCellX
    // sets for definitions.
    if (!TablesAllowed(reader) || reader.CellsEnded >= kMaxTableCells) {
        // Past the row limit the rest of the table is plain paragraphs.
        if (!TablesAllowed(reader))
            reader.Context.Par->Attrs().InTable = 0;
        LoaderAppendSpecialChar(scParMark, reader.Context);
        reader.StartNewParagraph();
        return;
    }
    EndCell(reader);
}

// Cells the row defines but no \cell ended become empty cells, so that a row's cells and
// its cell ends always agree; the text after the last \cell is not kept.
void CompleteCells(RtfReader &reader)
{
    // The paragraph is emptied even when no cell is missing, because it will carry the row-end
    // code. With three cells defined and two ended, the loop ends one more.
    TPar &par = *reader.Context.Par;
    par.MutableText().Clear();
    par.SetLength(0);
    while (reader.CellsEnded < reader.CurrentRow->CellCount)
        EndCell(reader);
}

// The opposite case: more cells ended than were defined. With one cell whose right edge is 2000
// and three ended, the added edges are 2720 and 3440, unless kMaxTableTwips caps them. With no
// cell defined, counting starts at the row's left edge.
void AddMissingCells(RtfReader &reader)
{
    TTableRow &row = *reader.CurrentRow;
    while (row.CellCount < reader.CellsEnded) {
        const int32_t before =
            row.CellCount > 0 ? row.Cells[row.CellCount - 1].RightEdge : row.LeftEdge;
        TTableCell &cell = row.Cells[row.CellCount++];
        // Initialising comes first, as it would otherwise undo the edge set below.
        InitCellRecord(cell);
        cell.RightEdge = std::min(before + kAddedCellWidth, kMaxTableTwips);
    }
}

void OnRow(RtfReader &reader, const TRtfToken &, int32_t, TCharAttrs &, TParAttrs &)
{
    if (!TablesAllowed(reader) || !reader.BeginParagraphEnd())
        return;
    if (reader.CellsEnded == 0 && reader.CurrentRow->CellCount == 0) {
        // A row of no cells would be no row: the paragraph simply ends.
        reader.Context.Par->Attrs().InTable = 0;
        LoaderAppendSpecialChar(scParMark, reader.Context);
        reader.StartNewParagraph();
        return;
    }
    // The first call raises CellsEnded to CellCount and the second raises CellCount to CellsEnded,
    // so at most one adds cells and both counts are equal when the row is stored.
    CompleteCells(reader);
    AddMissingCells(reader);
    MarkInTable(reader);
    // The document gets a copy. CurrentRow keeps its definition, so a following row without its
    // own \trowd uses the same one.
    const ObjectHandle row =
        reader.Doc.AddTableRow(std::make_unique<TTableRow>(*reader.CurrentRow));
    // The code's value is the handle of the stored row, which ties the paragraph to its
    // definition.
    reader.Context.Par->AppendCode(icRowEnd, static_cast<uint32_t>(row));
    ++reader.RowsRead;
    // The next row counts its cell ends from zero.
    reader.CellsEnded = 0;
    reader.StartNewParagraph();
}

} // namespace

// The words listed here and the tests or tables in the handlers must change together: a word
// missing there would silently count as value 0 or fall into a handler's last branch.
void AddRtfTableHandlers(RtfHandlerTable &table)
{
    RegisterRtfWords(table, {"trowd"}, OnRowDefault);
    RegisterRtfWords(table, {"trql", "trqc", "trqr"}, OnRowAlignment);
    RegisterRtfWords(table,
                     {"trleft", "trrh", "trgaph", "trftswidth", "trwwidth", "trhdr", "trkeep",
                      "trcbpat", "trcfpat", "trshdng"},
                     OnRowValue);
    RegisterRtfWords(table, {"trpaddl", "trpaddt", "trpaddr", "trpaddb"}, OnRowPadding);
    RegisterRtfWords(table, {"trbrdrl", "trbrdrt", "trbrdrr", "trbrdrb", "trbrdrh", "trbrdrv"},
                     OnRowBorder);
    RegisterRtfWords(table, {"clbrdrl", "clbrdrt", "clbrdrr", "clbrdrb"}, OnCellBorder);
    RegisterRtfWords(table, {"clpadl", "clpadt", "clpadr", "clpadb"}, OnCellPadding);
    RegisterRtfWords(table,
                     {"clcbpat", "clcfpat", "clshdng", "clvmgf", "clvmrg", "clrltvwdth",
                      "clvertalt", "clvertalc", "clvertalb"},
                     OnCellValue);
    RegisterRtfWords(table, {"cellx"}, OnCellX);
    RegisterRtfWords(table, {"cell"}, OnCell);
    RegisterRtfWords(table, {"row"}, OnRow);
}

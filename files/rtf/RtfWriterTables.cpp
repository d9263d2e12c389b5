/*
 * Writes the RTF words that open a table row and those that end a cell or close the row.
 * RtfWriteRowDefinition decides whether paragraph i needs a definition, lets CellsToWrite pick the
 * cells the saved range reaches, then writes the row's words followed by one definition per cell.
 * RtfWriteCellEnd goes by state.ParagraphIndex and closes the row itself only where the saved
 * range ends. Both share TRtfWriterState: the definition keeps the last measured table there, and
 * closing a row resets the current paragraph format to match the output.
 */
#include "files/rtf/RtfWriterTables.h"

#include "document/TDoc.h"
#include "document/tables/TableQueries.h"
#include "files/rtf/RtfControlWords.h"
#include "files/rtf/RtfWriterFormats.h"
#include "files/rtf/RtfWriterPrimitives.h"

#include <algorithm>
#include <string>

namespace {

constexpr int32_t kTwipsUnit = 3; // the unit word's value for twips

// A row starts at paragraph i when the paragraph before it is missing, belongs to another story,
// is outside a table or is a row end. Testing i == 0 first keeps the later tests from looking up
// paragraph -1.
bool IsFirstParOfRow(const TDoc &doc, int32_t i)
{
    return i == 0 || doc.StoryOfPar(i - 1) != doc.StoryOfPar(i) || !IsParInTable(doc, i - 1) ||
           IsRowEndPar(doc, i - 1);
}

bool InSavedRange(const TRtfWriterState &state, int32_t i)
{
    const TTextRange &range = state.Context.Options.Range;
    return i >= range.Start.Par && i <= range.End.Par;
}

// Whether the table of paragraph i lies inside the saved range; the table's range is
// kept, so a long table is measured once and not at every row.
bool TableInRange(TRtfWriterState &state, int32_t i)
{
    TTextRange &table = state.TableRange;
    // A paragraph outside the kept range, such as the first one of the next table, causes a new
    // measurement. The range holds paragraph numbers, so it stays right only while the document
    // does not change during the run.
    if (!state.TableRangeValid || i < table.Start.Par || i > table.End.Par) {
        GetTableRange(state.Context.Doc, i, table);
        state.TableRangeValid = true;
    }
    const TTextRange &range = state.Context.Options.Range;
    return ComparePos(table.Start, range.Start) >= 0 && ComparePos(table.End, range.End) <= 0;
}

// The cells a definition written at paragraph i covers, and whether the row is whole.
struct WrittenCells
{
    int32_t First = 0;
    int32_t Last = 0;
    // False when the saved range cuts the table, even if this row itself is complete; it only
    // controls whether the relative width is written.
    bool Whole = true;
};

WrittenCells CellsToWrite(TRtfWriterState &state, int32_t i, const TTableRow &row)
{
    const TDoc &doc = state.Context.Doc;
    WrittenCells cells{0, row.CellCount - 1, true};
    if (!InSavedRange(state, i))
        return cells;
    TTextRange rowRange;
    GetRowRange(doc, i, rowRange);
    // The range may end inside the row, so the earlier of the two ends gives the last cell. Both
    // indexes are capped at the last cell: with 3 cells an index of 3 becomes 2, which keeps the
    // caller's loop inside row.Cells.
    const int32_t lastPar = std::min(state.Context.Options.Range.End.Par, rowRange.End.Par);
    cells.First = std::min(GetCellIndex(doc, i), row.CellCount - 1);
    cells.Last = std::min(GetCellIndex(doc, lastPar), row.CellCount - 1);
    cells.Whole = TableInRange(state, i);
    return cells;
}

void WriteRowWords(TRtfWriterState &state, const TTableRow &row, bool whole)
{
    // \trowd sets the row properties back to their defaults, so it has to come before all the
    // other row words.
    RtfWriteWord(state, RtfKeyword("trowd"));
    if (row.HeaderRow)
        RtfWriteWord(state, RtfKeyword("trhdr"));
    if (row.MayNotSplit)
        RtfWriteWord(state, RtfKeyword("trkeep"));
    if (row.Alignment == 1)
        RtfWriteWord(state, RtfKeyword("trqc"));
    else if (row.Alignment == 2)
        RtfWriteWord(state, RtfKeyword("trqr"));
    if (row.CellMargins[csLeft] != kUnsetTableValue)
        RtfWriteWordInt(state, RtfKeyword("trgaph"), row.CellMargins[csLeft]);
    RtfWriteWordInt(state, RtfKeyword("trleft"), row.LeftEdge);
    if (row.Height != 0)
        RtfWriteWordInt(state, RtfKeyword("trrh"), row.Height);
    // Unit 2 counts in fiftieths of a percent, so 2500 means 50%. A table cut by the range goes
    // without this width.
    if (whole && row.RelativeWidth != 0)
        RtfWriteLiteralPending(state,
                               "\\trftsWidth2\\trwWidth" + std::to_string(row.RelativeWidth));
    if (row.Background != kNoCellBackground)
        RtfWriteWordInt(state, RtfKeyword("trcbpat"), RtfColorIndex(state, row.Background));
    struct Padding
    {
        int32_t UnitWord;
        int32_t Word;
        int32_t Side;
    };
    const Padding paddings[] = {{RtfKeyword("trpaddfb"), RtfKeyword("trpaddb"), csBottom},
                                {RtfKeyword("trpaddfl"), RtfKeyword("trpaddl"), csLeft},
                                {RtfKeyword("trpaddfr"), RtfKeyword("trpaddr"), csRight},
                                {RtfKeyword("trpaddft"), RtfKeyword("trpaddt"), csTop}};
    for (const Padding &padding : paddings) {
        if (row.CellMargins[padding.Side] == kUnsetTableValue)
            continue;
        RtfWriteWordInt(state, padding.UnitWord, kTwipsUnit);
        RtfWriteWordInt(state, padding.Word, row.CellMargins[padding.Side]);
    }
}

// The paddings as writers pair them: \clpadl carries the top padding, \clpadt the left.
void WriteCellPaddings(TRtfWriterState &state, const TTableCell &cell)
{
    if (cell.Margins[csLeft] == kUnsetTableValue)
        return;
    const std::pair<int32_t, int32_t> paddings[] = {{RtfKeyword("clpadl"), csTop},
                                                    {RtfKeyword("clpadt"), csLeft},
                                                    {RtfKeyword("clpadb"), csBottom},
                                                    {RtfKeyword("clpadr"), csRight}};
    for (auto [word, side] : paddings)
        if (cell.Margins[side] != kUnsetTableValue)
            RtfWriteWordInt(state, word, cell.Margins[side]);
    for (const char *unit : {"clpadfl", "clpadft", "clpadfb", "clpadfr"})
        RtfWriteWordInt(state, LookupRtfKeyword(unit), kTwipsUnit);
}

void WriteCell(TRtfWriterState &state, const TTableCell &cell, int32_t shift)
{
    if (cell.MergeStart)
        RtfWriteWord(state, RtfKeyword("clvmgf"));
    else if (cell.Merged)
        RtfWriteWord(state, RtfKeyword("clvmrg"));
    if (cell.RelativeWidth)
        RtfWriteWord(state, RtfKeyword("clrltvwdth"));
    const std::pair<int32_t, int32_t> borders[] = {{RtfKeyword("clbrdrt"), csTop},
                                                   {RtfKeyword("clbrdrl"), csLeft},
                                                   {RtfKeyword("clbrdrb"), csBottom},
                                                   {RtfKeyword("clbrdrr"), csRight}};
    for (auto [word, side] : borders)
        RtfWriteBorderLine(state, cell.Borders[side], word, false);
    WriteCellPaddings(state, cell);
    if (cell.VerticalAlignment == 1)
        RtfWriteWord(state, RtfKeyword("clvertalc"));
    else if (cell.VerticalAlignment == 2)
        RtfWriteWord(state, RtfKeyword("clvertalb"));
    if (cell.Background != kNoCellBackground)
        RtfWriteWordInt(state, RtfKeyword("clcbpat"), RtfColorIndex(state, cell.Background));
    // \cellx ends the definition of a cell, so the words for its merging, borders, paddings and
    // background must already be written.
    RtfWriteWordInt(state, RtfKeyword("cellx"), cell.RightEdge - shift);
}

} // namespace

void RtfWriteRowDefinition(TRtfWriterState &state, int32_t i)
{
    const TDoc &doc = state.Context.Doc;
    if (!state.Context.TableWidthsFixed || state.InListText || !IsParInTable(doc, i))
        return;
    // The range's first paragraph may lie in the middle of a row; without this exception the rest
    // of that row would have no definition.
    if (!IsFirstParOfRow(doc, i) && i != state.Context.Options.Range.Start.Par)
        return;
    const TTableRow *row = GetTableRow(doc, i);
    if (row == nullptr || row->CellCount <= 0)
        return;
    const WrittenCells cells = CellsToWrite(state, i, *row);
    // Moves the first written cell to the row's left edge. With a left edge of 100 and right edges
    // 1100, 2100 and 3100, starting at cell 1 gives a shift of 1100 - 100 = 1000, so cells 1 and 2
    // end at 1100 and 2100.
    const int32_t shift =
        cells.First == 0 ? 0 : row->Cells[cells.First - 1].RightEdge - row->LeftEdge;
    WriteRowWords(state, *row, cells.Whole);
    for (int32_t c = cells.First; c <= cells.Last; ++c)
        WriteCell(state, row->Cells[c], shift);
}

void RtfWriteCellEnd(TRtfWriterState &state)
{
    RtfWriteWord(state, RtfKeyword("cell"));
    const TDocSavingOptions &options = state.Context.Options;
    if (state.ParagraphIndex != options.Range.End.Par || (options.Flags & SaveFlagRowOpen))
        return;
    RtfWriteWord(state, RtfKeyword("row"));
    RtfWriteWord(state, RtfKeyword("pard"));
    // \pard has put the reader of the output back to the default paragraph format, and CurrentPar
    // must record the same.
    state.CurrentPar = DefaultParAttrs();
    if (options.Flags & SaveFlagNoParAfterRow)
        return;
    // A backslash followed by a carriage return means the same as \par in RTF.
    if (state.Compact)
        RtfWriteLiteral(state, "\\\r");
    else
        RtfWriteWord(state, RtfKeyword("par"));
}

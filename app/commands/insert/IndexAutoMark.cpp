/*
 * Reads a concordance table into pairs of a text to mark and the XE code it gets.
 * CollectAutoMarkEntries finds the first table that starts with a two-cell row, and CollectRows
 * walks its rows and adds a pair for each usable one. The two lists grow together, so an index
 * into one fits the other.
 */
#include "app/commands/insert/IndexAutoMark.h"

#include "dialogs/insert/IndexCodeBuilder.h"
#include "document/TDoc.h"
#include "document/fields/FieldCodes.h"
#include "document/tables/TTableRow.h"
#include "document/tables/TableQueries.h"

#include <algorithm>

namespace {

// A cell's paragraphs joined by spaces, without the cell and paragraph marks, trimmed.
WideString CellText(const TDoc &doc, const TTextRange &cell)
{
    WideString text;
    for (int32_t i = cell.Start.Par; i <= cell.End.Par; ++i) {
        const TPar &par = *doc.ParagraphAt(i);
        if (i > cell.Start.Par)
            text += u' ';
        const char16_t *chars = par.GetPlainText();
        // Characters below the space are dropped, the marks among them. Paragraphs "red" and
        // "wine" in one cell give "red wine".
        for (int32_t k = 0; k < par.Length(); ++k)
            if (chars[k] >= u' ')
                text += chars[k];
    }
    return TrimBlanks(text);
}

bool HasTwoCells(const TDoc &doc, int32_t par)
{
    const TTableRow *row = GetTableRow(doc, par);
    return row != nullptr && row->CellCount == 2;
}

void CollectRows(const TDoc &doc, const TTextRange &table, AutoMarkEntries &entries)
{
    for (int32_t i = table.Start.Par; i <= table.End.Par;) {
        TTextRange row;
        GetRowRange(doc, i, row);
        if (HasTwoCells(doc, i)) {
            TTextRange first, second;
            GetCellRange(doc, i, first);
            // The second cell starts in the paragraph after the first cell's end, which holds only
            // because the row has two cells.
            GetCellRange(doc, first.End.Par + 1, second);
            const WideString text = CellText(doc, first);
            const WideString entry = CellText(doc, second);
            // Rows with a blank cell are skipped. For a repeated text the first row wins and the
            // later entry is dropped.
            if (!text.empty() && !entry.empty() &&
                std::find(entries.Texts.begin(), entries.Texts.end(), text) ==
                    entries.Texts.end()) {
                entries.Texts.push_back(text);
                entries.Codes.push_back(u"XE \"" + EscapeFieldArg(entry) + u"\"");
            }
        }
        // A row over paragraphs 4 to 7 continues at 8. Taking the larger value makes the walk
        // advance even if the row's end lies before the current paragraph.
        i = std::max(row.End.Par, i) + 1;
    }
}

} // namespace

bool CollectAutoMarkEntries(const TDoc &concordance, AutoMarkEntries &entries)
{
    // The last endnote paragraph ends the search.
    const int32_t last = concordance.StoryLastPar(spEndnotes);
    for (int32_t i = 0; i <= last; ++i) {
        if (!IsParInTable(concordance, i))
            continue;
        TTextRange table;
        GetTableRange(concordance, i, table);
        if (HasTwoCells(concordance, i)) {
            CollectRows(concordance, table, entries);
            // True means that a table was found, even if none of its rows gave an entry.
            return true;
        }
        // Skips the rest of an unsuitable table, so that only its first row is tested; the loop's
        // increment then steps past it.
        i = std::max(table.End.Par, i);
    }
    return false;
}

/*
 * Turns the first table of an RTF file into template rows. The file goes through the ordinary
 * loader into a temporary document without a window; the scan then finds the first paragraph that
 * is in a table and steps from row to row, and inside a row from cell to cell.
 */
#include "files/TableTemplateReader.h"

#include "document/TDoc.h"
#include "document/TDocOpeningOptions.h"
#include "document/selection/SelectionFormats.h"
#include "document/tables/TableQueries.h"
#include "files/DocumentLoader.h"
#include "foundation/FolderPaths.h"
#include "foundation/ProgramFolders.h"

#include <algorithm>

std::vector<TTemplateRow> TemplateRowsOf(TDoc &doc)
{
    std::vector<TTemplateRow> rows;
    int32_t first = 0;
    while (first < doc.MainCount() && !IsParInTable(doc, first))
        ++first;
    if (first >= doc.MainCount())
        return rows;
    TTextRange table;
    GetTableRange(doc, first, table);
    for (int32_t par = table.Start.Par; par <= table.End.Par;) {
        TTextRange range;
        GetRowRange(doc, par, range);
        const TTableRow *record = GetTableRow(doc, range.End.Par);
        if (record) {
            TTemplateRow row{*record, {}, {}};
            // The count limits the cell loop through a cast to size_t, where a negative value
            // would become a huge limit.
            row.Row.CellCount = std::clamp(row.Row.CellCount, 0, kMaxTableCells);
            // The row's last paragraph, which names its record, is not a cell and is left out.
            for (int32_t i = range.Start.Par;
                 i < range.End.Par && row.CellPars.size() < size_t(row.Row.CellCount);) {
                TCharAttrs chars{};
                GetCharFormatAt(doc, {i, 0}, chars);
                row.CellChars.push_back(chars);
                row.CellPars.push_back(doc.ParagraphAt(i)->Attrs());
                TTextRange cell;
                GetCellRange(doc, i, cell);
                // Steps over the cell's other paragraphs, so that one set of formats is stored per
                // cell.
                i = cell.End.Par + 1;
            }
            // The record may promise more cells than the row has; the count is lowered to match
            // the two format lists.
            row.Row.CellCount = static_cast<int32_t>(row.CellPars.size());
            rows.push_back(std::move(row));
        }
        par = range.End.Par + 1;
    }
    return rows;
}

std::vector<TTemplateRow> ReadTableTemplate(const WideString &path)
{
    if (!FileExists(path))
        return {};
    std::unique_ptr<TDoc> doc = NewDocumentWithoutWindow();
    TDocOpeningOptions options;
    options.FileName = path;
    options.Format = dfRtf;
    if (!LoadDocument(*doc, options))
        return {};
    return TemplateRowsOf(*doc);
}

std::vector<TTemplateRow> FileTableTemplate::LoadTableTemplateRows()
{
    return ReadTableTemplate(GetDefaultTableTemplatePath());
}

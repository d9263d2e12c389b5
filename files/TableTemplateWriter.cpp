/*
 * Builds a temporary document with one table and saves it as RTF through the saving driver. The
 * rows are copied and padded first, because the table request takes one column count for them all.
 * Without rows the document is saved with no table.
 */
#include "files/TableTemplateWriter.h"

#include "document/OperationDispatcher.h"
#include "document/TDoc.h"
#include "document/TDocFormat.h"
#include "editing/tables/TableOperations.h"
#include "files/SavingDriver.h"

#include <algorithm>

namespace {

constexpr int32_t kPaddingCellWidth = 180; // twips, the narrowest cell

int32_t CellsOf(const TTableRow &row)
{
    return std::clamp(row.CellCount, 1, kMaxTableCells);
}

} // namespace

FileResult WriteTableTemplate(const WideString &path, const std::vector<TTableRow> &rows)
{
    std::unique_ptr<TDoc> doc = NewDocumentWithoutWindow();
    std::vector<TTableRow> records = rows;
    int32_t columns = 1;
    for (const TTableRow &row : records)
        columns = std::max(columns, CellsOf(row));
    for (TTableRow &row : records) {
        // With four columns, a row of two cells ending at 2000 gets cells ending at 2180 and 2360.
        // CellsOf gives at least 1, so k - 1 stays a valid index.
        for (int32_t k = CellsOf(row); k < columns; ++k) {
            row.Cells[k] = row.Cells[k - 1];
            row.Cells[k].RightEdge += kPaddingCellWidth;
        }
        row.CellCount = columns;
    }
    const int32_t count = int32_t(records.size());
    if (count > 0)
        Perform(*doc, TInsertNewTableRequest{count, columns, &records});
    TDocSavingOptions options;
    options.Format = dfRtf;
    options.FileName = path;
    // Taken after the insertion, so that the range covers the new table.
    options.Range = MainTextRange(*doc);
    return SaveDocument(*doc, options);
}

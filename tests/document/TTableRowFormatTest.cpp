/*
 * Checks changes to table row records, on documents built by the fixture. A change runs inside an
 * operation that is opened first and committed with the result of closing its level, which makes
 * it one step for undo and redo. The last test sets merge flags directly in the records and checks
 * the queries and the caret movement that read them.
 */
#include "SelectionTestFixture.h"

#include "document/tables/TTableRowFormat.h"
#include "document/tables/TableQueries.h"
#include "document/undo/UndoRedo.h"

#include <cstring>

namespace {

class TTableRowFormatTest : public SelectionTestFixture
{
protected:
    // Compares padding bytes too, so a record has to be restored as a whole and not field by
    // field.
    static bool SameBytes(const TTableRow &a, const TTableRow &b)
    {
        return std::memcmp(&a, &b, sizeof(TTableRow)) == 0;
    }
};

TEST_F(TTableRowFormatTest, UndoRestoresTheRowRecordsByteForByte)
{
    TDoc &doc = NewDoc();
    Text(doc, "x");
    int32_t t = Table(doc, {{1440, 2880}, {1440, 2880}});
    ObjectHandle row0 = GetTableRowHandle(doc, t);
    // A row of two cells takes three paragraphs, the third being the row's end, so the second row
    // starts at t + 3.
    ObjectHandle row1 = GetTableRowHandle(doc, t + 3);
    // Copies, not references, since formatting changes the records in the document.
    const TTableRow before0 = *doc.TableRow(row0);
    const TTableRow before1 = *doc.TableRow(row1);

    TFormatRowsParams params;
    params.Rows = {row0, row1};
    params.NewRecords = {before0, before1};
    params.NewRecords[0].Cells[1].Background = 0x00FF00;
    params.NewRecords[1].Height = -400;
    params.Anchor = t;
    BeginOperation(doc, 63);
    EXPECT_TRUE(FormatRows(doc, params));
    CommitOperation(doc, EndOperationLevel(doc));
    EXPECT_EQ(doc.TableRow(row0)->Cells[1].Background, 0x00FF00);
    EXPECT_EQ(doc.TableRow(row1)->Height, -400);

    Undo(doc, true);
    EXPECT_TRUE(SameBytes(*doc.TableRow(row0), before0));
    EXPECT_TRUE(SameBytes(*doc.TableRow(row1), before1));
    Redo(doc);
    EXPECT_TRUE(SameBytes(*doc.TableRow(row0), params.NewRecords[0]));
    EXPECT_EQ(doc.TableRow(row1)->Height, -400);
}

TEST_F(TTableRowFormatTest, IdenticalRecordsRecordNothing)
{
    TDoc &doc = NewDoc();
    Text(doc, "x");
    int32_t t = Table(doc, {{1440}});
    ObjectHandle row = GetTableRowHandle(doc, t);
    BeginOperation(doc, 63);
    // Passing the row's own current record must record no undo step and leave the document
    // unmodified.
    EXPECT_FALSE(FormatRow(doc, row, t, *doc.TableRow(row)));
    CommitOperation(doc, EndOperationLevel(doc));
    EXPECT_FALSE(doc.Modified());
}

TEST_F(TTableRowFormatTest, EdgesSnapToColumnEdgesWithinThreeTwips)
{
    TDoc &doc = NewDoc();
    Text(doc, "x");
    int32_t t = Table(doc, {{1440, 2880}, {1440, 2880}});
    ObjectHandle row = GetTableRowHandle(doc, t + 3);
    struct Case
    {
        int32_t dragged, stored;
    } cases[] = {{1442, 1440}, {1444, 1444}};
    // The first row keeps its edge at 1440. An edge dragged to 1442 is 2 away and snaps to it,
    // while 1444 is 4 away and stays.
    for (const Case &c : cases) {
        TTableRow record = *doc.TableRow(row);
        record.Cells[0].RightEdge = c.dragged;
        BeginOperation(doc, 63);
        FormatRow(doc, row, t, record);
        CommitOperation(doc, EndOperationLevel(doc));
        EXPECT_EQ(doc.TableRow(row)->Cells[0].RightEdge, c.stored) << c.dragged;
    }
}

TEST_F(TTableRowFormatTest, MergedAwayCellsAreFoundFromTheRecords)
{
    TDoc &doc = NewDoc();
    Text(doc, "x");
    int32_t t = Table(doc, {{1440, 2880}, {1440, 2880}, {1440, 2880}});
    // The top cell of a vertical merge carries both flags and the cells below it only Merged. The
    // top cell therefore does not count as merged away, and it is the origin for the cell two rows
    // down. A cell outside a merge is its own origin.
    doc.TableRow(GetTableRowHandle(doc, t))->Cells[1].MergeStart = 1;
    doc.TableRow(GetTableRowHandle(doc, t))->Cells[1].Merged = 1;
    for (int32_t r = 1; r < 3; ++r)
        doc.TableRow(GetTableRowHandle(doc, CellPar(t, 2, r, 0)))->Cells[1].Merged = 1;
    EXPECT_FALSE(IsParInMergedCell(doc, CellPar(t, 2, 0, 1)));
    EXPECT_TRUE(IsParInMergedCell(doc, CellPar(t, 2, 2, 1)));
    EXPECT_EQ(GetMergeOriginPar(doc, CellPar(t, 2, 2, 1)), CellPar(t, 2, 0, 1));
    EXPECT_EQ(GetMergeOriginPar(doc, CellPar(t, 2, 2, 0)), CellPar(t, 2, 2, 0));

    doc.Caret = {CellPar(t, 2, 0, 2), 0}; // the first row's end
    // The result is false although the caret does move, from the row's end to the first cell of
    // the next row.
    EXPECT_FALSE(MoveCaretOffRowEnd(doc));
    EXPECT_EQ(doc.Caret.Par, CellPar(t, 2, 1, 0));
}

} // namespace

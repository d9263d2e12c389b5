// New tables (ocInsertNewTable), the table clean-up and the alignment of a table joined to the one
// above (ocAdjustTableAboveCaret); every operation undone and redone to the same bytes.
#include "TableOpsFixture.h"

#include "document/tables/TTableRowFormat.h"
#include "document/tables/TableTemplate.h"
#include "platform/MulDiv.h"

namespace {

class NewTableTest : public TableOpsTest
{
protected:
    // Sends the request with just the two counts. The placement test calls InsertNewTable
    // directly, because it also needs the follow argument.
    void Insert(int32_t rows, int32_t columns)
    {
        Perform(*doc, TInsertNewTableRequest{rows, columns});
    }
};

TEST_F(NewTableTest, DefaultTableHasFullWidthRowsOfSingleBorderedCells)
{
    Pars({"before{23=2}", "after{23=2}"});
    Caret(1, 0);
    const std::vector<std::string> before = State();
    Insert(2, 3);
    // In the grid text a bar ends a cell, a slash ends a row and a tilde ends an ordinary
    // paragraph, so this is two rows of three empty cells between the two texts.
    EXPECT_EQ(Grid(), "before~|||/|||/after~");
    // Each row takes four paragraphs, three cells and the row's end. The rows therefore begin at 1
    // and 5, and their end paragraphs are 4 and 8.
    for (int32_t row : {1, 5}) {
        const TTableRow &r = RowOf(row);
        EXPECT_EQ(r.CellCount, 3);
        EXPECT_EQ(r.RelativeWidth, 5000);
        EXPECT_EQ(r.CellMargins[csLeft], 108);
        EXPECT_EQ(r.CellMargins[csRight], 108);
        EXPECT_EQ(r.Background, kNoCellBackground);
        for (int32_t c = 0; c < 3; ++c) {
            EXPECT_EQ(r.Cells[c].RightEdge, kUnsetTableValue);
            for (const TBorderLine &line : r.Cells[c].Borders) {
                EXPECT_EQ(line.Width, 10);
                EXPECT_EQ(line.Type, 1);
                EXPECT_EQ(line.Color, kNoCellBackground);
            }
        }
    }
    EXPECT_NE(GetTableRowHandle(*doc, 4), GetTableRowHandle(*doc, 8)) << "each row its own record";
    EXPECT_EQ(doc->Caret.Par, 1);
    EXPECT_EQ(doc->Caret.Offset, 0);
    ExpectUndoRedoIdentical(before, "2 x 3");
}

TEST_F(NewTableTest, TableStandsInAParagraphOfItsOwn)
{
    // Inserting at offset 5 of "Hello world" splits it into "Hello" and " world" around the table;
    // at offset 0 no empty paragraph is left in front. Below another table an empty paragraph
    // keeps the two apart, unless the new rows are to follow it, and then both become one run of
    // rows.
    struct Case
    {
        const char *name;
        int32_t caretPar, caretOffset;
        bool follow;
        std::string grid;
    } cases[] = {
        {"inside a paragraph", 0, 5, false, "Hello~|/ world~"},
        {"at a paragraph's start", 0, 0, false, "|/Hello world~"},
        {"below a table", 2, 0, false, "x|/~|/Hello world~"},
        {"below a table, following it", 2, 0, true, "x|/|/Hello world~"},
    };
    for (const Case &c : cases) {
        doc = NewDocumentWithWindow();
        // A one-cell table takes two paragraphs, the cell and the row's end, which puts the text
        // that follows at index 2.
        if (c.caretPar == 2)
            Table({{1440}}, {{"x"}});
        Par("Hello world{23=2}");
        Caret(c.caretPar, c.caretOffset);
        const std::vector<std::string> before = State();
        AsOperation([&] { InsertNewTable(*doc, 1, 1, nullptr, c.follow); });
        EXPECT_EQ(Grid(), c.grid) << c.name;
        ExpectUndoRedoIdentical(before, c.name);
    }
}

// A template of rows whose heights and cell shadings tell them apart.
class ThreeRowTemplate : public TableTemplateSource
{
public:
    std::vector<TTemplateRow> LoadTableTemplateRows() override
    {
        std::vector<TTemplateRow> rows;
        for (int32_t r = 0; r < 3; ++r) {
            TTemplateRow row{};
            InitTableRow(row.Row);
            row.Row.Height = 100 * (r + 1);
            row.Row.LeftEdge = 50 + r; // only the first row's counts
            row.Row.CellCount = 3;
            for (int32_t c = 0; c < 3; ++c) {
                InitCellRecord(row.Row.Cells[c]);
                // The value names its template row and column: 12 is row 1, column 2. The test can
                // tell from a new cell which template cell it was copied from.
                row.Row.Cells[c].Background = 10 * r + c;
                TCharAttrs chars = DefaultCharAttrs();
                chars[caBold] = c == 1 ? 1 : 0;
                row.CellChars.push_back(chars);
                TParAttrs par = DefaultParAttrs();
                par.Alignment = static_cast<int8_t>(c);
                par.InTable = 1;
                row.CellPars.push_back(par);
            }
            rows.push_back(row);
        }
        return rows;
    }
    // The template is in use while this object lives, so it affects just the test that declares
    // one.
    ScopedService<TableTemplateSource> installed{TableTemplateSourceSlot(), *this};
};

// The three template rows are stretched over five: the first and last are used once, and the
// middle one fills what lies between. Columns work the same way, as the two tables below spell
// out.
TEST_F(NewTableTest, TemplateRowsAndCellsGiveFirstInnerAndLast)
{
    ThreeRowTemplate source;
    Par("x{23=2}");
    Caret(0, 0);
    const std::vector<std::string> before = State();
    Insert(5, 5);
    const int32_t heights[] = {100, 200, 200, 200, 300};
    const int32_t cells[] = {0, 1, 1, 1, 2};
    // A row is five cells plus its end, so row r begins at paragraph r * 6.
    for (int32_t r = 0; r < 5; ++r) {
        const TTableRow &row = RowOf(r * 6);
        EXPECT_EQ(row.Height, heights[r]) << r;
        EXPECT_EQ(row.LeftEdge, 50) << r;
        const int32_t t = r == 0 ? 0 : r == 4 ? 2 : 1;
        for (int32_t c = 0; c < 5; ++c) {
            // Row 2, column 4 uses template row 1 and template column 2, so its background is 10 *
            // 1 + 2 = 12.
            EXPECT_EQ(row.Cells[c].Background, 10 * t + cells[c]) << r << "," << c;
            EXPECT_EQ(doc->ParagraphAt(r * 6 + c)->Attrs().Alignment, cells[c]) << r << "," << c;
        }
    }
    TCharAttrs bold;
    // Paragraph 1 is the second cell of the first row, an inner column, and the template makes its
    // middle column bold.
    GetCharFormatAt(*doc, {1, 0}, bold);
    EXPECT_EQ(bold[caBold], 1);
    ExpectUndoRedoIdentical(before, "template");
}

TEST_F(NewTableTest, CleanUpDeletesRowsOfMergedAwayCellsAndEndsBrokenMerges)
{
    struct Case
    {
        const char *name;
        // Note the order: the middle row's flags come before the top row's in each case.
        std::vector<std::pair<uint8_t, uint8_t>> middle; // (start, merged) per cell of row 1
        std::vector<std::pair<uint8_t, uint8_t>> top;
        uint8_t deleted;
        std::string grid;
    } cases[] = {
        {"row of merged-away cells",
         {{0, 1}, {0, 1}},
         {{1, 1}, {1, 1}},
         1,
         "r0c0|r0c1|/r2c0|r2c1|/~"},
        {"merge start with nothing below",
         {{0, 0}, {0, 0}},
         {{1, 1}, {0, 0}},
         0,
         "r0c0|r0c1|/r1c0|r1c1|/r2c0|r2c1|/~"},
    };
    for (const Case &c : cases) {
        doc = NewDocumentWithWindow();
        // A row of two cells takes three paragraphs, so row 1 starts at t + 3.
        const int32_t t = Table({{1440, 2880}, {1440, 2880}, {1440, 2880}});
        Par("{23=2}");
        for (int32_t k = 0; k < 2; ++k) {
            RowOf(t).Cells[k].MergeStart = c.top[size_t(k)].first;
            RowOf(t).Cells[k].Merged = c.top[size_t(k)].second;
            RowOf(t + 3).Cells[k].MergeStart = c.middle[size_t(k)].first;
            RowOf(t + 3).Cells[k].Merged = c.middle[size_t(k)].second;
        }
        const std::vector<std::string> before = State();
        uint8_t result = 0;
        // The result is 1 when the row of merged-away cells is deleted and 0 when all rows stay.
        AsOperation([&] { result = NormalizeTable(*doc, t); });
        EXPECT_EQ(result, c.deleted) << c.name;
        EXPECT_EQ(Grid(), c.grid) << c.name;
        // In both cases nothing is left below for the top row to be merged with, so its merge
        // flags must be gone too.
        for (int32_t k = 0; k < 2; ++k)
            EXPECT_EQ(RowOf(t).Cells[k].Merged, 0) << c.name << " " << k;
        ExpectUndoRedoIdentical(before, c.name);
    }
}

TEST_F(NewTableTest, TableJoinedBelowAnotherTakesItsEdgesWhenNearlyAsWide)
{
    struct Case
    {
        const char *name;
        std::vector<int32_t> lower;
        bool adjusted;
    } cases[] = {
        {"same columns", {1000, 2100, 2980}, true},
        {"four columns 1 % narrower", {742, 1485, 2227, 2970}, true},
        {"four columns 20 % narrower", {600, 1200, 1800, 2400}, false},
    };
    for (const Case &c : cases) {
        doc = NewDocumentWithWindow();
        Table({{1000, 2000, 3000}});
        // The second table follows the first without a paragraph between them. It has two rows, so
        // the test can see that the change reaches beyond the first.
        const int32_t lower = Table({c.lower, c.lower});
        Par("{23=2}");
        const std::vector<std::string> before = State();
        Perform(*doc, TAdjustTableAboveCaretRequest{lower});
        const int32_t n = static_cast<int32_t>(c.lower.size());
        for (int32_t row : {lower, lower + n + 1}) {
            const TTableRow &r = RowOf(row);
            for (int32_t k = 0; k < n; ++k) {
                // With three columns the lower table takes the upper edges one by one: 2100
                // becomes 2000 and 2980 becomes 3000. With four there is no match by column, so
                // the edges are scaled to the upper width: 1485 of 2970 becomes 3000 - 1485 * 3000
                // / 2970 = 1500. At 2400 against 3000 the tables differ too much and nothing
                // moves.
                int32_t expected = c.lower[size_t(k)];
                if (c.adjusted)
                    expected = n == 3 ? 1000 * (k + 1)
                                      : 3000 - platform::MulDiv(c.lower.back() - c.lower[size_t(k)],
                                                                3000, c.lower.back());
                EXPECT_EQ(r.Cells[k].RightEdge, expected) << c.name << " cell " << k;
            }
        }
        if (c.adjusted)
            ExpectUndoRedoIdentical(before, c.name);
        else
            EXPECT_EQ(State(), before) << c.name;
    }
}

} // namespace

// DOCX tables read through the loading driver: the grid, spans, widths, merges, row
// heights from table styles, empty and surplus cells, nested tables and tables where none
// may stand.
#include "DocxBodyTestSupport.h"

#include "document/tables/TTableRow.h"

namespace {

class DocxTablesTest : public DocxLoadTest
{
protected:
    // The rows of the document in text order.
    static std::vector<const TTableRow *> Rows(const TDoc &doc)
    {
        // A row has no text of its own: it is found through the row-end code in a paragraph, whose
        // value is the row's handle. Walking the paragraphs in order therefore gives the rows from
        // top to bottom.
        std::vector<const TTableRow *> rows;
        for (int32_t i = 0; i < doc.MainCount(); ++i) {
            ParTextItem item;
            const TMemory &text = doc.ParagraphAt(i)->Text();
            // NextTextItem moves pos past the item it delivers, so the loop has no step of its
            // own.
            for (int32_t pos = 0; NextTextItem(text, pos, item);)
                if (item.IsCode && item.Code == icRowEnd)
                    rows.push_back(doc.TableRow(static_cast<ObjectHandle>(item.Value)));
        }
        return rows;
    }
};

// Empty properties leave the whole element out, so a test can tell a missing element from an empty
// one. Table and Row do the same.
std::string Cell(const std::string &content, const std::string &tcPr = "")
{
    return "<w:tc>" + (tcPr.empty() ? "" : "<w:tcPr>" + tcPr + "</w:tcPr>") + content + "</w:tc>";
}

// The default grid has columns of 2000 and 3000 twips, from which many expected edges below
// follow. Passing an empty grid leaves out the grid element.
std::string Table(const std::string &rows,
                  const std::string &grid = "<w:gridCol w:w=\"2000\"/><w:gridCol w:w=\"3000\"/>",
                  const std::string &tblPr = "")
{
    return "<w:tbl>" + (tblPr.empty() ? "" : "<w:tblPr>" + tblPr + "</w:tblPr>") +
           (grid.empty() ? "" : "<w:tblGrid>" + grid + "</w:tblGrid>") + rows + "</w:tbl>";
}

std::string Row(const std::string &cells, const std::string &trPr = "")
{
    return "<w:tr>" + (trPr.empty() ? "" : "<w:trPr>" + trPr + "</w:trPr>") + cells + "</w:tr>";
}

// Each cell's text is its index, so a cell that is lost or out of order shows up in the text.
std::string Cells(int n)
{
    std::string cells;
    for (int i = 0; i < n; ++i)
        cells += Cell(WPar(WText(std::to_string(i))));
    return cells;
}

// What a case expects of its single row. The relative width counts fiftieths of a percent, so 5000
// is the full width and 2500 half of it.
struct RowFacts
{
    int32_t cells;
    // Measured from the row's left edge, so skipped grid columns do not count: with one column
    // before it, the cell of the second column still ends at 3000.
    int32_t lastRight; // the right edge of the last cell
    int32_t relativeWidth;
    // An exact height is stored as a negative number, -400 for 400 twips, a minimum height as a
    // positive one, and 0 means none was given.
    int32_t height;
};

// Each body holds one table, and the test compares its text and its row. With an empty cell
// between two others, the empty one uses up the second column without adding its width, so the
// last cell lies beyond the grid and gets 180: 2000 + 180 = 2180. Without a grid every cell gets
// 180 and the row the full width, even where the file asks for 2500.
TEST_F(DocxTablesTest, RowsFromTheGridAndTheirProperties)
{
    const std::string a = Cell(WPar(WText("a")));
    const std::string b = Cell(WPar(WText("b")));
    const struct
    {
        const char *name;
        std::string body;
        // In this text "|" ends a cell, "#" a row and "¶" a paragraph inside a cell.
        std::string text;
        RowFacts row;
    } cases[] = {
        {"one cell spanning two columns",
         Table(Row(Cell(WPar(WText("a")), "<w:gridSpan w:val=\"2\"/>"))),
         "a|#",
         {1, 5000, 0, 0}},
        {"no grid: 180 a cell, full width", Table(Row(a + b), ""), "a|b|#", {2, 360, 5000, 0}},
        {"relative width",
         Table(Row(a), "", "<w:tblW w:w=\"2500\" w:type=\"pct\"/>"),
         "a|#",
         {1, 180, 5000, 0}},
        {"width in twips is no relative width",
         Table(Row(a), "<w:gridCol w:w=\"2000\"/>", "<w:tblW w:w=\"2500\" w:type=\"dxa\"/>"),
         "a|#",
         {1, 2000, 0, 0}},
        {"percent width with a grid",
         Table(Row(a), "<w:gridCol w:w=\"2000\"/>", "<w:tblW w:w=\"2500\" w:type=\"pct\"/>"),
         "a|#",
         {1, 2000, 2500, 0}},
        {"empty cell not counted", Table(Row(a + "<w:tc/>" + b)), "a|b|#", {2, 2180, 0, 0}},
        {"exact height",
         Table(Row(a, "<w:trHeight w:val=\"400\" w:hRule=\"exact\"/>")),
         "a|#",
         {1, 2000, 0, -400}},
        {"huge grid span counts the rest of the grid",
         Table(Row(Cell(WPar(WText("a")), "<w:gridSpan w:val=\"1000000000\"/>"))),
         "a|#",
         {1, 5000, 0, 0}},
        {"grid before", Table(Row(b, "<w:gridBefore w:val=\"1\"/>")), "b|#", {1, 3000, 0, 0}},
        {"page break in a cell becomes a line break",
         Table(Row(Cell(WPar(WText("a") + WRun("<w:br w:type=\"page\"/>"))))),
         "a<line>|#",
         {1, 2000, 0, 0}},
        {"nested table joins the outer cell",
         Table(Row(
             Cell(WPar(WText("a")) + Table(Row(Cell(WPar(WText("n"))) + b)) + WPar(WText("c"))))),
         "a¶n¶b¶c|#",
         {1, 2000, 0, 0}},
        {"70 cells keep 63 and all their text",
         Table(Row(Cells(70)), ""),
         [] {
             std::string text;
             // The row keeps 63 cells, and the last of them, index 62, takes in the text of cells
             // 62 to 69. Cells 62 to 68 therefore end as paragraphs and cell 69 ends the joined
             // cell. Its right edge still lies at 70 * 180 = 12600.
             for (int i = 0; i < 70; ++i)
                 text += std::to_string(i) + (i >= 62 && i < 69 ? "¶" : "|");
             return text + "#";
         }(),
         {63, 70 * 180, 5000, 0}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        bool ok = false;
        // The paragraph added after the table shows that what follows it is outside again.
        auto doc = OpenBody(c.body + WPar(WText("z")), &ok);
        ASSERT_TRUE(ok);
        EXPECT_EQ(MainText(*doc), c.text + "z¶");
        const std::vector<const TTableRow *> rows = Rows(*doc);
        // One row is expected even for the nested table, whose own row must disappear into the
        // outer cell.
        ASSERT_EQ(rows.size(), 1u);
        const TTableRow &row = *rows[0];
        EXPECT_EQ(row.CellCount, c.row.cells);
        EXPECT_EQ(row.Cells[row.CellCount - 1].RightEdge - row.LeftEdge, c.row.lastRight);
        EXPECT_EQ(row.RelativeWidth, c.row.relativeWidth);
        EXPECT_EQ(row.Height, c.row.height);
        // Every paragraph but the added last one has to be marked as in the table, including those
        // that came from a nested table or a surplus cell.
        for (int32_t i = 0; i + 1 < doc->MainCount(); ++i)
            EXPECT_EQ(doc->ParagraphAt(i)->Attrs().InTable, 1) << i;
        EXPECT_EQ(doc->ParagraphAt(doc->MainCount() - 1)->Attrs().InTable, 0);
    }
}

TEST_F(DocxTablesTest, VerticalMergesAndCellProperties)
{
    auto doc = OpenBody(Table(
        Row(Cell(WPar(WText("a")), "<w:vMerge w:val=\"restart\"/><w:vAlign w:val=\"center\"/>") +
            Cell(WPar(WText("b")), "<w:shd w:val=\"clear\" w:fill=\"FF0000\"/>")) +
        Row(Cell(WPar(""), "<w:vMerge/>") + Cell(WPar(WText("d"))))));
    const std::vector<const TTableRow *> rows = Rows(*doc);
    ASSERT_EQ(rows.size(), 2u);
    // The first cell of a vertical merge carries both flags. The cell below, whose vMerge has no
    // value and so continues the merge, carries Merged alone.
    EXPECT_EQ(rows[0]->Cells[0].MergeStart, 1);
    EXPECT_EQ(rows[0]->Cells[0].Merged, 1);
    EXPECT_EQ(rows[0]->Cells[0].VerticalAlignment, 1);
    // The file writes red as FF0000, red byte first; the stored colour has red in the lowest byte.
    EXPECT_EQ(rows[0]->Cells[1].Background, 0x0000FF);
    EXPECT_EQ(rows[1]->Cells[0].MergeStart, 0);
    EXPECT_EQ(rows[1]->Cells[0].Merged, 1);
}

TEST_F(DocxTablesTest, TableStylesGiveRowsTheirProperties)
{
    // Grid has nothing but its base, so the centring can only come through the chain. Loop and
    // Loop2 are based on each other, and Loop2 also names Loop as the style of its table
    // properties, so there are two ways to go round for ever.
    DocxTestPackage package;
    package.Styles =
        "<w:style w:type=\"table\" w:styleId=\"Base\"><w:tblPr><w:jc w:val=\"center\"/></w:tblPr>"
        "<w:trPr><w:trHeight w:val=\"900\"/></w:trPr></w:style>"
        "<w:style w:type=\"table\" w:styleId=\"Loop\"><w:basedOn w:val=\"Loop2\"/></w:style>"
        "<w:style w:type=\"table\" w:styleId=\"Loop2\"><w:basedOn w:val=\"Loop\"/>"
        "<w:tblPr><w:tblStyle w:val=\"Loop\"/></w:tblPr></w:style>"
        "<w:style w:type=\"table\" w:styleId=\"Grid\"><w:basedOn w:val=\"Base\"/></w:style>";
    const struct
    {
        const char *name;
        std::string style;
        std::string trPr;
        int32_t alignment;
        // Base sets a row height of 900, but the row must keep 0 unless it has a height of its
        // own.
        int32_t height;
    } cases[] = {
        {"height of the style's row properties not taken", "Grid", "", 1, 0},
        {"own height", "Grid", "<w:trHeight w:val=\"500\"/>", 1, 500},
        {"base chain back to itself", "Loop", "", 0, 0},
    };
    // The package is shared by the cases and only its body is replaced, so the styles are the same
    // each time.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        package.Body = Table(Row(Cell(WPar(WText("a"))), c.trPr), "<w:gridCol w:w=\"2000\"/>",
                             "<w:tblStyle w:val=\"" + c.style + "\"/>");
        bool ok = false;
        auto doc = Open(package, &ok);
        ASSERT_TRUE(ok);
        const std::vector<const TTableRow *> rows = Rows(*doc);
        ASSERT_EQ(rows.size(), 1u);
        EXPECT_EQ(rows[0]->Alignment, c.alignment);
        EXPECT_EQ(rows[0]->Height, c.height);
    }
}

// Text box content cannot hold a table here, so the cell's paragraph has to survive as an ordinary
// one. The alternate content has a fallback and no choice, so the VML shape is what gets read.
TEST_F(DocxTablesTest, TableInATextBoxGivesPlainParagraphs)
{
    const std::string textBox =
        "<mc:AlternateContent><mc:Fallback><w:pict><v:shape><v:textbox><w:txbxContent>" +
        Table(Row(Cell(WPar(WText("t"))))) +
        "</w:txbxContent></v:textbox></v:shape></w:pict></mc:Fallback></mc:AlternateContent>";
    auto doc = OpenBody(WPar(WText("a") + WRun(textBox)));
    // The box's paragraph follows directly on "a" and brings its own paragraph end; the second one
    // belongs to the outer paragraph. There is no cell or row end.
    EXPECT_EQ(MainText(*doc), "at¶¶");
    EXPECT_TRUE(Rows(*doc).empty());
    for (int32_t i = 0; i < doc->MainCount(); ++i)
        EXPECT_EQ(doc->ParagraphAt(i)->Attrs().InTable, 0);
}

} // namespace

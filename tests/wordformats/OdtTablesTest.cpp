// Tables of ODT packages as the table model holds them: rows, cells, their edges by the
// columns' widths, spans and covered cells, header rows, the cells' look, and tables in
// notes, headers, lists and other tables.
#include "OdtTestSupport.h"

#include "document/BorderLineType.h"
#include "document/PasteTargetFlags.h"
#include "document/TSection.h"
#include "document/tables/TTableRow.h"
#include "files/DocumentDump.h"
#include "files/LoadStateFlags.h"
#include "foundation/WindowsGlue.h"

namespace {

// Three columns of one inch.
constexpr const char *kInchColumns =
    "<style:style style:name=\"Inch\" style:family=\"table-column\">"
    "<style:table-column-properties style:column-width=\"1in\"/></style:style>";

std::string Cell(const std::string &text, const std::string &attributes = {})
{
    return "<table:table-cell" + attributes + "><text:p>" + text + "</text:p></table:table-cell>";
}

std::string Row(const std::string &cells, const std::string &attributes = {})
{
    return "<table:table-row" + attributes + ">" + cells + "</table:table-row>";
}

std::string Table(const std::string &rows, const std::string &attributes = {})
{
    return "<table:table" + attributes + ">" + rows + "</table:table>";
}

constexpr const char *kCovered = "<table:covered-table-cell/>";

class OdtTablesTest : public OdtReadTest
{
protected:
    std::unique_ptr<TDoc> LoadBody(const std::string &body, const std::string &automatic = {})
    {
        OdtParts parts;
        parts.body = body;
        parts.automatic = automatic;
        return Load(parts);
    }

    // Loaded into a document with the state flag set: sfCompleteLastPar as a window's
    // document, sfNoTables where no table may stand.
    std::unique_ptr<TDoc> LoadWithFlag(const OdtParts &parts, TStateFlag flag)
    {
        const std::string path = WritePackage(OdtPackage(parts));
        auto doc = NewDocumentWithoutWindow();
        doc->SetStateFlag(flag, true);
        TDocOpeningOptions options;
        options.Format = dfDetect;
        options.FileName = platform::Utf8ToWide(path);
        EXPECT_TRUE(LoadDocument(*doc, options, questions).Succeeded);
        return doc;
    }

    // The rows of the paragraphs [from, to), in order.
    static std::vector<const TTableRow *> Rows(const TDoc &doc, int32_t from, int32_t to)
    {
        std::vector<const TTableRow *> rows;
        for (int32_t i = from; i < to; ++i) {
            const TMemory &text = doc.ParagraphAt(i)->Text();
            ParTextItem item;
            for (int32_t pos = 0; NextTextItem(text, pos, item);)
                if (item.IsCode && item.Code == icRowEnd)
                    rows.push_back(doc.TableRow(static_cast<ObjectHandle>(item.Value)));
        }
        return rows;
    }

    static std::vector<const TTableRow *> MainRows(const TDoc &doc)
    {
        return Rows(doc, 0, doc.MainCount());
    }

    // A row as "H " for a header row, then each cell's right edge behind "^" for the
    // first cell of a vertical merge and "v" for one continuing it.
    static std::vector<std::string> Shapes(const std::vector<const TTableRow *> &rows)
    {
        std::vector<std::string> shapes;
        for (const TTableRow *row : rows) {
            std::string shape = row->HeaderRow ? "H " : "";
            for (int32_t k = 0; k < row->CellCount; ++k) {
                const TTableCell &cell = row->Cells[k];
                shape += std::string(k ? "," : "") + (cell.MergeStart ? "^" : "") +
                         (IsMergedAway(cell) ? "v" : "") + std::to_string(cell.RightEdge);
            }
            shapes.push_back(shape);
        }
        return shapes;
    }

    static int32_t SectionBreaks(const TDoc &doc, int32_t from, int32_t to)
    {
        int32_t breaks = 0;
        for (int32_t i = from; i < to; ++i) {
            const TMemory &text = doc.ParagraphAt(i)->Text();
            ParTextItem item;
            for (int32_t pos = 0; NextTextItem(text, pos, item);)
                breaks += item.IsCode && item.Code == icSectionBreak ? 1 : 0;
        }
        return breaks;
    }
};

// Rows and cells by the markup: text per row and cell, and each row's cell edges by the
// columns' widths, spans and covered cells.
TEST_F(OdtTablesTest, RowsCellsAndSpans)
{
    const std::string inchColumns =
        "<table:table-column table:style-name=\"Inch\" table:number-columns-repeated=\"3\"/>";
    const struct
    {
        const char *what;
        std::string body;
        std::string text;
        std::vector<std::string> shapes;
    } cases[] = {
        {"two rows of two cells",
         Table(inchColumns + Row(Cell("A") + Cell("B")) + Row(Cell("C") + Cell("D"))),
         "A\tB\nC\tD\n",
         {"1440,2880", "1440,2880"}},
        {"a cell spanning two rows, then one spanning two columns",
         Table(inchColumns +
               Row(Cell("a", " table:number-rows-spanned=\"2\"") + Cell("b") + Cell("c")) +
               Row(kCovered + Cell("d", " table:number-columns-spanned=\"2\"") + kCovered)),
         "a\tb\tc\n\td\n",
         {"^1440,2880,4320", "v1440,4320"}},
        {"a cell spanning two rows and two columns",
         Table(inchColumns +
               Row(Cell("a", " table:number-rows-spanned=\"2\" "
                             "table:number-columns-spanned=\"2\"") +
                   kCovered + Cell("b")) +
               Row(std::string(kCovered) + kCovered + Cell("c"))),
         "a\tb\n\tc\n",
         {"^2880,4320", "v2880,4320"}},
        {"a covered cell under no span keeps its column",
         Table(inchColumns + Row(Cell("a") + Cell("b")) + Row(kCovered + Cell("c"))),
         "a\tb\n\tc\n",
         {"1440,2880", "1440,2880"}},
        {"repeated cells and rows",
         Table(inchColumns + Row(Cell("r", " table:number-columns-repeated=\"3\""),
                                 " table:number-rows-repeated=\"2\"")),
         "r\tr\tr\nr\tr\tr\n",
         {"1440,2880,4320", "1440,2880,4320"}},
        {"header rows",
         Table(inchColumns + "<table:table-header-rows>" + Row(Cell("h")) +
               "</table:table-header-rows>" + Row(Cell("b"))),
         "h\nb\n",
         {"H 1440", "1440"}},
        {"relative column widths share the table's width",
         Table("<table:table-column table:style-name=\"One\"/>"
               "<table:table-column table:style-name=\"Two\"/>" +
                   Row(Cell("a") + Cell("b")),
               " table:style-name=\"Six\""),
         "a\tb\n",
         {"2880,8640"}},
        {"a table inside a cell is read as the cell's paragraphs",
         Table(inchColumns + Row(Cell("a") + "<table:table-cell>" +
                                 Table(Row(Cell("x") + Cell("y"))) + "</table:table-cell>")),
         "a\tx y\n",
         {"1440,2880"}},
    };
    const std::string automatic =
        std::string(kInchColumns) +
        "<style:style style:name=\"Six\" style:family=\"table\">"
        "<style:table-properties style:width=\"6in\"/></style:style>"
        "<style:style style:name=\"One\" style:family=\"table-column\">"
        "<style:table-column-properties style:rel-column-width=\"1000*\"/></style:style>"
        "<style:style style:name=\"Two\" style:family=\"table-column\">"
        "<style:table-column-properties style:rel-column-width=\"2000*\"/></style:style>";
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        auto doc = LoadBody(c.body, automatic);
        ASSERT_TRUE(doc);
        EXPECT_EQ(DumpDocumentText(*doc), c.text);
        EXPECT_EQ(Shapes(MainRows(*doc)), c.shapes);
    }
}

// The paragraphs of the cells and the rows' ends are in the table; the paragraph after it
// is not, and keeps its own text.
TEST_F(OdtTablesTest, ParagraphAfterTableIsOutsideIt)
{
    auto doc = LoadBody("<text:p>before</text:p>" +
                        Table(Row(Cell("a") + Cell("b")) + Row(Cell("c") + Cell("d"))) +
                        "<text:p>after</text:p>");
    ASSERT_TRUE(doc);
    ASSERT_EQ(doc->MainCount(), 8);
    std::vector<int> inTable;
    for (int32_t i = 0; i < doc->MainCount(); ++i)
        inTable.push_back(doc->ParagraphAt(i)->Attrs().InTable);
    EXPECT_EQ(inTable, (std::vector<int>{0, 1, 1, 1, 1, 1, 1, 0}));
    EXPECT_EQ(DumpDocumentText(*doc), "before\na\tb\nc\td\nafter\n");
}

// The paragraphs made for cells without any, covered or empty, are body text like the
// others: none shows as a heading.
TEST_F(OdtTablesTest, ParagraphsOfEmptyCellsAreBodyText)
{
    auto doc =
        LoadBody(Table(Row(Cell("a", " table:number-rows-spanned=\"2\"") + "<table:table-cell/>") +
                       Row(kCovered + Cell("b"))));
    ASSERT_TRUE(doc);
    ASSERT_EQ(DumpDocumentText(*doc), "a\t\n\tb\n");
    for (int32_t i = 0; i < doc->MainCount(); ++i)
        EXPECT_EQ(doc->ParagraphAt(i)->Attrs().OutlineLevel, kBodyTextOutlineLevel) << i;
}

// The cell's style gives its borders, background, paddings and vertical alignment, the
// row's its height, the table's its alignment; the cell's paragraphs keep their formats.
TEST_F(OdtTablesTest, LookOfCellsRowsAndTable)
{
    const std::string automatic =
        "<style:style style:name=\"Centred\" style:family=\"table\">"
        "<style:table-properties style:width=\"2in\" table:align=\"center\"/></style:style>"
        "<style:style style:name=\"Tall\" style:family=\"table-row\">"
        "<style:table-row-properties style:min-row-height=\"0.5in\" fo:keep-together=\"always\"/>"
        "</style:style>"
        "<style:style style:name=\"Boxed\" style:family=\"table-cell\">"
        "<style:table-cell-properties fo:border=\"1pt solid #ff0000\" fo:border-left=\"none\" "
        "fo:background-color=\"#00ff00\" fo:padding=\"0.1in\" fo:padding-top=\"0in\" "
        "style:vertical-align=\"bottom\"/></style:style>"
        "<style:style style:name=\"Bold\" style:family=\"text\">"
        "<style:text-properties fo:font-weight=\"bold\"/></style:style>";
    auto doc =
        LoadBody(Table(Row("<table:table-cell table:style-name=\"Boxed\"><text:p>plain <text:span "
                           "text:style-name=\"Bold\">bold</text:span></text:p></table:table-cell>" +
                               Cell("b"),
                           " table:style-name=\"Tall\""),
                       " table:style-name=\"Centred\""),
                 automatic);
    ASSERT_TRUE(doc);
    const auto rows = MainRows(*doc);
    ASSERT_EQ(rows.size(), 1u);
    const TTableRow &row = *rows[0];
    EXPECT_EQ(row.Alignment, 1);
    EXPECT_EQ(row.Height, 720);
    EXPECT_EQ(row.MayNotSplit, 1);
    EXPECT_EQ(Shapes(rows), std::vector<std::string>{"1440,2880"});
    const TTableCell &cell = row.Cells[0];
    EXPECT_EQ(cell.Background, static_cast<int32_t>(MakeRGB(0, 0xFF, 0)));
    EXPECT_EQ(cell.VerticalAlignment, 2);
    EXPECT_EQ(cell.Margins[csLeft], 144);
    EXPECT_EQ(cell.Margins[csTop], 0);
    EXPECT_EQ(cell.Borders[csLeft].Type, BorderTypeNumber(TBorderLineType::None));
    for (const TCellSide side : {csTop, csRight, csBottom}) {
        SCOPED_TRACE(side);
        EXPECT_EQ(cell.Borders[side].Type, BorderTypeNumber(TBorderLineType::Single));
        EXPECT_EQ(cell.Borders[side].Width, 20);
        EXPECT_EQ(cell.Borders[side].Color, static_cast<int32_t>(MakeRGB(0xFF, 0, 0)));
    }
    EXPECT_EQ(row.Cells[1].Background, kNoCellBackground);
    TPar &par = *doc->ParagraphAt(0);
    EXPECT_EQ(FormatAt(par, 1)[caBold], 0);
    EXPECT_EQ(FormatAt(par, 7)[caBold], 1);
}

// A row holds 63 cells; the cells past them are read into the last one.
TEST_F(OdtTablesTest, CellsPastTheLastOneJoinIt)
{
    std::string cells;
    std::string text;
    for (int i = 0; i < 70; ++i) {
        cells += Cell(std::to_string(i));
        text += std::to_string(i) + (i < 62 ? "\t" : i < 69 ? " " : "\n");
    }
    auto doc = LoadBody(Table(Row(cells)));
    ASSERT_TRUE(doc);
    const auto rows = MainRows(*doc);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0]->CellCount, kMaxTableCells);
    EXPECT_EQ(DumpDocumentText(*doc), text);
}

// A table is built in a note and a header too; where it ends the story, a paragraph
// after it completes the story.
TEST_F(OdtTablesTest, TableEndingANoteOrHeader)
{
    const std::string table = Table(Row(Cell("a") + Cell("b")));
    const struct
    {
        const char *what;
        TStoryPart story;
        std::string body;
        std::string masterStyles;
    } cases[] = {
        {"footnote", spFootnotes,
         "<text:p>t<text:note text:note-class=\"footnote\"><text:note-citation>1"
         "</text:note-citation><text:note-body>" +
             table + "</text:note-body></text:note></text:p>",
         ""},
        {"header", spHeadersFooters, "<text:p>t</text:p>",
         "<office:master-styles><style:master-page style:name=\"Standard\"><style:header>" + table +
             "</style:header></style:master-page></office:master-styles>"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        OdtParts parts;
        parts.body = c.body;
        parts.stylesRest = c.masterStyles;
        auto doc = LoadWithFlag(parts, sfCompleteLastPar);
        const int32_t first = doc->StoryFirstPar(c.story);
        const int32_t last = doc->StoryLastPar(c.story);
        ASSERT_LE(first, last);
        EXPECT_EQ(Shapes(Rows(*doc, first, last + 1)).size(), 1u);
        EXPECT_EQ(doc->ParagraphAt(first)->Attrs().InTable, 1);
        EXPECT_EQ(doc->ParagraphAt(last)->Attrs().InTable, 0);
        EXPECT_EQ(Rows(*doc, 0, doc->MainCount()).size(), 0u);
    }
}

// The paragraphs of a table in a list item are not list items.
TEST_F(OdtTablesTest, CellsOfTableInListAreNoListItems)
{
    auto doc = LoadBody("<text:list><text:list-item>" + Table(Row(Cell("a") + Cell("b"))) +
                        "</text:list-item><text:list-item><text:p>item</text:p></text:list-item>"
                        "</text:list>");
    ASSERT_TRUE(doc);
    EXPECT_EQ(doc->ParagraphAt(0)->Attrs().List, 0);
    EXPECT_EQ(doc->ParagraphAt(1)->Attrs().List, 0);
    EXPECT_NE(doc->ParagraphAt(3)->Attrs().List, 0);
}

// A table whose style names a master page or breaks the page starts a section before its
// first row; no section breaks inside it.
TEST_F(OdtTablesTest, TableStyleStartsAPage)
{
    const struct
    {
        const char *what;
        const char *style;
    } cases[] = {
        {"master page", "<style:style style:name=\"T\" style:family=\"table\" "
                        "style:master-page-name=\"Standard\"/>"},
        {"page break", "<style:style style:name=\"T\" style:family=\"table\">"
                       "<style:table-properties fo:break-before=\"page\"/></style:style>"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        auto doc = LoadBody("<text:p>before</text:p>" +
                                Table(Row(Cell("a") + Cell("b")) + Row(Cell("c") + Cell("d")),
                                      " table:style-name=\"T\""),
                            c.style);
        ASSERT_TRUE(doc);
        EXPECT_EQ(doc->Sections().size(), 2u);
        EXPECT_EQ(SectionBreaks(*doc, 0, 1), 1);
        EXPECT_EQ(SectionBreaks(*doc, 1, doc->MainCount()), 0);
        EXPECT_EQ(MainRows(*doc).size(), 2u);
    }
}

// Where no table may stand, a table comes in as plain paragraphs, one per cell.
TEST_F(OdtTablesTest, TableReadAsParagraphsWhereNoneMayStand)
{
    OdtParts parts;
    parts.body = Table(Row(Cell("A") + Cell("B"))) + "<text:p>after</text:p>";
    auto doc = LoadWithFlag(parts, sfNoTables);
    EXPECT_TRUE(MainRows(*doc).empty());
    EXPECT_EQ(DumpDocumentText(*doc), "A\nB\nafter\n");
    for (int32_t i = 0; i < doc->MainCount(); ++i)
        EXPECT_EQ(doc->ParagraphAt(i)->Attrs().InTable, 0) << i;
}

// A document that starts with a table takes the first page's master page there, with its
// header.
TEST_F(OdtTablesTest, TableFirstInTheDocumentTakesTheFirstPage)
{
    OdtParts parts;
    parts.body = Table(Row(Cell("a") + Cell("b")));
    parts.stylesRest = "<office:master-styles><style:master-page style:name=\"Standard\">"
                       "<style:header><text:p>head</text:p></style:header></style:master-page>"
                       "</office:master-styles>";
    auto doc = Load(parts);
    ASSERT_TRUE(doc);
    ASSERT_EQ(doc->Sections().size(), 1u);
    EXPECT_NE(doc->Sections()[0]->HeaderFooter[hfOddHeader], kNoHandle);
    EXPECT_EQ(MainRows(*doc).size(), 1u);
}

// A package written by another word processor: a header row with a cell spanning two
// columns, a cell spanning two rows, widths and shading from the styles.
TEST_F(OdtTablesTest, FixtureWithSpansAndHeaderRow)
{
    auto doc = LoadPackageFile(QM_TEST_DATA_DIR "/odt/table-spans.odt");
    ASSERT_TRUE(doc);
    EXPECT_EQ(DumpDocumentText(*doc), "Prices of the season:\n"
                                      "Fruit\tPrice per kilo\n"
                                      "Apples from the north orchard\tRed\t2.10\n"
                                      "\tGreen\t1.90\n"
                                      "Pears\tAny\t2.50\n"
                                      "Prices may change.\n");
    const auto rows = MainRows(*doc);
    EXPECT_EQ(Shapes(rows), (std::vector<std::string>{"H 4320,8640", "^4320,6480,8640",
                                                      "v4320,6480,8640", "4320,6480,8640"}));
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[0]->Cells[0].Background, static_cast<int32_t>(MakeRGB(0xC0, 0xC0, 0xC0)));
    EXPECT_EQ(rows[1]->Cells[0].VerticalAlignment, 1);
    EXPECT_EQ(rows[1]->Cells[1].Borders[csTop].Type, BorderTypeNumber(TBorderLineType::Single));
    TPar &apples = *doc->ParagraphAt(5);
    ASSERT_EQ(Text(apples).substr(0, 9), u"from the ");
    EXPECT_EQ(FormatAt(apples, 10)[caBold], 1);
}

} // namespace

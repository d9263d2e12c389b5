// RTF tables read: rows and cells with their limits, merges, paddings, cell and row ends
// that disagree with the row definition, tables where none may stand, and hostile tables.
#include "FontRegistryEnvironment.h"
#include "LoadTestSupport.h"

#include "document/TInlineCode.h"
#include "document/TPar.h"
#include "document/tables/TableQueries.h"
#include "files/LoadStateFlags.h"
#include "files/rtf/RtfReader.h"

#include <functional>

namespace {

std::string Repeat(const std::string &piece, int times)
{
    std::string text;
    text.reserve(piece.size() * static_cast<size_t>(times));
    for (int i = 0; i < times; ++i)
        text += piece;
    return text;
}

class RtfTableReaderTest : public LoadTest
{
protected:
    RtfTableReaderTest() { FontRegistryEnvironment::Ensure(); }

    std::unique_ptr<TDoc> Load(const std::string &body, bool noTables = false)
    {
        auto doc = NewDocumentWithoutWindow();
        doc->SetStateFlag(sfNoTables, noTables);
        const std::string rtf = "{\\rtf1\\ansi " + body + "}";
        TDocOpeningOptions options;
        options.Init(reinterpret_cast<const uint8_t *>(rtf.data()),
                     static_cast<int32_t>(rtf.size()));
        lastLoad = LoadDocument(*doc, options);
        EXPECT_TRUE(lastLoad.Succeeded) << body.substr(0, 200);
        return doc;
    }

    // The main paragraphs, text with "|" for a cell end, "#" for a row end and "/" for a
    // paragraph mark; attribute codes left out.
    static std::vector<std::string> Pars(const TDoc &doc)
    {
        std::vector<std::string> pars;
        for (int32_t i = 0; i < doc.MainCount(); ++i) {
            const TMemory &text = doc.ParagraphAt(i)->Text();
            std::string out;
            ParTextItem item;
            for (int32_t pos = 0; NextTextItem(text, pos, item);) {
                if (!item.IsCode)
                    for (int32_t at = item.Pos; at + 1 < item.Pos + item.Bytes; at += 2)
                        out += static_cast<char>(UnitAt(text.Data(), at));
                else if (item.Code == icCellEnd)
                    out += "|";
                else if (item.Code == icRowEnd)
                    out += "#";
                else if (item.Code == icSpecialChar && (item.Value & 0xFF) == scParMark)
                    out += "/";
            }
            pars.push_back(out);
        }
        return pars;
    }

    static std::vector<const TTableRow *> Rows(const TDoc &doc)
    {
        std::vector<const TTableRow *> rows;
        for (int32_t i = 0; i < doc.MainCount(); ++i)
            if (IsRowEndPar(doc, i))
                rows.push_back(GetTableRow(doc, i));
        return rows;
    }

    static std::vector<int32_t> Edges(const TTableRow &row)
    {
        std::vector<int32_t> edges;
        for (int32_t c = 0; c < row.CellCount; ++c)
            edges.push_back(row.Cells[c].RightEdge);
        return edges;
    }

    static int32_t CountCellEnds(const TDoc &doc)
    {
        int32_t n = 0;
        for (int32_t i = 0; i < doc.MainCount(); ++i)
            n += doc.ParagraphAt(i)->LastChar() == kCellEndChar ? 1 : 0;
        return n;
    }
};

// Cell and row ends against the row definition: a cell ended beyond the definition is
// added 720 twips on, a cell defined but not ended is an empty cell, text after the last
// cell end is dropped, and cells beyond 63 are refused.
TEST_F(RtfTableReaderTest, CellEndsAndRowDefinitionsAgree)
{
    struct Case
    {
        std::string body;
        std::vector<std::string> pars;
        std::vector<int32_t> edges;
    };
    const std::string sixtyFourCells = Repeat("x\\cell ", 64);
    std::vector<std::string> sixtyFourPars(63, "x|");
    sixtyFourPars.push_back("x/");
    sixtyFourPars.push_back("#");
    std::vector<int32_t> sixtyThreeEdges;
    for (int32_t c = 1; c <= kMaxTableCells; ++c)
        sixtyThreeEdges.push_back(c * 100);
    std::string sixtyFourCellx;
    for (int32_t c = 1; c <= kMaxTableCells + 1; ++c)
        sixtyFourCellx += "\\cellx" + std::to_string(c * 100);
    const Case cases[] = {
        {"\\trowd\\cellx2000\\cellx4000 A\\cell B\\cell\\row", {"A|", "B|", "#"}, {2000, 4000}},
        {"\\trowd\\cellx2000\\cellx4000 A\\cell B\\cell C\\cell\\row",
         {"A|", "B|", "C|", "#"},
         {2000, 4000, 4720}},
        {"\\trowd\\cellx2000\\cellx4000 A\\cell B\\cell lost\\row",
         {"A|", "B|", "#"},
         {2000, 4000}},
        // Fewer cell ends than cells: the missing cells are empty, the loose text dropped.
        {"\\trowd\\cellx2000\\cellx4000\\cellx6000 A\\cell B\\row",
         {"A|", "|", "|", "#"},
         {2000, 4000, 6000}},
        {"\\trowd\\trleft500 A\\cell\\row", {"A|", "#"}, {1220}},
        {"\\trowd\\cellx31000\\cellx40000 A\\cell B\\cell C\\cell\\row",
         {"A|", "B|", "C|", "#"},
         {31000, 31680, 31680}},
        {"\\trowd" + sixtyFourCellx + " " + Repeat("x\\cell ", 63) + "\\row",
         std::vector<std::string>(63, "x|"), sixtyThreeEdges},
        {"\\trowd" + sixtyFourCellx + " " + sixtyFourCells + "\\row", sixtyFourPars,
         sixtyThreeEdges},
    };
    for (const Case &c : cases) {
        auto doc = Load(c.body);
        std::vector<std::string> expected = c.pars;
        if (expected.back() != "#")
            expected.push_back("#");
        std::vector<std::string> pars = Pars(*doc);
        pars.resize(std::min(pars.size(), expected.size()));
        EXPECT_EQ(pars, expected) << c.body.substr(0, 80);
        auto rows = Rows(*doc);
        ASSERT_EQ(rows.size(), 1u) << c.body.substr(0, 80);
        EXPECT_EQ(Edges(*rows[0]), c.edges) << c.body.substr(0, 80);
        EXPECT_EQ(rows[0]->CellCount, CountCellEnds(*doc)) << c.body.substr(0, 80);
    }
}

// Row and cell words with their limits, the padding pairing writers use, merges and
// the order \trftswidth must come in.
TEST_F(RtfTableReaderTest, RowAndCellWordsWithTheirLimits)
{
    struct Case
    {
        std::string words; // between \trowd and the first \cellx
        std::function<int32_t(const TTableRow &)> field;
        int32_t expected;
    };
    const Case cases[] = {
        {"\\trleft-40000", [](const TTableRow &r) { return r.LeftEdge; }, -31680},
        {"\\trleft40000", [](const TTableRow &r) { return r.LeftEdge; }, 31680},
        {"\\trrh-400", [](const TTableRow &r) { return r.Height; }, -400},
        {"\\trrh99999", [](const TTableRow &r) { return r.Height; }, 31680},
        {"\\trqc", [](const TTableRow &r) { return r.Alignment; }, 1},
        {"\\trqr", [](const TTableRow &r) { return r.Alignment; }, 2},
        {"\\trwwidth5000\\trftswidth2", [](const TTableRow &r) { return r.RelativeWidth; }, 0},
        {"\\trftsWidth2\\trwWidth5000", [](const TTableRow &r) { return r.RelativeWidth; }, 5000},
        {"\\trftswidth3\\trwwidth5000", [](const TTableRow &r) { return r.RelativeWidth; }, 0},
        {"\\trgaph108", [](const TTableRow &r) { return r.CellMargins[csRight]; }, 108},
        {"\\trgaph-5", [](const TTableRow &r) { return r.CellMargins[csLeft]; }, 0},
        {"\\trpaddt60", [](const TTableRow &r) { return r.CellMargins[csTop]; }, 60},
        {"\\trhdr", [](const TTableRow &r) { return int32_t{r.HeaderRow}; }, 1},
        {"\\trkeep", [](const TTableRow &r) { return int32_t{r.MayNotSplit}; }, 1},
        {"\\trcbpat1", [](const TTableRow &r) { return r.Background; }, 0x0000FF},
        {"\\trshdng20000", [](const TTableRow &r) { return r.ShadingPercent; }, kUnsetTableValue},
        {"\\trcfpat1\\trshdng10000", [](const TTableRow &r) { return r.Background; }, 0x0000FF},
        {"\\clpadl100\\clpadt50", [](const TTableRow &r) { return r.Cells[0].Margins[csTop]; },
         100},
        {"\\clpadl100\\clpadt50", [](const TTableRow &r) { return r.Cells[0].Margins[csLeft]; },
         50},
        {"\\clpadl-5", [](const TTableRow &r) { return r.Cells[0].Margins[csTop]; }, 0},
        {"\\clpadr40000", [](const TTableRow &r) { return r.Cells[0].Margins[csRight]; }, 31680},
        {"\\clvertalb", [](const TTableRow &r) { return r.Cells[0].VerticalAlignment; }, 2},
        {"\\clrltvwdth", [](const TTableRow &r) { return int32_t{r.Cells[0].RelativeWidth}; }, 1},
        {"\\clcbpat1", [](const TTableRow &r) { return r.Cells[0].Background; }, 0x0000FF},
        {"\\clshdng500", [](const TTableRow &r) { return r.Cells[0].ShadingPercent; }, 500},
        {"\\clshdng-1", [](const TTableRow &r) { return r.Cells[0].ShadingPercent; },
         kUnsetTableValue},
        {"\\clvmgf",
         [](const TTableRow &r) { return r.Cells[0].MergeStart * 10 + r.Cells[0].Merged; }, 11},
        {"\\clvmrg",
         [](const TTableRow &r) { return r.Cells[0].MergeStart * 10 + r.Cells[0].Merged; }, 1},
        // Border lines go to the cell named last and end at \cellx.
        {"\\clbrdrb\\brdrs\\brdrw30",
         [](const TTableRow &r) { return r.Cells[0].Borders[csBottom].Width; }, 30},
        {"\\clbrdrb\\brdrdb\\brdrw30",
         [](const TTableRow &r) { return r.Cells[0].Borders[csBottom].Type; }, kSingleBorderLine},
        {"\\clbrdrt\\brdrs\\brdrw300",
         [](const TTableRow &r) { return r.Cells[0].Borders[csTop].Width; }, 120},
        {"\\clbrdrl\\brdrs\\brdrw3",
         [](const TTableRow &r) { return r.Cells[0].Borders[csLeft].Width; }, 10},
    };
    for (const Case &c : cases) {
        auto doc = Load("{\\colortbl;\\red255\\green0\\blue0;}\\trowd" + c.words +
                        "\\cellx2000\\intbl A\\cell\\row");
        auto rows = Rows(*doc);
        ASSERT_EQ(rows.size(), 1u) << c.words;
        EXPECT_EQ(c.field(*rows[0]), c.expected) << c.words;
    }
}

// Row lines give the defaults of the cells' unset lines: outer lines at the table's
// edges, inside lines between cells and rows.
TEST_F(RtfTableReaderTest, RowLinesAreTheCellsDefaults)
{
    auto doc = Load("\\trowd\\trbrdrl\\brdrs\\brdrw10\\trbrdrt\\brdrs\\brdrw20"
                    "\\trbrdrr\\brdrs\\brdrw30\\trbrdrb\\brdrs\\brdrw40\\trbrdrh\\brdrs\\brdrw50"
                    "\\trbrdrv\\brdrs\\brdrw60\\cellx1000\\cellx2000\\intbl A\\cell B\\cell\\row "
                    "A\\cell B\\cell\\row\\pard");
    auto rows = Rows(*doc);
    ASSERT_EQ(rows.size(), 2u);
    auto widths = [](const TTableCell &cell) {
        return std::vector<int32_t>{cell.Borders[csLeft].Width, cell.Borders[csTop].Width,
                                    cell.Borders[csRight].Width, cell.Borders[csBottom].Width};
    };
    EXPECT_EQ(widths(rows[0]->Cells[0]), (std::vector<int32_t>{10, 20, 60, 50}));
    EXPECT_EQ(widths(rows[0]->Cells[1]), (std::vector<int32_t>{60, 20, 30, 50}));
    EXPECT_EQ(widths(rows[1]->Cells[0]), (std::vector<int32_t>{10, 50, 60, 40}));
}

// A row after a header row that continues a vertical merge is a header row too; a row
// after an ordinary row never is. A merge's first cell takes its last cell's bottom line
// and the cells it covers take its borders.
TEST_F(RtfTableReaderTest, HeaderRowsAndMergeBorders)
{
    auto doc = Load("\\trowd\\trhdr\\clvmgf\\clbrdrl\\brdrs\\brdrw15\\cellx1000\\cellx2000"
                    "\\intbl A\\cell B\\cell\\row"
                    "\\trowd\\clvmrg\\clbrdrb\\brdrs\\brdrw45\\cellx1000\\cellx2000"
                    "\\intbl\\cell C\\cell\\row"
                    "\\trowd\\trhdr\\cellx1000\\cellx2000\\intbl D\\cell E\\cell\\row\\pard");
    auto rows = Rows(*doc);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0]->HeaderRow, 1);
    EXPECT_EQ(rows[1]->HeaderRow, 1);
    EXPECT_EQ(rows[2]->HeaderRow, 1); // after a header row, kept
    EXPECT_EQ(rows[0]->Cells[0].Borders[csBottom].Width, 45);
    EXPECT_EQ(rows[1]->Cells[0].Borders[csLeft].Width, 15);
    EXPECT_EQ(rows[1]->Cells[0].Borders[csBottom].Width, 45);

    auto plain = Load("\\trowd\\cellx1000\\intbl A\\cell\\row"
                      "\\trowd\\trhdr\\cellx1000\\intbl B\\cell\\row\\pard");
    auto plainRows = Rows(*plain);
    ASSERT_EQ(plainRows.size(), 2u);
    EXPECT_EQ(plainRows[1]->HeaderRow, 0);
}

// Where no table may stand, a table comes in as plain paragraphs, one per cell.
TEST_F(RtfTableReaderTest, TableReadAsParagraphsWhereNoneMayStand)
{
    auto doc =
        Load("\\trowd\\cellx2000\\cellx4000\\intbl A\\cell B\\cell\\row\\pard after\\par", true);
    EXPECT_TRUE(Rows(*doc).empty());
    const std::vector<std::string> pars = Pars(*doc);
    ASSERT_GE(pars.size(), 3u);
    EXPECT_EQ(pars[0], "A/");
    EXPECT_EQ(pars[1], "B/");
    for (int32_t i = 0; i < doc->MainCount(); ++i)
        EXPECT_FALSE(IsParInTable(*doc, i)) << i;
}

// A row that follows without \trowd repeats the definition before it.
TEST_F(RtfTableReaderTest, RowWithoutDefinitionRepeatsThePrevious)
{
    auto doc = Load("\\trowd\\trqc\\cellx1500\\cellx3000\\intbl A\\cell B\\cell\\row"
                    "\\intbl C\\cell D\\cell\\row\\pard");
    auto rows = Rows(*doc);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_NE(rows[0], rows[1]);
    EXPECT_EQ(Edges(*rows[1]), (std::vector<int32_t>{1500, 3000}));
    EXPECT_EQ(rows[1]->Alignment, 1);
}

// Tables made to harm load with a clear result, in bounded time and memory.
TEST_F(RtfTableReaderTest, HostileTablesLoad)
{
    {
        auto doc = Load("\\trowd" + Repeat("\\cellx100", 10000) + "\\intbl A\\cell\\row\\pard");
        auto rows = Rows(*doc);
        ASSERT_EQ(rows.size(), 1u);
        EXPECT_EQ(rows[0]->CellCount, kMaxTableCells);
        EXPECT_EQ(CountCellEnds(*doc), kMaxTableCells);
    }
    {
        // \row with neither a definition nor a cell: no row of no cells.
        auto doc = Load("before\\row after\\par");
        EXPECT_TRUE(Rows(*doc).empty());
        EXPECT_EQ(Pars(*doc)[0], "before/");
    }
    {
        auto doc = Load("\\trowd\\cellx1000\\intbl A\\cell");
        EXPECT_TRUE(Rows(*doc).empty());
    }
    {
        // Nested tables 1,000 deep come in as the text of the outer cell.
        std::string nested = "\\trowd\\cellx5000\\pard\\intbl outer ";
        for (int level = 2; level <= 1000; ++level)
            nested += "\\itap" + std::to_string(level) + " L" + std::to_string(level) +
                      "\\nestcell" + "{\\*\\nesttableprops\\trowd\\cellx2000\\nestrow}";
        nested += "\\itap1 end\\cell\\row\\pard";
        auto doc = Load(nested);
        auto rows = Rows(*doc);
        ASSERT_EQ(rows.size(), 1u);
        EXPECT_EQ(rows[0]->CellCount, 1);
    }
    {
        // 100,000 one-cell rows: the rows beyond the limit come in as paragraphs.
        auto doc = Load("\\trowd\\cellx1000" + Repeat("\\intbl x\\cell\\row", 100000) + "\\pard");
        EXPECT_EQ(static_cast<int32_t>(Rows(*doc).size()), kMaxRtfTableRows);
        EXPECT_GT(doc->MainCount(), 2 * kMaxRtfTableRows + (100000 - kMaxRtfTableRows) - 2);
    }
}

// A cell end at the end of a complete document leaves no table behind.
TEST_F(RtfTableReaderTest, UnclosedRowBecomesParagraphsInCompleteDocuments)
{
    auto doc = NewDocumentWithoutWindow();
    doc->SetStateFlag(sfCompleteLastPar, true);
    const std::string rtf = "{\\rtf1 \\trowd\\cellx1000\\intbl A\\cell B\\cell}";
    TDocOpeningOptions options;
    options.Init(reinterpret_cast<const uint8_t *>(rtf.data()), static_cast<int32_t>(rtf.size()));
    ASSERT_TRUE(LoadDocument(*doc, options));
    for (int32_t i = 0; i < doc->MainCount(); ++i)
        EXPECT_FALSE(IsParInTable(*doc, i)) << i;
}

} // namespace

#include "PageLayoutFixture.h"

#include "document/TInlineCode.h"
#include "document/tables/TTableRow.h"
#include "foundation/pictures/TServiceBitmap.h"
#include "layout/HitTests.h"
#include "layout/PageLayoutState.h"
#include "layout/PagePainter.h"
#include "layout/Pagination.h"
#include "layout/PaintPalette.h"
#include "layout/lines/TLine.h"
#include "layout/tables/TTableBox.h"
#include "layout/tables/TableColumns.h"

#include <QImage>

#include <array>
#include <cstdlib>
#include <functional>

namespace {

constexpr uint32_t kShading = 0x00C0FF; // 0x00BBGGRR: orange

// Black text on white paper.
class PlainPaint : public PaintPalette
{
public:
    uint32_t PaletteColor(TColorSchemeSlot slot) const override
    {
        return slot == csAutoText ? 0 : 0xFFFFFF;
    }
    uint32_t AdjustToBackground(uint32_t color) const override { return color; }
};

class TableLayoutTest : public PageLayoutTest
{
protected:
    void SetUp() override
    {
        PageLayoutTest::SetUp();
        MakeDocument();
    }

    TPar &NewMainPar()
    {
        TPar *par = doc->ParagraphAt(0);
        if (par->Length() > 0 || doc->MainCount() > 1)
            par = &doc->AppendParagraph(spMain, NewPar(*doc));
        par->Attrs() = DefaultParAttrs();
        return *par;
    }

    // A row of cells ending at the right edges, cell k holding lines[k] lines (one when
    // not given); borders of no line, cell margins taken from the row.
    TTableRow &AddRow(const std::vector<int32_t> &edges, const std::vector<int32_t> &lines = {})
    {
        auto record = std::make_unique<TTableRow>();
        *record = TTableRow{};
        record->CellCount = int32_t(edges.size());
        for (size_t k = 0; k < edges.size(); ++k) {
            TTableCell &cell = record->Cells[k];
            cell.RightEdge = edges[k];
            cell.Background = kNoCellBackground;
            for (int32_t &margin : cell.Margins)
                margin = kUnsetTableValue; // the row's defaults
            for (TBorderLine &line : cell.Borders)
                line.Type = kNoBorderLine;
        }
        const ObjectHandle handle = doc->AddTableRow(std::move(record));
        for (size_t k = 0; k < edges.size(); ++k) {
            TPar &par = NewMainPar();
            par.Attrs().InTable = 1;
            const int32_t count = k < lines.size() ? lines[k] : 1;
            std::u16string text = u"cell";
            for (int32_t i = 1; i < count; ++i)
                text += std::u16string(1, char16_t(scLineBreak)) + u"cell";
            AppendText(par, text);
            par.AppendCode(icCellEnd, 0);
        }
        TPar &end = NewMainPar();
        end.Attrs().InTable = 1;
        end.AppendCode(icRowEnd, uint32_t(handle));
        return *doc->TableRow(handle);
    }

    static void SetBorders(TTableRow &row, int32_t width)
    {
        for (int32_t k = 0; k < row.CellCount; ++k)
            for (TBorderLine &line : row.Cells[k].Borders)
                line = {width, kSingleBorderLine, int32_t(0xFF000000), 0, {}};
    }

    // The table parts of page i in tree order.
    std::vector<TTableBox *> Parts(int32_t i)
    {
        std::vector<TTableBox *> parts;
        std::function<void(TBox &)> walk = [&](TBox &box) {
            for (TBox *child : box.Children) {
                if (child->Kind == bkTable)
                    parts.push_back(static_cast<TTableBox *>(child));
                else
                    walk(*child);
            }
        };
        if (TPage *page = PageAt(*doc, i))
            walk(*page);
        return parts;
    }

    // The plain cell boxes of a part (no row ends, no merged-cell continuations).
    static std::vector<TCellBox *> Cells(const TTableBox &part, uint32_t flag = 0)
    {
        std::vector<TCellBox *> cells;
        for (TBox *child : part.Children) {
            const bool plain = !(child->Flags & (kBoxRowEnd | kBoxMergedContinuation));
            if (flag ? (child->Flags & flag) != 0 : plain)
                cells.push_back(static_cast<TCellBox *>(child));
        }
        return cells;
    }

    int32_t TextWidth() const
    {
        const TPageSetup &setup = doc->Sections().front()->PageSetup;
        return setup.PageWidth - setup.LeftMargin - setup.RightMargin;
    }

    int32_t LeftMargin() const { return doc->Sections().front()->PageSetup.LeftMargin; }

    // The first page at the view's origin with its boxes in pixels, as the view places it.
    void PlaceFirstPage()
    {
        TPage &page = *PageAt(*doc, 0);
        page.PixelBounds = {0, 0, doc->TwipsToPixelsX(page.Width()),
                            doc->TwipsToPixelsY(page.Height())};
        UpdatePixelRects(page);
    }
};

TEST_F(TableLayoutTest, CellsStandSideBySideWithARowEndBoxAfterEachRow)
{
    AddRow({1440, 2880, 4320});
    AddRow({1440, 2880, 4320}, {1, 3, 1});
    AddText(u"after");
    PaginateAll(*doc);
    const std::vector<TTableBox *> parts = Parts(0);
    ASSERT_EQ(parts.size(), 1u);
    const TTableBox &table = *parts[0];
    EXPECT_TRUE(table.Flags & kBoxTableStarts);
    EXPECT_TRUE(table.Flags & kBoxTableEnds);
    const std::vector<TCellBox *> cells = Cells(table);
    ASSERT_EQ(cells.size(), 6u);
    for (int32_t k = 0; k < 3; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(cells[size_t(k)]->Bounds.left, LeftMargin() + 1440 * k);
        EXPECT_EQ(cells[size_t(k)]->Bounds.right, LeftMargin() + 1440 * (k + 1));
        EXPECT_EQ(cells[size_t(k)]->Bounds.top, cells[0]->Bounds.top);
        EXPECT_EQ(cells[size_t(k)]->Flags & 0x1FF,
                  kBoxCell | kBoxStory | kBoxCellFirstRow | kBoxCellEnded);
        EXPECT_EQ(cells[size_t(k) + 3]->Bounds.top, cells[0]->Bounds.bottom) << "row 2 below";
        EXPECT_EQ(cells[size_t(k) + 3]->Bounds.bottom, cells[4]->Bounds.bottom)
            << "a common bottom: the tallest cell's";
    }
    EXPECT_EQ(cells[4]->Height(), 3 * cells[0]->Height());
    const std::vector<TCellBox *> ends = Cells(table, kBoxRowEnd);
    ASSERT_EQ(ends.size(), 2u);
    EXPECT_EQ(ends[1]->Index, -1);
    EXPECT_EQ(ends[1]->Bounds.left, cells[5]->Bounds.right);
    EXPECT_EQ(ends[1]->Bounds.top, cells[5]->Bounds.top);
    // The paragraph after the table goes below it.
    EXPECT_EQ(PageOfPar(doc->MainCount() - 1), 0);
    EXPECT_GE(doc->ParagraphAt(doc->MainCount() - 1)->Lines()[0]->Box->Bounds.top,
              table.Bounds.bottom);
}

// Two neighbouring cells with borders of 10 and 30 twips on their shared edge both use
// 30; between rows the larger of the upper row's bottom and the lower row's top.
TEST_F(TableLayoutTest, SharedEdgesTakeTheWiderBorder)
{
    TTableRow &upper = AddRow({1440, 2880});
    TTableRow &lower = AddRow({1440, 2880});
    AddText(u"after");
    SetBorders(upper, 10);
    SetBorders(lower, 10);
    upper.Cells[1].Borders[csLeft].Width = 30;
    upper.Cells[0].Borders[csBottom].Width = 20;
    lower.Cells[1].Borders[csTop].Width = 40;
    lower.Cells[1].Borders[csRight].Type = kNoBorderLine;
    PaginateAll(*doc);
    const struct
    {
        const char *name;
        int32_t got, want;
    } cases[] = {
        {"left cell's right edge", upper.Cells[0].CollapsedRightWidth, 30},
        {"right cell's left edge", upper.Cells[1].CollapsedLeftWidth, 30},
        {"the outer left edge", upper.Cells[0].CollapsedLeftWidth, 10},
        {"a line of no border counts 0", lower.Cells[1].CollapsedRightWidth, 0},
        {"upper row's bottom", upper.Cells[1].EffectiveWidths[csBottom], 40},
        {"lower row's top", lower.Cells[0].EffectiveWidths[csTop], 40},
        {"the table's bottom", lower.Cells[0].EffectiveWidths[csBottom], 10},
    };
    for (const auto &c : cases)
        EXPECT_EQ(c.got, c.want) << c.name;
    // The cell's text keeps clear of half the border.
    const std::vector<TCellBox *> cells = Cells(*Parts(0)[0]);
    EXPECT_EQ(cells[1]->InnerMargins.left, 15);
    EXPECT_EQ(cells[2]->InnerMargins.top, 20);
}

// In view pixels a border of any width shows at least one pixel; no line, none.
TEST_F(TableLayoutTest, CellBordersGetTheirWidthInPixels)
{
    TTableRow &row = AddRow({1440, 2880});
    AddText(u"after");
    SetBorders(row, 10);
    row.Cells[0].Borders[csLeft].Width = 45;
    row.Cells[0].Borders[csTop].Width = 30;
    row.Cells[1].Borders[csRight].Type = kNoBorderLine;
    PaginateAll(*doc);
    PlaceFirstPage();
    const std::vector<TCellBox *> cells = Cells(*Parts(0)[0]);
    const struct
    {
        const char *name;
        int32_t got, want;
    } cases[] = {
        {"45 twips", cells[0]->BorderPixels[csLeft], 3},
        {"30 twips", cells[0]->BorderPixels[csTop], 2},
        {"10 twips", cells[0]->BorderPixels[csBottom], 1},
        {"the shared edge", cells[1]->BorderPixels[csLeft], 1},
        {"no line", cells[1]->BorderPixels[csRight], 0},
    };
    for (const auto &c : cases)
        EXPECT_EQ(c.got, c.want) << c.name;
}

// Resolved columns are kept until a row changes or the width does; unset edges of a new
// table are spaced over the width.
TEST_F(TableLayoutTest, ColumnsAreResolvedOnceAndUnsetEdgesSpacedEvenly)
{
    TTableRow &row = AddRow({kUnsetTableValue, kUnsetTableValue, kUnsetTableValue});
    TTableRow &second = AddRow({kUnsetTableValue, kUnsetTableValue, kUnsetTableValue});
    AddText(u"after");
    row.RelativeWidth = second.RelativeWidth = 5000;
    PaginateAll(*doc);
    const int32_t w = TextWidth();
    EXPECT_EQ(row.Cells[0].RightEdge, w / 3);
    EXPECT_EQ(row.Cells[2].RightEdge, w);
    EXPECT_EQ(row.ResolvedWidth, w);
    EXPECT_NE(row.NextRow, kNoHandle);
    EXPECT_NE(second.PreviousRow, kNoHandle);
    EXPECT_EQ(second.NextRow, kNoHandle);

    SetBorders(row, 40);
    ClearPages(*doc);
    PaginateAll(*doc);
    EXPECT_EQ(row.Cells[0].CollapsedRightWidth, 0) << "cached while nothing changed";
    ClearTableColumnCaches(*doc); // as a changed or undone row record asks
    ClearPages(*doc);
    PaginateAll(*doc);
    EXPECT_EQ(row.Cells[0].CollapsedRightWidth, 40);
    EXPECT_EQ(row.ColumnsChanged, 0);
}

// Page of 10 lines; tables after some lines of text.
TEST_F(TableLayoutTest, RowsSplitOrMoveWholeAcrossPages)
{
    const struct
    {
        const char *name;
        int32_t linesBefore;
        int32_t cellLines;
        bool mayNotSplit;
        int32_t firstPage; // of the row's first line
        int32_t lastPage;  // of its last line
    } cases[] = {
        {"a row that fits", 2, 3, false, 0, 0},
        {"a row split between its lines", 7, 6, false, 0, 1},
        {"a row that may not split moves whole", 7, 6, true, 1, 1},
        {"a row that may not split stays at the top", 0, 14, true, 0, 1},
        {"a row taller than two pages", 0, 25, false, 0, 2},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        MakeDocument();
        SetPageLines(10);
        if (c.linesBefore > 0)
            AddLines(c.linesBefore);
        TTableRow &row = AddRow({2880, 5760}, {c.cellLines, 1});
        row.MayNotSplit = c.mayNotSplit;
        AddText(u"after");
        PaginateAll(*doc);
        ASSERT_TRUE(LayoutStateOf(*doc).Complete);
        const int32_t cell = c.linesBefore > 0 ? 1 : 0;
        EXPECT_EQ(PageOfLine(cell, 0), c.firstPage);
        EXPECT_EQ(PageOfLine(cell, c.cellLines - 1), c.lastPage);
        EXPECT_EQ(PageOfPar(cell + 2), c.lastPage) << "the row end goes with the row's end";
        EXPECT_EQ(PageOfPar(cell + 3), c.lastPage) << "the text after the table";
        for (int32_t page = c.firstPage; page <= c.lastPage; ++page)
            EXPECT_EQ(Parts(page).size(), 1u) << page;
    }
}

// A row of exact height takes that height whatever its cells hold (the rest of their text
// is cut off), so a table of such rows that fits its page leaves the section break after
// it on that page: the next section starts on the next page with no page between them
// that only shows a header or footer. The paragraph of the section mark alone stays there
// even when the rows fill the page, as a line holding only a break does.
TEST_F(TableLayoutTest, RowsOfExactHeightTakeThatHeightWhateverTheirText)
{
    const struct
    {
        const char *name;
        int32_t height; // of each row, in lines: negative exact, positive at least
        int32_t cellLines;
        int32_t rowLines;   // the height each row takes, in lines
        int32_t tableLines; // of the page's ten
    } cases[] = {
        {"exact, text taller", -1, 2, 1, 9},    {"exact, text as tall", -1, 1, 1, 9},
        {"exact, text shorter", -2, 1, 2, 9},   {"at least, text taller", 1, 2, 2, 9},
        {"at least, text shorter", 2, 1, 2, 9}, {"rows filling the page", -1, 2, 1, 10},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        MakeDocument();
        const int32_t rows = c.tableLines / c.rowLines;
        for (int32_t r = 0; r < rows; ++r)
            AddRow({2880, 5760}, {c.cellLines, 1}).Height = c.height * LineHeight();
        const int32_t sectionEnd = doc->MainCount();
        AddText(u"");
        AddText(u"next section");
        BreakSection(sectionEnd, sbNewPage);
        SetPageLines(10);
        PaginateAll(*doc);
        ASSERT_TRUE(LayoutStateOf(*doc).Complete);

        const std::vector<TTableBox *> parts = Parts(0);
        ASSERT_EQ(parts.size(), 1u);
        EXPECT_TRUE(parts[0]->Flags & kBoxTableEnds) << "every row on the first page";
        EXPECT_EQ(parts[0]->Height(), rows * c.rowLines * LineHeight());
        for (const TCellBox *cell : Cells(*parts[0]))
            EXPECT_EQ(cell->Height(), c.rowLines * LineHeight()) << cell->RowNumber;
        EXPECT_EQ(PageOfPar(sectionEnd), 0) << "the section break after the table";
        EXPECT_EQ(PageOfPar(sectionEnd + 1), 1);
        EXPECT_EQ(PageCount(*doc), 2);
    }
}

// A table whose first row is a header row repeats it at the top of every page it
// continues on.
TEST_F(TableLayoutTest, HeaderRowsRepeatOnEveryContinuedPage)
{
    SetPageLines(10);
    AddRow({2880, 5760}).HeaderRow = 1;
    for (int32_t r = 0; r < 25; ++r)
        AddRow({2880, 5760});
    AddText(u"after");
    PaginateAll(*doc);
    ASSERT_GE(PageCount(*doc), 3);
    const TTableBox &first = *Parts(0)[0];
    EXPECT_EQ(first.HeaderRows, 1);
    EXPECT_GT(first.HeaderHeight, 0);
    const int32_t rowHeight = Cells(first)[0]->Height();
    for (int32_t page = 1; page < PageCount(*doc); ++page) {
        SCOPED_TRACE(page);
        const TTableBox &part = *Parts(page)[0];
        EXPECT_FALSE(part.Flags & kBoxTableStarts);
        EXPECT_EQ(part.HeaderRows, 1);
        EXPECT_EQ(part.HeaderHeight, first.HeaderHeight);
        EXPECT_EQ(part.FirstPart, &first);
        EXPECT_TRUE(PageAt(*doc, page)->Flags & kBoxRepeatsHeaderRows);
        const std::vector<TCellBox *> cells = Cells(part);
        EXPECT_EQ(cells[0]->Bounds.top, first.HeaderHeight) << "the first row below the header";
        EXPECT_GT(cells[0]->RowNumber, 0) << "the header row itself is not placed again";
        // Nine rows fit below the repeated header on a page of ten lines.
        if (page + 1 < PageCount(*doc)) {
            EXPECT_EQ(int32_t(cells.size()), 2 * 9);
        }
    }
    EXPECT_EQ(rowHeight, first.HeaderHeight);
    EXPECT_FALSE(PageAt(*doc, 0)->Flags & kBoxRepeatsHeaderRows);
}

// A header row taller than a page leaves no room below it: the rows after it go on the
// next page without it, and the rest of the document is still laid out.
TEST_F(TableLayoutTest, ARowThatFitsNowhereIsPlacedAnywayWithoutHeaderRows)
{
    SetPageLines(10);
    TTableRow &header = AddRow({2880, 5760});
    header.HeaderRow = 1;
    header.Height = 3 * doc->Sections().front()->PageSetup.PageHeight;
    AddRow({2880, 5760});
    AddRow({2880, 5760});
    AddText(u"after");
    PaginateAll(*doc);
    ASSERT_TRUE(LayoutStateOf(*doc).Complete);
    EXPECT_EQ(PageOfPar(0), 0);
    EXPECT_EQ(PageOfPar(3), 1) << "the second row";
    ASSERT_EQ(Parts(1).size(), 1u);
    EXPECT_EQ(Parts(1)[0]->HeaderRows, 0);
    EXPECT_EQ(Cells(*Parts(1)[0])[0]->Bounds.top, 0);
    EXPECT_EQ(PageOfPar(doc->MainCount() - 1), 1);
}

// A vertically merged cell spanning three rows is one box that grows with the rows; on
// a page break a new box continues it.
TEST_F(TableLayoutTest, AMergedCellGrowsOverItsRowsAndContinuesOnTheNextPage)
{
    SetPageLines(10);
    AddLines(8);
    TTableRow *rows[3];
    for (TTableRow *&row : rows)
        row = &AddRow({2880, 5760});
    rows[0]->Cells[0].MergeStart = rows[0]->Cells[0].Merged = 1;
    rows[1]->Cells[0].Merged = rows[2]->Cells[0].Merged = 1;
    AddText(u"after");
    PaginateAll(*doc);
    ASSERT_TRUE(LayoutStateOf(*doc).Complete);

    const TTableBox &top = *Parts(0)[0];
    const std::vector<TCellBox *> before = Cells(top);
    ASSERT_EQ(before.size(), 3u) << "the merged cell and the second cells of rows 1 and 2";
    const TCellBox &merged = *before[0];
    EXPECT_EQ(merged.Index, 0);
    EXPECT_EQ(merged.MergeEnd, 2);
    EXPECT_EQ(merged.Bounds.top, before[1]->Bounds.top);
    EXPECT_EQ(merged.Bounds.bottom, before[2]->Bounds.bottom) << "grown over rows 1 and 2";
    const std::vector<TCellBox *> continuations = Cells(top, kBoxMergedContinuation);
    ASSERT_EQ(continuations.size(), 1u);
    const uint32_t continuation = kBoxCell | kBoxStory | kBoxMergedContinuation;
    EXPECT_EQ(continuations[0]->Flags & continuation, continuation);

    const TTableBox &next = *Parts(1)[0];
    const std::vector<TCellBox *> after = Cells(next);
    ASSERT_EQ(after.size(), 2u);
    EXPECT_EQ(after[0]->Index, 0);
    EXPECT_EQ(after[0]->RowNumber, 0) << "continues the box begun in row 1";
    EXPECT_EQ(after[0]->MergeEnd, 2);
    EXPECT_EQ(after[0]->Bounds.bottom, after[1]->Bounds.bottom);
    EXPECT_EQ(Cells(next, kBoxMergedContinuation).size(), 1u);
}

// Print layout: a left table stays; a centred one is centred in the text width; a right
// one ends at the right margin.
TEST_F(TableLayoutTest, TablesAreAlignedInTheTextWidth)
{
    const int32_t w = TextWidth();
    const struct
    {
        int32_t alignment;
        int32_t left; // of the first cell, from the left margin
    } cases[] = {
        {0, 0},
        {1, (w - 2880) / 2},
        {2, w - 2880},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.alignment);
        MakeDocument();
        AddRow({1440, 2880}).Alignment = c.alignment;
        AddRow({1440, 2880});
        AddText(u"after");
        PaginateAll(*doc);
        const TTableBox &table = *Parts(0)[0];
        const std::vector<TCellBox *> cells = Cells(table);
        EXPECT_EQ(cells[0]->Bounds.left, LeftMargin() + c.left);
        EXPECT_EQ(cells[3]->Bounds.right, LeftMargin() + c.left + 2880);
        EXPECT_EQ(table.Extent.left, cells[0]->Bounds.left);
        EXPECT_EQ(table.Extent.right, cells[1]->Bounds.right);
        EXPECT_EQ(Cells(table, kBoxRowEnd)[0]->Bounds.left, cells[1]->Bounds.right);
    }
}

class TablePaintTest : public TableLayoutTest
{
protected:
    static void SetUpTestSuite()
    {
        TableLayoutTest::SetUpTestSuite();
        if (!ServiceBitmapExists())
            CreateServiceBitmap();
    }

    PlainPaint paint;
    ScopedService<PaintPalette> installedPaint{PaintPaletteSlot(), paint};
};

// A 3 x 2 grid of 45-twip (3-pixel) borders, a 90-twip border between the first two
// cells of row 1, the middle cells shaded.
TEST_F(TablePaintTest, BordersAndShadingArePaintedOnTheGrid)
{
    for (int r = 0; r < 2; ++r) {
        TTableRow &row = AddRow({1440, 2880, 4320});
        SetBorders(row, 45);
        row.CellMargins[csLeft] = row.CellMargins[csRight] = 108; // a new table's
        row.Cells[1].Background = int32_t(kShading);
        if (r == 0)
            row.Cells[0].Borders[csRight].Width = 90;
    }
    AddText(u"after");
    QImage image;
    ASSERT_TRUE(PaintPageImage(*doc, 0, image));
    if (const char *folder = std::getenv("QM_SCREENSHOT_DIR"))
        image.save(QString::fromUtf8(folder) + "/table.png");
    const TTableBox &table = *Parts(0)[0];
    int32_t tableTop = 0;
    for (const TBox *box = &table; box->Parent; box = box->Parent)
        tableTop += box->Bounds.top;
    const TCellBox &first = *Cells(table)[0];
    const TCellBox &below = *Cells(table)[3];
    auto px = [&](int32_t twips) { return doc->TwipsToPixelsX(twips); };
    auto py = [&](int32_t twips) { return doc->TwipsToPixelsY(tableTop + twips); };
    const int32_t x0 = px(first.Bounds.left);
    const int32_t x1 = px(first.Bounds.right);
    const int32_t x2 = px(first.Bounds.right + 1440);
    const int32_t y0 = py(first.Bounds.top);
    const int32_t y1 = py(below.Bounds.top);
    const int32_t y2 = py(below.Bounds.bottom);
    const QRgb black = qRgb(0, 0, 0);
    const QRgb shaded = qRgb(0xFF, 0xC0, 0x00);
    const struct
    {
        const char *name;
        int x, y;
        QRgb pixel;
    } samples[] = {
        {"the left border", x0, (y0 + y1) / 2, black},
        {"the top border", (x0 + x1) / 2, y0, black},
        {"the line between the rows", (x0 + x1) / 2, y1, black},
        {"the bottom border", (x1 + x2) / 2, y2, black},
        {"the wide border's left side", x1 - 2, (y0 + y1) / 2, black},
        {"the wide border's right side", x1 + 1, (y0 + y1) / 2, black},
        {"the same edge in row 2 is thin", x1 + 3, y2 - 3, shaded},
        {"the shaded cell", (x1 + x2) / 2 + 20, y2 - 3, shaded},
        {"paper right of the table", px(first.Bounds.left + 4320) + 20, (y0 + y1) / 2,
         qRgb(255, 255, 255)},
    };
    for (const auto &s : samples)
        EXPECT_EQ(image.pixel(s.x, s.y), s.pixel) << s.name << " at " << s.x << "," << s.y;
}

// The table under the mouse shows red marks on its move and resize handles only.
TEST_F(TablePaintTest, TheHoveredTableShowsItsHandles)
{
    AddRow({1440, 2880});
    AddRow({1440, 2880});
    AddText(u"after");
    // Red pixels in the move handle, in the resize handle and elsewhere.
    auto redPixels = [this](const TRect &move, const TRect &size) {
        QImage image;
        EXPECT_TRUE(PaintPageImage(*doc, 0, image));
        auto in = [](const TRect &r, int x, int y) {
            return x >= r.left && x < r.right && y >= r.top && y < r.bottom;
        };
        std::array<int, 3> counts{};
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (image.pixel(x, y) == qRgb(255, 0, 0))
                    ++counts[in(move, x, y) ? 0 : in(size, x, y) ? 1 : 2];
        return counts;
    };
    EXPECT_EQ(redPixels({}, {}), (std::array<int, 3>{})) << "no table under the mouse";
    PlaceFirstPage();
    const TTableBox &table = *Parts(0)[0];
    LayoutStateOf(*doc).HoverTable = table.Index;
    TPoint at{};
    for (const TBox *box = &table; box->Parent; box = box->Parent)
        at = {at.x + box->PixelBounds.left, at.y + box->PixelBounds.top};
    auto onPage = [at](const TRect &r) {
        return TRect{r.left + at.x, r.top + at.y, r.right + at.x, r.bottom + at.y};
    };
    const std::array<int, 3> counts =
        redPixels(onPage(table.MoveHandle), onPage(table.ResizeHandle));
    EXPECT_GT(counts[0], 0) << "move handle";
    EXPECT_GT(counts[1], 0) << "resize handle";
    EXPECT_EQ(counts[2], 0) << "elsewhere";
    LayoutStateOf(*doc).HoverTable = -1;
}
} // namespace

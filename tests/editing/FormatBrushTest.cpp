/*
 * Loads the format brush by hand, applies it to a selection through the dispatcher, and reads the
 * result back from table rows, paragraph attributes and character formats. One test covers copied
 * table rows, whose cells and row settings are handed out over the selected rows. The other covers
 * a copied style, which takes the place of the copied character format. The brush is state outside
 * the document, so each test must fill it before performing the request and it has to be emptied
 * afterwards.
 */
#include "FormatTestFixture.h"
#include "foundation/colors/BasicColors.h"

#include "editing/FormatBrush.h"

namespace {

class FormatBrushTest : public FormatTestFixture
{
public:
    // Emptying the brush in the destructor works even when a test stops early, and keeps copied
    // rows or a style name from leaking into the next test.
    ~FormatBrushTest() override { FormatBrush() = TFormatBrush{}; }

    // A row of n cells, one paragraph each, and its row-end paragraph; returns the row.
    ObjectHandle TableRow(int32_t n)
    {
        auto record = std::make_unique<TTableRow>();
        *record = TTableRow{};
        record->CellCount = n;
        for (int32_t c = 0; c < n; ++c) {
            record->Cells[c].RightEdge = 1440 * (c + 1);
            record->Cells[c].Background = kNoCellBackground;
        }
        // The row needs its handle first, because the row-end paragraph refers to it. A row of n
        // cells adds n + 1 paragraphs, so three cells take four.
        ObjectHandle row = doc->AddTableRow(std::move(record));
        for (int32_t c = 0; c < n; ++c)
            InTable(AppendRaw("cell{25=0}"));
        InTable(AppendRaw("{26=" + std::to_string(row) + "}"));
        return row;
    }

    static TTableRow BrushRow(std::vector<int32_t> backgrounds, int32_t height)
    {
        TTableRow row{};
        row.CellCount = static_cast<int32_t>(backgrounds.size());
        row.Height = height;
        for (size_t c = 0; c < backgrounds.size(); ++c)
            row.Cells[c].Background = backgrounds[c];
        return row;
    }

private:
    TPar &AppendRaw(const std::string &notation)
    {
        TPar &par = doc->AppendParagraph(spMain, NewPar(*doc));
        AppendNotation(par, notation);
        return par;
    }
    void InTable(TPar &par)
    {
        // The whole attribute set is overwritten here, so the table flag has to be set after it.
        par.Attrs() = body;
        par.Attrs().InTable = 1;
    }
};

// Table rows beyond the last brush row reuse that row, and cells beyond its last cell reuse that
// cell: a single blue cell colours all six. Mode 0 brings only the cells, so the brush height of
// 400 leaves the rows at 0, while mode 2 also brings the heights 300 and 500.
TEST_F(FormatBrushTest, CopiedRowsFormatTheCellsRowByRowTheLastRepeating)
{
    struct Case
    {
        const char *name;
        std::vector<TTableRow> brushRows;
        uint8_t mode;
        std::vector<std::vector<int32_t>> backgrounds; // per table row and cell
        std::vector<int32_t> heights;
    };
    const Case cases[] = {
        {"one brush row for both rows",
         {BrushRow({kRed, kBlue, kRed}, 400)},
         0,
         {{kRed, kBlue, kRed}, {kRed, kBlue, kRed}},
         {0, 0}},
        {"the last brush cell repeats",
         {BrushRow({kBlue}, 0)},
         0,
         {{kBlue, kBlue, kBlue}, {kBlue, kBlue, kBlue}},
         {0, 0}},
        {"whole rows bring their row settings",
         {BrushRow({kRed, kRed, kRed}, 300), BrushRow({kBlue, kBlue, kBlue}, 500)},
         2,
         {{kRed, kRed, kRed}, {kBlue, kBlue, kBlue}},
         {300, 500}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        int32_t first = doc->ParagraphCount();
        ObjectHandle rows[] = {TableRow(3), TableRow(3)};
        // The second row starts at first + 4, so first + 6 is its third cell, and offset 4 is the
        // end of "cell". The selection therefore touches every cell of both rows.
        Select(first, 0, first + 6, 4);
        FormatBrush().CharAttrs = OnlyAttr(caBold, 1);
        FormatBrush().Rows = c.brushRows;
        FormatBrush().TableMode = c.mode;
        int32_t index = doc->History().Index();
        Perform(*doc, TApplyFormatBrushRequest{});
        EXPECT_EQ(doc->History().Index(), index + 1) << "one undo step";
        for (size_t r = 0; r < 2; ++r) {
            const TTableRow &row = *doc->TableRow(rows[r]);
            EXPECT_EQ(row.Height, c.heights[r]);
            for (size_t cell = 0; cell < 3; ++cell)
                EXPECT_EQ(row.Cells[cell].Background, c.backgrounds[r][cell]) << r << cell;
        }
        EXPECT_EQ(FormatAt(first, 1)[caBold], 1);
        // Both rows were changed in one step, so a single undo must clear even the last cell of
        // the last row.
        Undo(*doc, true);
        EXPECT_EQ(doc->TableRow(rows[1])->Cells[2].Background, kNoCellBackground);
    }
}

TEST_F(FormatBrushTest, ACopiedStyleIsAllThatIsApplied)
{
    struct Case
    {
        const char *styleName;
        int32_t expectedStyle;
    };
    const Case cases[] = {{"Quote", 2}, {"Missing Style", 0}};
    for (const Case &c : cases) {
        int32_t par = Par("text");
        Select(par, 0, par, 2);
        FormatBrush().StyleName = WideString(c.styleName, c.styleName + strlen(c.styleName));
        // Bold is loaded as well to show that a style name shuts it out, even when the document
        // has no style of that name and the paragraph stays at style 0.
        FormatBrush().CharAttrs = OnlyAttr(caBold, 1);
        Perform(*doc, TApplyFormatBrushRequest{});
        EXPECT_EQ(doc->ParagraphAt(par)->Attrs().Style, c.expectedStyle) << c.styleName;
        EXPECT_EQ(FormatAt(par, 0)[caBold], 0) << c.styleName;
    }
}

} // namespace

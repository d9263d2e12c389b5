// The pure planning of a print run: page ranges and the page list, the sheet grid and
// scale, the printable-area factor, the page orders of copies, duplex, manual two-sided
// printing and booklets, the stored two-sided options and the cut lines.
#include "output/PrintOrder.h"
#include "output/PrintPageList.h"
#include "output/SheetGeometry.h"
#include "output/TwoSidedOptions.h"
#include "platform/printing/PrinterPaperMatch.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

using Ranges = std::vector<PageIndexRange>;

// Numbers are typed from 1 and come back as zero-based ranges with both ends included. One bad
// part refuses the whole text, with nullopt and not an empty list.
TEST(PrintPageList, PageRangesAreCheckedAgainstThePageCount)
{
    struct Case
    {
        std::u16string text;
        std::optional<Ranges> ranges;
    };
    // Overlapping ranges stay in typed order, so "1-3,2" names page 2 twice. One separator may end
    // the text, but an empty part inside it, an open end, a falling range or a page past 8 is
    // refused.
    const Case cases[] = {
        {u"1, 3; 5-7", Ranges{{0, 0}, {2, 2}, {4, 6}}},
        {u"2-2", Ranges{{1, 1}}},
        {u"1-3,2", Ranges{{0, 2}, {1, 1}}},
        {u"8", Ranges{{7, 7}}},
        {u"4,", Ranges{{3, 3}}},
        {u"5-", std::nullopt},
        {u"-3", std::nullopt},
        {u"3-1", std::nullopt},
        {u"0", std::nullopt},
        {u"9", std::nullopt},
        {u"2-9", std::nullopt},
        {u"1,,3", std::nullopt},
        {u"", std::nullopt},
        {u"two", std::nullopt},
        {u"1-2-3", std::nullopt},
        {u"99999999999", std::nullopt},
    };
    for (const Case &c : cases)
        EXPECT_EQ(ParsePageRanges(c.text, 8), c.ranges)
            << std::string(c.text.begin(), c.text.end());
}

// The filter goes by the printed number, the index plus one: the odd pages of {0, 4} are indices
// 0, 2 and 4. Index 2 is page 3, so its even pages are an empty list.
TEST(PrintPageList, FilterAndReverseKeepDuplicates)
{
    struct Case
    {
        Ranges ranges;
        uint8_t filter;
        bool reverse;
        std::vector<int32_t> pages;
    };
    const Case cases[] = {
        {{{0, 2}, {1, 1}}, pfAllPages, false, {0, 1, 2, 1}},
        {{{0, 4}}, pfOddPages, true, {4, 2, 0}},
        {{{0, 4}}, pfEvenPages, false, {1, 3}},
        {{{1, 1}}, pfAllPages, false, {1}},
        {{{2, 2}}, pfEvenPages, false, {}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(BuildPrintPageList(c.ranges, c.filter, c.reverse), c.pages);
}

constexpr PageExtent kA4{11905, 16838, false};
constexpr PageExtent kA4Landscape{16838, 11905, true};

// The choice is an index and not a page count: here 1, 2, 3 and 5 stand for 2, 4, 6 and 16 pages
// per sheet. Orientation 1 is a landscape sheet.
TEST(SheetGeometry, TheGridWithTheLargestPageScaleWins)
{
    struct Case
    {
        std::vector<PageExtent> pages;
        int32_t choice;
        int32_t columns, rows;
        uint8_t orientation;
        double scale;
        bool allLandscape;
    };
    // Six A4 pages: 3 x 2 on a landscape sheet allows 11905 / 2 / 16838 = 0.354, but 2 x 3 on a
    // portrait one only 0.333. The single page with choice 5 still gets 4 x 4, as the grid follows
    // the choice.
    const Case cases[] = {
        {{kA4, kA4}, 1, 2, 1, 1, 0.707, false},
        {{kA4, kA4, kA4, kA4}, 2, 2, 2, 0, 0.5, false},
        // A landscape page among portrait ones is measured turned: the same grid.
        {{kA4, kA4Landscape, kA4, kA4}, 2, 2, 2, 0, 0.5, false},
        {{kA4Landscape, kA4Landscape}, 1, 1, 2, 0, 0.707, true},
        {{kA4, kA4, kA4, kA4, kA4, kA4}, 3, 3, 2, 1, 0.354, false},
        {{kA4}, 5, 4, 4, 0, 0.25, false},
    };
    for (const Case &c : cases) {
        const SheetGrid grid = ChooseSheetGrid(c.pages, c.choice, std::nullopt);
        EXPECT_EQ(grid.Columns, c.columns) << c.choice;
        EXPECT_EQ(grid.Rows, c.rows) << c.choice;
        EXPECT_EQ(grid.Orientation, c.orientation) << c.choice;
        EXPECT_NEAR(grid.Scale, c.scale, 0.001) << c.choice;
        EXPECT_EQ(grid.AllLandscape, c.allLandscape) << c.choice;
    }
    // A chosen paper (US Letter) is the sheet, not the first page.
    const SheetGrid onLetter = ChooseSheetGrid({kA4, kA4}, 1, Extent{12240, 15840});
    EXPECT_EQ(onLetter.Sheet, (Extent{15840, 12240}));
    // A landscape page is turned only where it shares the sheet with portrait ones, not when all
    // are landscape or when it has the sheet to itself.
    EXPECT_TRUE(IsPageTurned(4, true, false));
    EXPECT_FALSE(IsPageTurned(4, true, true));
    EXPECT_FALSE(IsPageTurned(1, true, false));
}

TEST(SheetGeometry, MarginsInsideThePrinterBorderShrinkThePage)
{
    struct Case
    {
        TRect pageMargins;
        TRect printerMargins;
        int32_t columns, rows;
        double factor;
    };
    // Margins wider than the border keep the factor 1. Left margin 100 against 300 gives 11505 /
    // 11905 = 0.966, bottom margin 0 against 400 gives 0.952, and in the last case 0.707 cancels
    // out, leaving 1 - 400 / 16838 = 0.976.
    const Case cases[] = {
        {{1440, 1440, 1440, 1440}, {360, 360, 360, 360}, 1, 1, 1.0},
        // Left margin 100 against a border of 300 on an A4 page of its own.
        {{100, 1440, 1440, 1440}, {300, 0, 0, 0}, 1, 1, (11905 + 200 - 600) / 11905.0},
        {{1440, 1440, 1440, 0}, {0, 0, 0, 400}, 1, 1, (16838 - 800) / 16838.0},
        // Two pages side by side: the page fills its place, the border is twice as wide
        // in the page's own twips.
        {{0, 1440, 1440, 1440}, {200, 0, 0, 0}, 2, 1, 1 - 2 * 200 / 0.707 / (16838 / 0.707)},
    };
    for (const Case &c : cases) {
        const Extent sheet = c.columns == 1 ? Extent{11905, 16838} : Extent{16838, 11905};
        const double f = PrintableAreaFactor(
            {sheet, c.columns, c.rows, kA4.Width, kA4.Height, c.pageMargins, c.printerMargins});
        EXPECT_NEAR(f, c.factor, 0.002);
    }
}

TEST(SheetGeometry, PagesAreCentredInTheirPlaces)
{
    // Two places of 1000 x 800 on a 2000 x 800 sheet, pages of 900 x 700.
    EXPECT_EQ(PagePlaceOrigin({2000, 800}, 2, 1, 0, {900, 700}), (TPoint{50, 50}));
    EXPECT_EQ(PagePlaceOrigin({2000, 800}, 2, 1, 1, {900, 700}), (TPoint{1050, 50}));
    // Index 3 is the second column of the second row; the page fills its place, so no centring is
    // added.
    EXPECT_EQ(PagePlaceOrigin({1000, 1000}, 2, 2, 3, {500, 500}), (TPoint{500, 500}));
}

// A spread is two columns wide, so vertical cuts fall only after every second column, while
// horizontal ones fall between all rows. A lone spread has no cuts unless the sheet's edges are
// asked for.
TEST(SheetGeometry, CutLinesSeparateTheSpreads)
{
    const TRect sheet{10, 20, 810, 620};
    using Lines = std::vector<CutLine>;
    EXPECT_EQ(CutLinePositions(sheet, 2, 1, false), Lines{});
    EXPECT_EQ(CutLinePositions(sheet, 2, 2, false), (Lines{{{10, 320}, {810, 320}}}));
    EXPECT_EQ(CutLinePositions(sheet, 4, 4, false), (Lines{{{410, 20}, {410, 620}},
                                                           {{10, 170}, {810, 170}},
                                                           {{10, 320}, {810, 320}},
                                                           {{10, 470}, {810, 470}}}));
    EXPECT_EQ(CutLinePositions(sheet, 8, 2, false).size(), 4u); // 3 vertical, 1 horizontal
    // The last argument adds the four edges. The rectangle's bottom, 620, lies just outside the
    // sheet, so that edge is drawn at 619.
    const Lines edged = CutLinePositions(sheet, 2, 1, true);
    ASSERT_EQ(edged.size(), 4u);
    EXPECT_EQ(edged[1], (CutLine{{10, 619}, {810, 619}}));
    // Dots sit on coordinates divisible by 3 and are not counted from the line's start: 1 to 10
    // gives 3, 6 and 9.
    EXPECT_EQ(CutLineDots({{5, 1}, {5, 10}}), (std::vector<TPoint>{{5, 3}, {5, 6}, {5, 9}}));
    EXPECT_EQ(CutLineDots({{0, 7}, {4, 7}}), (std::vector<TPoint>{{0, 7}, {3, 7}}));
}

TEST(TwoSidedOptions, StoredDigitsAndTheListOfPrinters)
{
    EXPECT_EQ(ParseTwoSidedOptions("003"), (TTwoSidedOptions{0, 0, 3}));
    EXPECT_EQ(ParseTwoSidedOptions("11"), TTwoSidedOptions{});
    EXPECT_EQ(ParseTwoSidedOptions(""), TTwoSidedOptions{});
    EXPECT_EQ(FormatTwoSidedOptions({1, 1, 0}), "110");

    TwoSidedOptionsList list = TwoSidedOptionsList::FromSetting("Laser||003||Ink||1");
    EXPECT_EQ(list.Find("Laser"), (TTwoSidedOptions{0, 0, 3}));
    EXPECT_EQ(list.Find("Ink"), TTwoSidedOptions{}) << "a short entry reads as 000";
    EXPECT_EQ(list.Find("Other"), std::nullopt);
    // Storing replaces the printer's entry and moves it to the front, so no name is listed twice.
    list.Store("Ink", {1, 0, 0});
    EXPECT_EQ(list.ToSetting(), "Ink||100||Laser||003");
    list.Store("New", {0, 0, 1});
    EXPECT_EQ(list.ToSetting(), "New||001||Ink||100||Laser||003");
}

// A plan written as text: "[" a job, "]" its end, a number a page (from 1) or "-" an empty
// place, "b" a blank side, "?N" the step dialog asking for N sheets.
std::string Describe(const std::vector<PrintStep> &steps, int32_t pages)
{
    std::ostringstream out;
    for (const PrintStep &step : steps) {
        switch (step.Kind) {
        case PrintStepKind::StartJob:
            out << "[";
            break;
        case PrintStepKind::EndJob:
            out << "] ";
            break;
        case PrintStepKind::BlankSide:
            out << "b ";
            break;
        case PrintStepKind::AskStep:
            out << "?" << step.Value << " ";
            break;
        case PrintStepKind::Slot:
            // Values are zero-based, and a padded plan runs past the last page: 5 pages laid out
            // as an 8-page booklet leave the values from 5 up as empty places.
            if (step.Value >= pages)
                out << "- ";
            else
                out << step.Value + 1 << " ";
        }
    }
    std::string text = out.str();
    while (!text.empty() && text.back() == ' ')
        text.pop_back();
    return text;
}

PrintOrderInput TwoSided(int32_t pages, uint8_t feed, int32_t copies = 1, bool collate = false)
{
    PrintOrderInput in;
    in.Pages = pages;
    in.Copies = copies;
    in.Collate = collate;
    in.TwoSided = true;
    in.Options.Feed = feed;
    return in;
}

// With a duplex unit each collated copy is its own job: in one job of 3 pages twice, page 1 of the
// second copy would land on the back of page 3.
TEST(PrintOrder, CopiesCollationAndDuplex)
{
    PrintOrderInput plain;
    plain.Pages = 3;
    plain.Copies = 2;
    EXPECT_EQ(Describe(*PlanPrintOrder(plain), 3), "[1 1 2 2 3 3 ]");
    plain.Collate = true;
    EXPECT_EQ(Describe(*PlanPrintOrder(plain), 3), "[1 2 3 1 2 3 ]");
    PrintOrderInput duplex = plain;
    duplex.TwoSided = true;
    duplex.Options.Duplex = 1;
    EXPECT_EQ(Describe(*PlanPrintOrder(duplex), 3), "[1 2 3 ] [1 2 3 ]");
    duplex.Collate = false;
    EXPECT_EQ(Describe(*PlanPrintOrder(duplex), 3), "[1 1 2 2 3 3 ]");
}

// Both passes use the same sheets, so both steps ask for the same number: 5 pages need 3. The feed
// decides whether odd or even pages go first, and in which order.
TEST(PrintOrder, ManualTwoSidedFollowsTheFeed)
{
    struct Case
    {
        PrintOrderInput in;
        std::string plan;
    };
    // Copies multiply the sheets: 3 pages take 2, so two copies take 4. A single page has no back,
    // so it goes out in one job without a step dialog.
    const Case cases[] = {
        {TwoSided(5, tfFrontFaceUp), "?3 [b 4 2 ] ?3 [5 3 1 ]"},
        {TwoSided(4, tfReverseFaceDown), "?2 [3 1 ] ?2 [4 2 ]"},
        {TwoSided(5, tfFrontFaceDown), "?3 [1 3 5 b ] ?3 [4 2 ]"},
        {TwoSided(4, tfReverseFaceUp), "?2 [2 4 ] ?2 [3 1 ]"},
        {TwoSided(3, tfReverseFaceDown, 2), "?4 [b b 3 3 1 1 ] ?4 [2 2 ]"},
        {TwoSided(3, tfReverseFaceDown, 2, true), "?4 [b 3 1 b 3 1 ] ?4 [2 2 ]"},
        {TwoSided(1, tfReverseFaceDown, 2), "[1 1 ]"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(Describe(*PlanPrintOrder(c.in), c.in.Pages), c.plan)
            << int(c.in.Options.Feed) << " " << c.in.Pages;
}

TEST(PrintOrder, ManualTwoSidedSheetsOfSeveralPages)
{
    PrintOrderInput in = TwoSided(5, tfReverseFaceDown);
    in.PagesPerSheet = 2;
    in.Columns = 2;
    in.Collate = true;
    // Sides (1 2) (3 4) (5 -): a half sheet, so pass 1 starts with a blank side.
    EXPECT_EQ(Describe(*PlanPrintOrder(in), 5), "?2 [b 5 - 1 2 ] ?2 [3 4 ]");
    // A second pass depends on sides and not on pages: 2 pages at 2 per sheet fill one side.
    in.Pages = 2;
    EXPECT_EQ(Describe(*PlanPrintOrder(in), 2), "[1 2 ]") << "all pages on one side";
}

PrintOrderInput Booklet(int32_t pages, int32_t perSheet, int32_t columns, uint8_t duplex)
{
    PrintOrderInput in = TwoSided(pages, tfReverseFaceDown);
    in.Booklets = true;
    in.PagesPerSheet = perSheet;
    in.Columns = columns;
    in.Options.Duplex = duplex;
    return in;
}

TEST(PrintOrder, BookletSides)
{
    struct Case
    {
        int32_t pages, perSheet, columns;
        std::string plan;
    };
    // Pages are padded to whole folded sheets of 4, so 5 are laid out as 8, and the two pages of a
    // spread add up to one more than that: 8 + 1, 2 + 7. With 4 per sheet, the upper spreads (16
    // 1, 2 15, 14 3, 4 13) are cut off and go around the lower ones.
    const Case cases[] = {
        {8, 2, 2, "[8 1 2 7 6 3 4 5 ]"},
        {16, 4, 2, "[16 1 12 5 2 15 6 11 14 3 10 7 4 13 8 9 ]"},
        {5, 2, 2, "[- 1 2 - - 3 4 5 ]"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(Describe(*PlanPrintOrder(Booklet(c.pages, c.perSheet, c.columns, 1)), c.pages),
                  c.plan)
            << c.pages;
    // A spread needs two columns, so this gives no plan at all; test the result before
    // dereferencing it where the grid may be odd.
    EXPECT_EQ(PlanPrintOrder(Booklet(8, 2, 1, 1)), std::nullopt) << "odd columns";
    // Booklets of 4 pages out of 8: two folded booklets one after the other.
    PrintOrderInput two = Booklet(8, 2, 2, 1);
    two.BookletSize = 4;
    EXPECT_EQ(Describe(*PlanPrintOrder(two), 8), "[4 1 2 3 8 5 6 7 ]");
}

TEST(PrintOrder, BookletCutLinesAndManualBooklets)
{
    // Duplex: cut lines on the front sides (0, 2), whose slots carry the flag.
    const auto steps = *PlanPrintOrder(Booklet(16, 4, 2, 1));
    std::vector<bool> cuts;
    for (const PrintStep &step : steps)
        if (step.Kind == PrintStepKind::Slot)
            cuts.push_back(step.CutLines);
    // Four slots make a side, so the flags change every four entries.
    EXPECT_EQ(cuts, (std::vector<bool>{1, 1, 1, 1, 0, 0, 0, 0, 1, 1, 1, 1, 0, 0, 0, 0}));
    // Without a duplex unit: front sides first from the last, then the backs; every side
    // of the second pass is cut.
    const auto manual = *PlanPrintOrder(Booklet(8, 2, 2, 0));
    EXPECT_EQ(Describe(manual, 8), "?2 [6 3 8 1 ] ?2 [4 5 2 7 ]");
    // Step 0 asks, 1 starts the job, 2 to 5 are its slots and 6 ends it; 7 and 8 open the second
    // pass, so 9 is its first slot, page 4.
    EXPECT_TRUE(manual[9].CutLines);
    EXPECT_FALSE(manual[2].CutLines);
}

// Each side may differ by up to 10 tenths, either way round: 2110 still matches A4, 2111 does not.
// An entry with code 0 is passed over even when it fits and comes first, since 0 means no match.
TEST(PrinterPaper, ThePrintersPaperWithinAMillimetre)
{
    // A4 and A5 as a driver lists them (tenths of a millimetre), and one without a code.
    const std::vector<platform::PrinterPaperSize> papers = {
        {0, 2100, 2970}, {9, 2100, 2970}, {11, 1480, 2100}};
    struct Case
    {
        int32_t width, height;
        uint32_t code;
    };
    const Case cases[] = {
        {2100, 2970, 9}, {2110, 2960, 9},  {2970, 2100, 9},
        {2111, 2970, 0}, {1480, 2100, 11}, {2159, 2794, 0},
    };
    for (const Case &c : cases)
        EXPECT_EQ(platform::FindPrinterPaperCode(papers, c.width, c.height), c.code)
            << c.width << "x" << c.height;
    // A landscape A5 page asks for 1480 x 2100.
    EXPECT_EQ(platform::TwipsToTenthsOfMillimetre(8391), 1480);
    EXPECT_EQ(platform::TwipsToTenthsOfMillimetre(11905), 2100);
    // The name counts in thousandths of a millimetre, a hundred times the values above.
    EXPECT_EQ(platform::CustomPaperFormName(148000, 210000), "_qlm_148000 x 210000");
}

} // namespace

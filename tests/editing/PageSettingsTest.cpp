/*
 * Sends page setup changes and page shrinking requests to a small document and checks the section,
 * run sizes, history and messages that result. Page setup tests start from a cleared change
 * record, fill in a few fields and read the section back, so limits show up as values that differ
 * from those given. The shrinking tests depend on the fixture's layout, whose characters per page
 * decide how many pages the text takes.
 */
#include "FormatTestFixture.h"
#include "embedded/UITextIds.h"

#include "document/OperationRequests.h"
#include "editing/CharFormatOperations.h"
#include "editing/sections/PageSettingsOperations.h"

namespace {

using PageSettingsTest = FormatTestFixture;

TEST_F(PageSettingsTest, MarginsAndDistancesAreClampedToThePage)
{
    // Letter, one-inch margins: 12240 x 15840.
    struct Case
    {
        const char *name;
        std::vector<std::pair<int32_t TPageSetup::*, int32_t>> given;
        uint8_t orientation;
        std::vector<std::pair<int32_t TPageSetup::*, int32_t>> expected;
    };
    // A margin given alone gives way to the opposite margin plus 180 twips of text: 20000 becomes
    // 12240 - 1440 - 180 = 10620. When the width is given too, it is applied first, so 5000 on a
    // 6000 wide page becomes 4380. The header distance stops at 40 % of the height, 15840 * 0.4 =
    // 6336.
    const Case cases[] = {
        {"left alone too wide",
         {{&TPageSetup::LeftMargin, 20000}},
         kUnsetPageSetupByte,
         {{&TPageSetup::LeftMargin, 12240 - 1440 - 180}}},
        {"negative right",
         {{&TPageSetup::RightMargin, -5}},
         kUnsetPageSetupByte,
         {{&TPageSetup::RightMargin, 0}}},
        {"width first, then the margin against it",
         {{&TPageSetup::PageWidth, 6000}, {&TPageSetup::LeftMargin, 5000}},
         kUnsetPageSetupByte,
         {{&TPageSetup::PageWidth, 6000}, {&TPageSetup::LeftMargin, 6000 - 1440 - 180}}},
        {"all three given are taken",
         {{&TPageSetup::PageWidth, 10000},
          {&TPageSetup::LeftMargin, 4000},
          {&TPageSetup::RightMargin, 5000}},
         kUnsetPageSetupByte,
         {{&TPageSetup::LeftMargin, 4000}, {&TPageSetup::RightMargin, 5000}}},
        {"top against bottom",
         {{&TPageSetup::TopMargin, 15000}},
         kUnsetPageSetupByte,
         {{&TPageSetup::TopMargin, 15840 - 1440 - 180}}},
        {"header distance",
         {{&TPageSetup::HeaderDistance, 10000}},
         kUnsetPageSetupByte,
         {{&TPageSetup::HeaderDistance, 6336}}},
        {"landscape without sizes swaps them",
         {},
         poLandscape,
         {{&TPageSetup::PageWidth, 15840}, {&TPageSetup::PageHeight, 12240}}},
        {"contradicting sizes given stay",
         {{&TPageSetup::PageWidth, 12240}, {&TPageSetup::PageHeight, 15840}},
         poLandscape,
         {{&TPageSetup::PageWidth, 12240}, {&TPageSetup::PageHeight, 15840}}},
    };
    Par("text");
    for (const Case &c : cases) {
        // The rows share one document, so the section goes back to the defaults before each of
        // them; otherwise a width of 6000 would carry over into later limits.
        SetDefaultPageSetup(doc->Sections().front()->PageSetup);
        TPageSetup change;
        // Clearing marks the fields as not given, which lets the operation tell a margin that was
        // left out from one that was set to a value.
        ClearPageSetup(change);
        for (auto [field, value] : c.given)
            change.*field = value;
        change.Orientation = c.orientation;
        Perform(*doc, TChangePageSettingsRequest{change, Range(0, 0, 0, 1)});
        for (auto [field, value] : c.expected)
            EXPECT_EQ(doc->Sections().front()->PageSetup.*field, value) << c.name;
    }
}

TEST_F(PageSettingsTest, ShrinkingLowersEveryRunUntilAPageGoes)
{
    int32_t first = Par("{1=2}tiny{1=24}0123456789012345678901234567890");
    Par("{1=40}big words");
    // The page capacity must be set before paginating. The text has 44 characters against 30 per
    // page, so there is a page to lose.
    layout.charsPerPage = 30;
    layout.PaginateAll(*doc);
    int32_t pages = layout.pageCount;
    ASSERT_GT(pages, 1);

    Perform(*doc, TShrinkPageCountRequest{});
    EXPECT_LT(layout.pageCount, pages);
    EXPECT_EQ(HistoryCount(), 1);
    // Offset 1 lies in "tiny", already at the smallest size, and offset 6 in the digits that
    // follow at 24.
    EXPECT_EQ(FormatAt(first, 1)[caSize], 2) << "runs at 2 half-points stay";
    EXPECT_LT(FormatAt(first, 6)[caSize], 24);
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(PageSettingsTest, AOnePageDocumentCannotShrinkAndStaysAsItWas)
{
    Par("{1=24}short text");
    layout.charsPerPage = 1000;
    // The model is compared as a whole, so sizes tried on the way must be put back, and no history
    // entry may remain.
    std::string before = Model();
    Perform(*doc, TShrinkPageCountRequest{});
    EXPECT_EQ(Model(), before);
    EXPECT_EQ(HistoryCount(), 0);
    EXPECT_EQ(messages.shown, std::vector<int32_t>{kTextCannotShrinkPageCount});
}

} // namespace

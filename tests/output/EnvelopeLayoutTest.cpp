// The envelope dialog's size box, value ranges and the placement of each feed method.
#include "output/EnvelopeLayout.h"
#include "foundation/settings/OptionRecords.h"

#include <gtest/gtest.h>

namespace {

TEST(EnvelopeLayoutTest, TheSizeBoxSelectsAListedEnvelopeOrAppendsCustomOnce)
{
    TEnvelopeSizeBox box;
    // The list starts without "custom", so its indexes run from 0 to 21 and an appended entry gets
    // index 22.
    ASSERT_EQ(box.Items().size(), 22u);
    box.ShowSize(9360, 5220);
    // Stops the test on a negative index, which the cast to size_t below would turn into a huge
    // one.
    ASSERT_GE(box.ItemIndex(), 0);
    EXPECT_EQ(box.Items()[size_t(box.ItemIndex())].rfind("6 3/4 Envelope", 0), 0u)
        << box.Items()[size_t(box.ItemIndex())];
    box.ShowSize(9000, 5000);
    EXPECT_EQ(box.Items().size(), 23u);
    EXPECT_EQ(box.Items().back(), "custom");
    EXPECT_EQ(box.ItemIndex(), 22);
    // A second unlisted size finds "custom" already there and reuses it.
    box.ShowSize(9100, 5100);
    EXPECT_EQ(box.Items().size(), 23u) << "appended once";
    // Choosing a listed envelope gives its landscape size and takes "custom" away.
    int32_t width = 0, height = 0;
    EXPECT_TRUE(box.Choose(5, width, height));
    EXPECT_GT(width, height);
    EXPECT_EQ(box.Items().size(), 22u);
    // With "custom" gone the list ends at index 21, so 22 lies one past its end.
    EXPECT_FALSE(box.Choose(22, width, height)) << "custom changes nothing";
}

TEST(EnvelopeLayoutTest, PositionsOutsideTheirRangesAreRefused)
{
    TEnvelopeOptions options;
    options.DA_Top = 5000;
    options.RA_Top = 1000;
    struct Case
    {
        TEnvelopeValue value;
        int32_t number;
        bool accepted;
    };
    // The cases share one options object and run in order, each pair straddling a limit: 3999 is
    // refused and 4000 taken for the delivery top, 2001 refused and 2000 taken for the return top.
    // In twips, 1439 is just short of an inch and 31680 is 22 inches.
    for (const Case &c : std::vector<Case>{
             {TEnvelopeValue::DeliveryTop, 3999, false},
             {TEnvelopeValue::DeliveryTop, 4000, true},
             {TEnvelopeValue::ReturnTop, 2001, false},
             {TEnvelopeValue::ReturnTop, 2000, true},
             {TEnvelopeValue::Width, 1439, false},
             {TEnvelopeValue::Height, 31680, true},
             {TEnvelopeValue::DeliveryLeft, 8001, false},
             {TEnvelopeValue::ReturnLeft, 0, true},
         })
        EXPECT_EQ(SetEnvelopeValue(options, c.value, c.number), c.accepted) << c.number;
    // Neither starting value is left: 5000 became 4000 and 1000 became 2000.
    EXPECT_EQ(options.DA_Top, 4000);
    EXPECT_EQ(options.RA_Top, 2000);
}

TEST(EnvelopeLayoutTest, FeedMethodsPlaceTheEnvelopeOnThePage)
{
    // A letter page of 2550 x 3300 pixels and an envelope of 1950 x 1087.
    struct Case
    {
        int32_t feed;
        bool faceUp;
        int32_t x, y;
    };
    // The page leaves 2550 - 1950 = 600 pixels across and 3300 - 1087 = 2213 down. Centring halves
    // these, 300 and 1106, the odd pixel being dropped. Turning the envelope over swaps top and
    // bottom: feed 3 lies at the bottom face up, feed 5 face down.
    for (const Case &c : std::vector<Case>{
             {0, true, 0, 0},
             {1, true, 300, 0},
             {2, true, 600, 0}, // against the right edge
             {3, true, 0, 2213},
             {3, false, 0, 0},
             {4, true, 0, 1106},
             {5, true, 0, 0},
             {5, false, 0, 2213},
         }) {
        const TEnvelopeOffset at = EnvelopeOffset(c.feed, c.faceUp, 2550, 3300, 1950, 1087);
        // The message joins feed and side without a space, so "3true" means feed 3 face up.
        EXPECT_EQ(at.x, c.x) << c.feed << c.faceUp;
        EXPECT_EQ(at.y, c.y) << c.feed << c.faceUp;
    }
    EXPECT_FALSE(EnvelopeFeedLandscape(2));
    EXPECT_TRUE(EnvelopeFeedLandscape(3));
    EXPECT_TRUE(EnvelopeFeedLandscape(5));
}

} // namespace

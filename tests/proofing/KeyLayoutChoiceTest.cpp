// The layout pair of "Convert Between Keyboard Layouts": the two sides never name one
// layout, and the layouts show by their languages.
#include "proofing/KeyLayoutChoice.h"
#include "foundation/languages/TLayoutManager.h"

#include <gtest/gtest.h>

namespace {

TEST(KeyLayoutChoiceTest, TakingTheOtherSidesLayoutMovesThatSide)
{
    KeyLayoutChoiceModel two({u"English", u"German"}, 0, 1);
    two.ChooseSource(1); // the destination's layout
    EXPECT_EQ(two.Source(), 1);
    EXPECT_EQ(two.Destination(), 0);
    two.ChooseDestination(1);
    EXPECT_EQ(two.Destination(), 1);
    EXPECT_EQ(two.Source(), 0);

    KeyLayoutChoiceModel three({u"English", u"German", u"French"}, 1, 2);
    three.ChooseSource(2);
    EXPECT_EQ(three.Destination(), 0); // the first layout that differs
    three.ChooseDestination(2);
    EXPECT_EQ(three.Source(), 0);
    three.ChooseSource(1); // no clash: the other side stays
    EXPECT_EQ(three.Destination(), 2);
}

TEST(KeyLayoutChoiceTest, LayoutsShowByTheirLanguages)
{
    TLayoutManager layouts;
    layouts.SetLayouts({"us", "de", "no-such-layout"}, 0);
    const std::vector<WideString> names = KeyLayoutChoiceModel::LayoutNames(layouts);
    ASSERT_EQ(names.size(), 3u);
    EXPECT_NE(names[0].find(u"English"), WideString::npos);
    EXPECT_NE(names[1].find(u"German"), WideString::npos);
    EXPECT_EQ(names[2], u"no-such-layout");
}

} // namespace

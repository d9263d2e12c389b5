// The completion options below the completion list's editor: what each switch enables,
// the one question about the as-you-type check, and the edited list keeping its counts.
#include "proofing/completion/VovurAvuzOptionsModel.h"

#include <gtest/gtest.h>

namespace {

TEST(VovurAvuzOptionsModelTest, TheOtherControlsFollowCompletionAndCollecting)
{
    struct Case
    {
        bool enabled, collects;
        bool collectEnabled, excludeEnabled, longerEnabled;
    };
    // With completion off, all three controls are disabled even though collecting is ticked. With
    // only collecting off, just the exclusion is disabled, as it has no effect without collecting.
    const Case cases[] = {
        {false, true, false, false, false},
        {true, true, true, true, true},
        {true, false, true, false, true},
    };
    for (const Case &c : cases) {
        VovurAvuzOptionsModel model({c.enabled, c.collects, true, 2}, true);
        EXPECT_EQ(model.CollectEnabled(), c.collectEnabled);
        EXPECT_EQ(model.ExcludeEnabled(), c.excludeEnabled);
        EXPECT_EQ(model.LongerByEnabled(), c.longerEnabled);
    }
    VovurAvuzOptionsModel model({true, true, true, 0}, true);
    EXPECT_EQ(model.Options().LongerBy, 1); // the stored value is brought into 1-20
    // The setter keeps the same bounds as the constructor.
    model.SetLongerBy(25);
    EXPECT_EQ(model.Options().LongerBy, 20);
}

TEST(VovurAvuzOptionsModelTest, SwitchingOnWithoutTheAsYouTypeCheckAsksOnce)
{
    {
        // The last argument says whether the as-you-type check is already on; the question arises
        // only when it is off.
        VovurAvuzOptionsModel model({false, true, true, 2}, false);
        ASSERT_TRUE(model.AsksForSpellcheck(true));
        // The second argument is the answer, and the result is the state the box ends in.
        EXPECT_FALSE(model.SetEnabled(true, false)); // No leaves the box unticked
        EXPECT_FALSE(model.SpellcheckSwitchedOn());
        EXPECT_FALSE(model.AsksForSpellcheck(true));
        // The refusal used up the question, so completion now goes on without the check.
        EXPECT_TRUE(model.SetEnabled(true));
    }
    {
        // A new model, because the question is spent once per model.
        VovurAvuzOptionsModel model({false, true, true, 2}, false);
        EXPECT_TRUE(model.SetEnabled(true, true));
        EXPECT_TRUE(model.SpellcheckSwitchedOn());
        EXPECT_FALSE(model.AsksForSpellcheck(true));
    }
    VovurAvuzOptionsModel checking({false, true, true, 2}, true);
    EXPECT_FALSE(checking.AsksForSpellcheck(true));
    EXPECT_TRUE(checking.SetEnabled(true));
    // Tells only of a check the model itself switched on, so it stays false when the check was on
    // before.
    EXPECT_FALSE(checking.SpellcheckSwitchedOn());
    EXPECT_FALSE(checking.AsksForSpellcheck(false));
}

TEST(VovurAvuzOptionsModelTest, TheEditedListKeepsTheCountsOfItsWords)
{
    const CountedWords before = {{u"alpha", 7}, {u"beta", 3}, {u"gamma", 1}};
    EXPECT_EQ(CollectedWordItems(before), (std::vector<WideString>{u"alpha", u"beta", u"gamma"}));
    // The items carry no counts, so the old list is needed to restore them: "alpha" gets its 7
    // back, the new "delta" starts at 1 and the removed "beta" is dropped.
    const CountedWords after = CollectedWordsFromItems(before, {u"alpha", u"delta", u"gamma"});
    EXPECT_EQ(after, (CountedWords{{u"alpha", 7}, {u"delta", 1}, {u"gamma", 1}}));
}

} // namespace

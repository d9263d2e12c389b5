// The help manager: help ids to page addresses, one page per 3000 ms, and F1 in a dialog
// reaching it; the browser is a recording stand-in.
#include "tests/support/GuiApp.h"
#include "tests/support/ManualClock.h"

#include "forms/TFormEx.h"
#include "platform/Unicode.h"
#include "services/THelpManager.h"

#include <QTest>

#include <gtest/gtest.h>

namespace {

class HelpManagerTest : public ::testing::Test
{
protected:
    // The returned manager calls back into this fixture through the captured pointer, so it must
    // not outlive the test. The address and language are captured by value, as the arguments are
    // gone once this returns.
    THelpManager Make(AnsiString base, bool french = false)
    {
        THelpManager::Services services;
        services.baseAddress = [base] { return base; };
        services.frenchPack = [french] { return french; };
        services.links.openOnDesktop = [this](const WideString &url) {
            opened.push_back(platform::WideToUtf8(url));
            return true;
        };
        return THelpManager(std::move(services));
    }

    // Time stands still until a test calls Advance, so the page interval can be checked to the
    // millisecond.
    ManualClock clock;
    std::vector<AnsiString> opened;
};

} // namespace

TEST_F(HelpManagerTest, AddressesNameTheLanguageAndTheTopic)
{
    THelpManager english = Make("https://help.example");
    // The address is the base, the language folder, "/help/" and the topic; an empty topic leaves
    // the folder itself, which serves as the contents page.
    EXPECT_EQ(english.TopicAddress("_sound_settings.htm"),
              "https://help.example/en/help/_sound_settings.htm");
    EXPECT_EQ(english.TopicAddress(""), "https://help.example/en/help/");
    THelpManager french = Make("https://help.example", true);
    EXPECT_EQ(french.TopicAddress("sounds.htm"), "https://help.example/fr/help/sounds.htm");
    // The index has gaps: 23000 has a topic while its neighbour 23001 gives an empty one. A topic
    // may carry an anchor after "#".
    EXPECT_EQ(HelpTopicOf(23000), "_sound_settings.htm");
    EXPECT_EQ(HelpTopicOf(15010), "lists_2.htm#_2_3");
    EXPECT_EQ(HelpTopicOf(300000), "hotkeys_cursor.htm");
    EXPECT_EQ(HelpTopicOf(23001), "");
}

TEST_F(HelpManagerTest, OnePageEveryThreeSecondsAndNothingForUnknownIds)
{
    THelpManager help = Make("https://help.example");
    // An unknown id does not start the interval either: the next call opens its page with the
    // clock unmoved.
    help.ShowHelp(23001);
    EXPECT_TRUE(opened.empty()) << "an id the index lacks";
    help.ShowHelp(23000);
    // At 2999 ms both calls are dropped, so topics and contents share one interval. Dropped calls
    // do not restart it, as one more millisecond lets the next page open.
    clock.Advance(kHelpPageIntervalMs - 1);
    help.ShowHelp(23000);
    help.ShowContents();
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], "https://help.example/en/help/_sound_settings.htm");
    clock.Advance(1);
    help.ShowContents();
    ASSERT_EQ(opened.size(), 2u);
    EXPECT_EQ(opened[1], "https://help.example/en/help/");
}

TEST_F(HelpManagerTest, WithoutAServerAddressThereIsNoHelp)
{
    THelpManager help = Make("");
    EXPECT_FALSE(help.Available());
    // Without an address, both calls return quietly and the desktop is not asked to open anything.
    help.ShowHelp(23000);
    help.ShowContents();
    EXPECT_TRUE(opened.empty());
}

TEST_F(HelpManagerTest, F1TwiceInADialogOpensOnePage)
{
    EnsureGuiApp();
    THelpManager help = Make("https://help.example");
    // Declared after the manager, so it is destroyed first and the slot does not refer to a
    // manager that is already gone.
    ScopedService<HelpTopics> installed(HelpTopicsSlot(), help);
    TFormEx form;
    form.SetHelpContext(23000);
    form.show();
    QTest::keyClick(&form, Qt::Key_F1);
    // 1000 ms is inside the 3000 ms interval, so the second key press is dropped.
    clock.Advance(1000);
    QTest::keyClick(&form, Qt::Key_F1);
    EXPECT_EQ(opened,
              (std::vector<AnsiString>{"https://help.example/en/help/_sound_settings.htm"}));
    TFormEx noContext;
    noContext.show();
    // The interval is over before this key press, so the missing help context is the only reason
    // that no second page opens.
    clock.Advance(kHelpPageIntervalMs);
    QTest::keyClick(&noContext, Qt::Key_F1);
    EXPECT_EQ(opened.size(), 1u);
}

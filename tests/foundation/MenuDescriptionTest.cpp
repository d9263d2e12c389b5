/*
 * Checks the binary menu format from both ends: bytes joined by hand are parsed into a tree and
 * compared in a one-line notation, and indented menu text is compiled and compared with such
 * bytes. The later tests store bytes under resource names and read them back through
 * LoadMenuItems, at the end with a language pack's text taking precedence. Stored resources stay
 * behind, so the tests use different names.
 */
#include "foundation/MenuDescription.h"

#include "foundation/languages/LanguagePack.h"
#include "foundation/text/UITextCatalogue.h"

#include "ScratchFolders.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

std::string Item(const std::string &caption, int32_t id)
{
    return MenuItemBytes(caption, id);
}

const std::string kSub(1, char(kMenuSubmenu));
const std::string kEnd(1, char(kMenuLevelEnd));

// The notation of a tree: caption=id, submenus in brackets.
std::string Notation(const std::vector<TMenuItemData> &items)
{
    std::string text;
    for (const auto &item : items) {
        if (!text.empty())
            text += ' ';
        text += item.caption + "=" + std::to_string(item.commandId);
        if (!item.items.empty())
            text += "[" + Notation(item.items) + "]";
    }
    return text;
}

TEST(MenuDescription, ReadsLevelsAndSubmenus)
{
    // The two kEnd after "?" close Recent's level and then File's; the third ends the top level,
    // so the item after it is not read. The id -7 shows that ids are signed.
    const std::string data = Item("&File", 0) + kSub + Item("&Open...", 1001) + Item("-", 0) +
                             Item("Recent", 0) + kSub + Item("?", 1100) + kEnd + kEnd +
                             Item("&Edit", -7) + kEnd + Item("ignored", 1);
    EXPECT_EQ(Notation(ParseMenuDescription(data)),
              "&File=0[&Open...=1001 -=0 Recent=0[?=1100]] &Edit=-7");
}

TEST(MenuDescription, DamageEndsTheReadKeepingEarlierItems)
{
    const std::string good = Item("A", 1) + Item("B", 2);
    // "\x09" and "abc" are separate literals because a, b and c are hex digits and would join the
    // escape. The 9 announces more caption bytes than the three present.
    struct Case
    {
        std::string data;
        const char *expected;
    } cases[] = {
        {good + Item("C", 3).substr(0, 4), "A=1 B=2"}, // cut in its id
        {good + "\x09"
                "abc",
         "A=1 B=2"},                                  // caption runs past the end
        {kSub + good, ""},                            // submenu before any item
        {good + kSub + Item("C", 3), "A=1 B=2[C=3]"}, // unclosed levels end with the data
        {"", ""},
    };
    for (const Case &c : cases)
        EXPECT_EQ(Notation(ParseMenuDescription(c.data)), c.expected);
    // Builds 101 nested levels with none closed, then follows the first children down. Reading
    // stops at 16 levels, so input cannot nest without bound.
    std::string deep = Item("L", 0);
    for (int i = 0; i < 100; ++i)
        deep += kSub + Item("L", i);
    const auto items = ParseMenuDescription(deep);
    size_t depth = 0;
    for (const auto *level = &items; !level->empty(); level = &level->front().items)
        ++depth;
    EXPECT_EQ(depth, 16u);
}

TEST(MenuDescription, CompilesMenuTextToTheStoredForm)
{
    // One leading space means one level down, "~" parts the caption from the id, and a missing id
    // becomes 0. The byte order mark, blank lines, comments and the carriage return leave no
    // trace.
    const auto compiled = CompileMenuText("\xEF\xBB\xBF; the file menu\n"
                                          "&File\n"
                                          " &Open... ~ 1001 ; opens\r\n"
                                          " -\n"
                                          "\n"
                                          " Recent\n"
                                          "  ?~1100\n"
                                          "&Edit~ -7\n");
    ASSERT_TRUE(compiled);
    EXPECT_EQ(*compiled, Item("&File", 0) + kSub + Item("&Open...", 1001) + Item("-", 0) +
                             Item("Recent", 0) + kSub + Item("?", 1100) + kEnd + kEnd +
                             Item("&Edit", -7) + kEnd);
}

TEST(MenuDescription, MalformedMenuTextIsRefused)
{
    // In turn: a letter inside the number, no number after "~", no caption, an indented line with
    // no parent above it, and a number too large for 32 bits.
    for (const char *text : {"&File~10x1\n", "&File~\n", "~5\n", " &File\n", "A\n B~9999999999\n"})
        EXPECT_FALSE(CompileMenuText(text)) << text;
    EXPECT_FALSE(CompileMenuText(std::string(300, 'x')));
    EXPECT_EQ(*CompileMenuText(""), kEnd);
}

TEST(MenuDescription, FixedCommandsGetTheirOwnMenus)
{
    SetMenuResource("PASTEOPTIONS", Item("Keep", 3371) + Item("Paste again", 3370) + kEnd);
    SetMenuResource("CELLALIGN", Item("Top left", 16120) + kEnd);
    // Ids 3370 and 16119 draw their caption and submenu from elsewhere, so "x", "dropped" and "y"
    // must not survive.
    const std::string data = Item("x", 3370) + kSub + Item("dropped", 1) + kEnd + Item("Table", 0) +
                             kSub + Item("y", 16119) + kEnd + kEnd;
    const auto items = MenuItemsFromData(data);
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].caption, "Pa&ste Options");
    ASSERT_EQ(items[0].items.size(), 2u);
    EXPECT_EQ(items[0].items[0].caption, "Keep");
    EXPECT_EQ(Notation(items[1].items), "Cell Alignment=16119[Top left=16120]");
    // The paste-options menu names its own command: the nesting stops.
    const TMenuItemData *level = &items[0];
    int depth = 0;
    // The second item has id 3370 again and so reopens the same menu. The limit of 100 ends this
    // loop even if the nesting did not.
    while (level->items.size() == 2 && depth < 100) {
        level = &level->items[1];
        ++depth;
    }
    EXPECT_LT(depth, 20);

    SetMenuResource("TEST", data);
    EXPECT_EQ(LoadMenuItems("TEST"), items);
    EXPECT_TRUE(LoadMenuItems("NO SUCH MENU").empty());
}

class MenuFromLanguagePack : public ScratchFolders
{
protected:
    void TearDown() override
    {
        UnloadUILanguagePack();
        UITextCatalogue().BindBuiltInTexts();
        ScratchFolders::TearDown();
    }

    // Opens the translator's folder holding the menu text.
    void LoadPackWithMenu(const std::string &name, const std::string &text)
    {
        const std::filesystem::path folder =
            std::filesystem::path(platform::WideToUtf8(GetProgramFolder(kUserDataFolder))) /
            "Lang" / "Test";
        std::filesystem::create_directories(folder / "Menus");
        // The unnamed streams close at the end of their statements, so both files are complete
        // before the pack is loaded.
        std::ofstream(folder / "General.txt") << "100 Test\n";
        std::ofstream(folder / "Menus" / (name + ".txt")) << text;
        TLanguagePackStartup startup;
        startup.languageCode = "de";
        LoadUILanguagePack(startup);
        ASSERT_TRUE(LanguagePackState().translatorMode);
    }
};

TEST_F(MenuFromLanguagePack, PackTextReplacesTheBuiltInMenuUnlessMalformed)
{
    SetMenuResource("PACKED", Item("Built in", 5) + kEnd);
    LoadPackWithMenu("PACKED", "&Datei\n &Neu~100\n");
    EXPECT_EQ(Notation(LoadMenuItems("PACKED")), "&Datei=0[&Neu=100]");

    // The last id is 1O1 with a letter O. One bad line rejects the whole text, including its good
    // lines, and the built-in menu is used.
    LoadPackWithMenu("PACKED", "&Datei\n &Neu~100\n &Offnen~1O1\n");
    EXPECT_EQ(Notation(LoadMenuItems("PACKED")), "Built in=5");
}

} // namespace

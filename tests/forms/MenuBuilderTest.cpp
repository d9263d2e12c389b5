/*
 * Describes menus as byte strings, builds them with BuildMenuFromData and compares the resulting
 * trees as short texts. Named descriptions are stored with SetMenuResource before the menus that
 * use them are built or extended. Further tests cover finding an item by its command and copying
 * items into another menu.
 */
#include "forms/MenuBuilder.h"

#include "TestApplication.h"

#include <QAction>
#include <QMenu>

#include <gtest/gtest.h>

#include <string>

namespace {

std::string Item(const std::string &caption, int32_t id)
{
    return MenuItemBytes(caption, id);
}

// kSub after an item opens that item's submenu, and kEnd closes the current level. The top level
// needs its own kEnd too, so a description with one submenu ends in two.
const std::string kSub(1, char(kMenuSubmenu));
const std::string kEnd(1, char(kMenuLevelEnd));

// The notation of a menu: caption=id, separators as "|", submenus in brackets.
std::string Notation(const QMenu &menu)
{
    std::string text;
    for (const QAction *action : menu.actions()) {
        if (!text.empty())
            text += ' ';
        // A separator is written without caption or command, so it must be handled before those
        // are read.
        if (action->isSeparator()) {
            text += '|';
            continue;
        }
        text += action->text().toStdString() + "=" + std::to_string(MenuItemCommand(*action));
        // Calls itself for a submenu, so nested levels give nested brackets.
        if (action->menu())
            text += "[" + Notation(*action->menu()) + "]";
    }
    return text;
}

class MenuBuilderTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        TestApplication();
        // The stream test relies on these two: their items turn up under commands 3370 and 16119.
        SetMenuResource("PASTEOPTIONS", Item("Keep Text Only", 3372) + kEnd);
        SetMenuResource("CELLALIGN", Item("Top Left", 16120) + Item("Top Center", 16121) + kEnd);
    }
};

TEST_F(MenuBuilderTest, StreamBuildsTheMenuTree)
{
    // Command 3370 loses its "stale" child to the items of PASTEOPTIONS, and 16119 gets those of
    // CELLALIGN although it opens no submenu here. Both also change their captions. The caption
    // "-" becomes a separator.
    const std::string description = Item("&Edit", 0) + kSub + Item("&Undo", 3001) + Item("-", 0) +
                                    Item("Paste", 3370) + kSub + Item("stale", 1) + kEnd +
                                    Item("?", 3100) + kEnd + Item("T&able", 0) + kSub +
                                    Item("Cell", 16119) + Item("Insert", 0) + kSub +
                                    Item("Rows Above", 15910) + kEnd + kEnd + kEnd;
    QMenu menu;
    BuildMenuFromData(menu, description);
    EXPECT_EQ(Notation(menu), "&Edit=0[&Undo=3001 | Pa&ste Options=3370[Keep Text Only=3372] "
                              "?=3100] T&able=0[Cell Alignment=16119[Top Left=16120 Top "
                              "Center=16121] Insert=0[Rows Above=15910]]");
}

TEST_F(MenuBuilderTest, FindsItemsLastChildFirstAndParentsAfterChildren)
{
    // Command 7 occurs three times. Searching from the last item reaches C before A, and C's child
    // has command 9, so C is the answer; a search that starts in A's submenu finds A1.
    QMenu menu;
    BuildMenuFromData(menu, Item("A", 7) + kSub + Item("A1", 7) + kEnd + Item("B", 8) +
                                Item("C", 7) + kSub + Item("C1", 9) + kEnd + kEnd);
    ASSERT_NE(FindMenuItemByCommand(menu, 7), nullptr);
    EXPECT_EQ(FindMenuItemByCommand(menu, 7)->text(), "C");
    EXPECT_EQ(FindMenuItemByCommand(*menu.actions()[0]->menu(), 7)->text(), "A1");
    EXPECT_EQ(FindMenuItemByCommand(menu, 9)->text(), "C1");
    EXPECT_EQ(FindMenuItemByCommand(menu, 10), nullptr);
}

TEST_F(MenuBuilderTest, NamedMenuGoesToTheFrontOfASubmenu)
{
    SetMenuResource("INSERTED",
                    Item("One", 1) + Item("Two", 2) + kSub + Item("Deep", 3) + kEnd + kEnd);
    QMenu menu;
    BuildMenuFromData(menu,
                      Item("Host", 0) + kSub + Item("Old", 5) + kEnd + Item("Empty", 0) + kEnd);
    // Host already has a submenu, so the new items go ahead of Old in their own order. Empty has
    // none and must be given one.
    InsertNamedMenu(*menu.actions()[0], "INSERTED");
    InsertNamedMenu(*menu.actions()[1], "INSERTED");
    EXPECT_EQ(Notation(menu), "Host=0[One=1 Two=2[Deep=3] Old=5] Empty=0[One=1 Two=2[Deep=3]]");
}

TEST_F(MenuBuilderTest, CopiedItemsCarryTheirSubmenuAndTriggerTheSource)
{
    QMenu source;
    BuildMenuFromData(source, Item("Zoom", 0) + kSub + Item("100%", 40) + kEnd + kEnd);
    QAction *zoom100 = source.actions()[0]->menu()->actions()[0];
    // Set before copying, so that the check on the copy shows the property was taken over.
    zoom100->setCheckable(true);
    int triggered = 0;
    QObject::connect(zoom100, &QAction::triggered, [&triggered] { ++triggered; });

    QMenu popup;
    QAction *host = popup.addAction("host");
    AddMenuItemCopy(*host, *source.actions()[0]);
    EXPECT_EQ(Notation(popup), "host=0[Zoom=0[100%=40]]");
    // The path runs from the host through the copied Zoom to its first child, the counterpart of
    // zoom100.
    QAction *copy = host->menu()->actions()[0]->menu()->actions()[0];
    EXPECT_TRUE(copy->isCheckable());
    // The counter is connected to the source action alone, so it reaches 1 only if the copy passes
    // its trigger on, and does so once.
    copy->trigger();
    EXPECT_EQ(triggered, 1);
}

} // namespace

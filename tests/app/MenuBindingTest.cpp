/*
 * Builds real Qt menus from item lists and checks what a refresh makes of them: captions, enabled
 * and checked states, access keys, separators, and the recent document and window lists. A test
 * usually states its items as data, sets the state the refresh reads (command facts, mouse mode or
 * run state flags), refreshes, and compares the resulting actions. The small source classes
 * between the tests supply names and lists, either through a service slot or as pointers handed to
 * the refresh. Mode and flags live in the command manager, so a test that depends on one sets it
 * before refreshing.
 */
#include "AppTestFixture.h"

#include "tests/support/GuiApp.h"

#include "app/commands/rules/DocumentCommandFacts.h"
#include "app/commands/rules/EnabledStateRules.h"
#include "app/core/EnabledRuleContext.h"
#include "app/shell/menus/DynamicMenus.h"
#include "app/shell/menus/MenuBinding.h"
#include "app/shell/menus/MenuStreams.h"
#include "app/shell/toolbars/ToolbarImageStrip.h"
#include "app/wiring/ProgramToolbarPictures.h"
#include "forms/MenuBuilder.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

namespace {

class UndoFacts : public TCommandFacts
{
public:
    // Ignores the document and answers with the flag, so a test can switch undo on between two
    // refreshes without editing anything.
    bool CanUndo(const TDoc &) const override { return canUndo; }
    bool canUndo = false;
};

// Holds one owner menu per test, under which Menu() hangs the menus it builds, and puts command
// facts the test controls in place of the real ones.
class MenuBindingTest : public AppTestFixture
{
protected:
    void SetUp() override
    {
        // Qt needs its application object before the first widget, so this comes before the owner
        // menu is made.
        EnsureGuiApp();
        ownerMenu = std::make_unique<QMenu>();
        InstallEnabledStateRules(GetCommandManager());
        GetCommandManager().PushCommandTargetDoc(&NewDoc());
    }
    // Deletes the menus made by Menu() as well, since Qt deletes children with their parent.
    void TearDown() override { ownerMenu.reset(); }

    // The captions of a menu's items as shown: hidden items and list placeholders (which
    // the refresh hides) left out.
    static std::vector<QString> Shown(QMenu &menu)
    {
        // Captions keep their ampersands and any tabbed key, and a separator reads as "-", so a
        // whole menu can be compared with one list.
        std::vector<QString> captions;
        for (QAction *item : menu.actions())
            if (item->isVisible() && !IsListPlaceholder(MenuItemCommand(*item)))
                captions.push_back(item->isSeparator() ? QStringLiteral("-") : item->text());
        return captions;
    }

    // The new menu belongs to the owner: callers must not delete it, and the reference is good
    // until TearDown resets the owner.
    static QMenu &Menu(QMenu &owner, const std::vector<TMenuItemData> &items)
    {
        auto *menu = new QMenu(&owner);
        BuildMenuFromItems(*menu, items);
        return *menu;
    }

    UndoFacts facts;
    // Declared after facts because it is built from it; members are destroyed in reverse order, so
    // facts outlives it.
    ScopedService<const TCommandFacts> installedFacts{CommandFactsSlot(), facts};
    std::unique_ptr<QMenu> ownerMenu;
};

// Names every undo step "Cut & Paste" and gives Undo the key Ctrl+Z.
class UndoOnlyMenus final : public MenuBindingSource, public NoMenuRuleAnswers
{
public:
    // The inherited NoMenuRuleAnswers serves as the rule source, so one object fills both roles.
    MenuItemRuleSource &Rules() override { return *this; }
    QString CaptionWithKey(TCommandId id, const QString &caption) override
    {
        // Qt shows whatever follows a tab in a menu caption as the shortcut, apart from the
        // caption itself.
        return id == kCmdUndo ? caption + "\tCtrl+Z" : caption;
    }
    // The ampersand matters: Qt reads a single one as an access key mark, so the caption has to
    // double it to "Cut && Paste".
    QString UndoName() override { return QStringLiteral("Cut & Paste"); }
};

TEST_F(MenuBindingTest, TheUndoItemNamesTheOperationWithItsHotKey)
{
    UndoOnlyMenus binding;
    const ScopedService<MenuBindingSource> installed(MenuBindingSourceSlot(), binding);
    QMenu &menu = Menu(*ownerMenu, {{"&Undo", kCmdUndo, {}}});
    QAction *undo = menu.actions()[0];
    UpdateCommandMenu(menu, false);
    EXPECT_FALSE(undo->isEnabled());
    EXPECT_EQ(undo->text(), "&Undo\tCtrl+Z") << "nothing to undo: no operation name";
    facts.canUndo = true;
    // Refreshing twice shows that the name is put into the original caption each time; appending
    // to the shown text would give the name twice.
    UpdateCommandMenu(menu, false);
    UpdateCommandMenu(menu, false);
    EXPECT_TRUE(undo->isEnabled());
    EXPECT_EQ(undo->text(), "&Undo Cut && Paste\tCtrl+Z");
}

TEST_F(MenuBindingTest, ItemsRunTheirCommandsAndShowTheirState)
{
    std::vector<TCommandId> ran;
    // Only records the id, so the list shows which commands were triggered and in what order.
    GetCommandManager().SetBandExecutor(cbFile, [&ran](TCommandId id) {
        ran.push_back(id);
        return true;
    });
    QMenu &menu = Menu(*ownerMenu, {{"&Brush", kCmdFormatBrush, {}},
                                    {"?", kCmdRecentListStart, {}},
                                    {"&Tools", 0, {{"&Hand", kCmdEasyHand, {}}}}});
    BindMenuToCommands(&menu);
    BindMenuToCommands(&menu); // binding twice runs a command once
    // The brush item's check mark follows the mouse mode, so the mode is set before the refresh.
    // Easy Hand, in the submenu, must stay unchecked.
    GetCommandManager().SetMouseMode(mmFormatBrush);
    UpdateCommandMenu(menu, false);
    EXPECT_TRUE(menu.actions()[0]->isChecked());
    EXPECT_FALSE(menu.actions()[1]->isVisible()) << "a list placeholder never shows";
    QAction *hand = menu.actions()[2]->menu()->actions()[0];
    EXPECT_FALSE(hand->isChecked());
    // The submenu's item goes first, hence the order expected below. Two triggers must leave two
    // entries; a second connection from the repeated binding would leave four.
    hand->trigger();
    menu.actions()[0]->trigger();
    EXPECT_EQ(ran, (std::vector<TCommandId>{kCmdEasyHand, kCmdFormatBrush}));
    EXPECT_EQ(GetCommandManager().RunState() & kRunPopupMenuClick, 0u);
}

TEST_F(MenuBindingTest, TheMainMenuGetsAccessKeysOncePopUpMenusEveryTime)
{
    QMenuBar bar;
    QMenu *file = bar.addMenu("&File");
    // Menus added straight to the bar carry no command, so they get 0, the same value submenu
    // items have in the item lists.
    file->menuAction()->setData(0);
    QMenu *format = bar.addMenu("&Format");
    format->menuAction()->setData(0);
    QMenu &popup = Menu(
        *ownerMenu, {{"&New", kCmdCreateANewDocument, {}}, {"&Now", kCmdCreateANewDocument, {}}});
    // Clearing the flag makes the first refresh assign access keys whatever ran before. "&File"
    // keeps F, so "&Format" has to move on to its next letter and becomes "F&ormat".
    GetCommandManager().RunState() &= ~kRunAccessKeysAssigned;
    UpdateCommandMenu(bar, true);
    EXPECT_EQ(format->menuAction()->text(), "F&ormat");
    // Putting the old caption back reveals whether the next refresh assigns keys again: on the
    // main menu it must not.
    format->menuAction()->setText("&Format");
    UpdateCommandMenu(bar, true);
    EXPECT_EQ(format->menuAction()->text(), "&Format") << "not assigned a second time";
    UpdateCommandMenu(popup, false);
    EXPECT_EQ(Shown(popup), (std::vector<QString>{"&New", "N&ow"}));
    // The same trick on the pop-up menu gives the opposite result: N is taken by "&New", so each
    // refresh moves the mark to "N&ow" again.
    popup.actions()[1]->setText("&Now");
    UpdateCommandMenu(popup, false);
    EXPECT_EQ(Shown(popup)[1], "N&ow");
}

// The recent documents the test lists; opening one does nothing.
class ListedRecentDocuments final : public RecentDocumentsSource
{
public:
    std::vector<WideString> RecentFiles() override { return files; }
    void OpenRecentDocument(int) override {}

    std::vector<WideString> files;
};

// The window captions the test lists, the active one among them.
class ListedWindows final : public WindowListSource
{
public:
    // In the initialisers the inner names are the parameters, so the list is moved from the
    // argument into the member.
    ListedWindows(std::vector<QString> captions, int active)
        : captions(std::move(captions)), active(active)
    {
    }
    std::vector<QString> WindowCaptions() override { return captions; }
    // Counts from 0, so 9 means the tenth caption.
    int ActiveWindowIndex() override { return active; }

    std::vector<QString> captions;
    int active;
};

TEST_F(MenuBindingTest, TheRecentListAddsNothingWhenEmptyAndIsReplacedWhenRebuilt)
{
    QMenu &menu = Menu(*ownerMenu, {{"&Open", kCmdOpenDocument, {}},
                                    {"-", 0, {}},
                                    {"?", kCmdRecentListStart, {}},
                                    {"?", kCmdRecentListEnd, {}},
                                    {"-", 0, {}},
                                    {"E&xit", kCmdExit, {}}});
    ListedRecentDocuments listed;
    // A reference into the source, so assigning to it later changes what the next rebuild lists.
    std::vector<WideString> &recent = listed.files;
    const TDynamicMenuServices services{&listed, nullptr, nullptr, nullptr};
    // The flag asks for one rebuild and the refresh clears it, so it has to be set again before
    // each further rebuild.
    uint32_t runState = kRunRebuildRecent;
    RefreshDynamicMenus(menu, runState, services);
    EXPECT_EQ(runState, 0u);
    ASSERT_EQ(menu.actions().size(), 5) << "the end placeholder went with the old list";
    RefreshDynamicMenus(menu, runState, services);
    EXPECT_EQ(menu.actions().size(), 5) << "not stale: nothing rebuilt";
    runState = kRunRebuildRecent;
    RefreshDynamicMenus(menu, runState, services);
    EXPECT_EQ(menu.actions().size(), 5) << "only the start placeholder: nothing deleted";

    // Rebuilding twice must leave each document listed once. The ampersand in the first name is
    // doubled so that it shows as a character.
    recent = {u"/docs/a&b.rtf", u"/docs/c.txt"};
    runState = kRunRebuildRecent;
    RefreshDynamicMenus(menu, runState, services);
    runState = kRunRebuildRecent;
    RefreshDynamicMenus(menu, runState, services);
    EXPECT_EQ(Shown(menu), (std::vector<QString>{"&Open", "-", "/docs/a&&b.rtf", "/docs/c.txt", "-",
                                                 "Remove Obsolete", "Remove All", "-", "E&xit"}));
    // This index counts every action, including the hidden start placeholder, so it differs from
    // positions in Shown().
    EXPECT_EQ(MenuItemCommand(*menu.actions()[4]), -1);
}

TEST_F(MenuBindingTest, RedundantSeparatorsGoAtTheEndsAndWhenDoubled)
{
    QMenu &menu = Menu(*ownerMenu, {{"-", 0, {}},
                                    {"?", kCmdFavoritesListStart, {}},
                                    {"-", 0, {}},
                                    {"&A", kCmdCreateANewDocument, {}},
                                    {"-", 0, {}},
                                    {"?", kCmdWindowListStart, {}},
                                    {"-", 0, {}},
                                    {"&B", kCmdCreateANewDocument, {}},
                                    {"-", 0, {}},
                                    {"-", 0, {}},
                                    {"&C", kCmdCreateANewDocument, {}},
                                    {"-", 0, {}},
                                    {"?", kCmdRecentListEnd, {}}});
    // The refresh normally hides the placeholders; here the separator step is called alone, so the
    // test hides them. What stays visible is - - A - - B - - C -, and only the separators between
    // two items may survive, one for each gap.
    for (QAction *item : menu.actions())
        if (IsListPlaceholder(MenuItemCommand(*item)))
            item->setVisible(false);
    RemoveRedundantSeparators(menu);
    EXPECT_EQ(Shown(menu), (std::vector<QString>{"&A", "-", "&B", "-", "&C"}));
}

TEST_F(MenuBindingTest, TheWindowListNumbersNineDocumentsAndOffersTheRest)
{
    QMenu &menu = Menu(*ownerMenu, {{"&Cascade", kCmdCascade, {}},
                                    {"?", kCmdWindowListStart, {}},
                                    {"?", kCmdWindowListEnd, {}}});
    std::vector<QString> captions;
    for (int i = 1; i <= 10; ++i)
        captions.push_back(QStringLiteral("Doc %1.rtf").arg(i));
    // Ten captions are one more than the nine numbered items, and index 9 makes the one left over
    // the active window.
    ListedWindows windows{captions, 9};
    const TDynamicMenuServices services{nullptr, nullptr, &windows, nullptr};
    uint32_t runState = kRunRebuildWindowList;
    RefreshDynamicMenus(menu, runState, services);
    std::vector<QString> shown = Shown(menu);
    // Cascade, a separator, nine documents, Other; the separator before the end placeholder
    // has nothing after it and goes.
    ASSERT_EQ(shown.size(), 12u);
    EXPECT_EQ(shown[2], "&1 Doc 1.rtf");
    EXPECT_EQ(shown[10], "&9 Doc 9.rtf");
    EXPECT_EQ(shown[11], "O&ther...");
    // Positions in actions() are one higher than in Shown() here, because the hidden start
    // placeholder sits at index 1: "Other" is 11 among the shown items and 12 among all.
    QAction *other = menu.actions()[12];
    EXPECT_EQ(MenuItemCommand(*other), kCmdActivateDocument);
    EXPECT_TRUE(other->isChecked()) << "the active tenth document is among the others";
    EXPECT_EQ(MenuItemCommand(*menu.actions()[3]), kCmdActivateDocument1);
}

TEST_F(MenuBindingTest, CellAlignmentItemsShowTheirToolbarPictures)
{
    // The real facts: the submenu's own item has no executor and must stay enabled.
    DocumentCommandFacts documentFacts;
    // Replaces the fixture's facts for this test only. It is declared after documentFacts and so
    // is destroyed before it.
    ScopedService<const TCommandFacts> realFacts{CommandFactsSlot(), documentFacts};
    SetToolbarIconSize(true, tbsNormal);
    RegisterBuiltInMenus();
    QMenu &menu = Menu(*ownerMenu, LoadMenuItems("TABLE"));
    BindMenuToCommands(&menu);
    UpdateCommandMenu(menu, false);
    QAction *cellAlignment = FindMenuItemByCommand(menu, kCmdCellAlignmentMenu);
    ASSERT_NE(cellAlignment, nullptr);
    EXPECT_TRUE(cellAlignment->isEnabled());
    const QList<QAction *> items = cellAlignment->menu()->actions();
    ASSERT_EQ(items.size(), 9);
    for (QAction *item : items) {
        const TCommandId id = MenuItemCommand(*item);
        SCOPED_TRACE(id);
        const QImage shown = item->icon().pixmap(24, 24).toImage();
        // Both images are brought to one pixel format first, because images in different formats
        // can compare unequal even when they look the same.
        EXPECT_EQ(shown.convertToFormat(QImage::Format_ARGB32_Premultiplied),
                  GetCommandImageBitmap(id).convertToFormat(QImage::Format_ARGB32_Premultiplied));
    }
    // Items outside that range keep no picture.
    EXPECT_TRUE(FindMenuItemByCommand(menu, kCmdGridlines)->icon().isNull());
    FreeToolbarImages();
}

} // namespace

// The toolbar's drop-down menus: what each button's menu holds, the run-time lists they
// take in, and what an empty one says.
#include "AppTestFixture.h"

#include "app/EnabledStateRules.h"
#include "app/MenuStreams.h"
#include "app/ToolbarDropDowns.h"
#include "forms/MenuBuilder.h"
#include "tests/foundation/ScratchFolders.h"
#include "tests/support/GuiApp.h"

#include <QAction>
#include <QMenu>

namespace {

// The captions as shown, without the hot keys.
QStringList Captions(const QMenu &menu)
{
    QStringList captions;
    for (QAction *item : menu.actions())
        captions << item->text().section(u'\t', 0, 0);
    return captions;
}

class ToolbarDropDownsTest : public AppTestFixture
{
protected:
    static void SetUpTestSuite()
    {
        EnsureGuiApp();
        RegisterBuiltInMenus();
        RegisterDropDownMenus();
    }
    void SetUp() override { InstallEnabledStateRules(GetCommandManager()); }

    // The commands of the items, separators as 0.
    std::vector<TCommandId> Filled(TCommandId command)
    {
        FillDropDownMenu(menu, command, sources);
        std::vector<TCommandId> ids;
        for (QAction *item : menu.actions())
            ids.push_back(MenuItemCommand(*item));
        return ids;
    }
    QStringList Captions() const { return ::Captions(menu); }

    QMenu menu;
    TDropDownSources sources;
};

TEST_F(ToolbarDropDownsTest, EachButtonShowsItsOwnMenu)
{
    struct Case
    {
        TCommandId command;
        std::vector<TCommandId> items;
    };
    const Case cases[] = {
        {kCmdCreateANewDocument, {1000, 1001, 1002, 1004, 1006, 0, 105}},
        {kCmdSelectAll, {3740, 3745, 0, 3760, 3780, 3785}},
        {kCmdCellAlignment, {16120, 16123, 16126, 16121, 16124, 16127, 16122, 16125, 16128}},
        // Without a picture every reduction is hidden: only "(Empty)" shows.
        {kCmdReducePictureQuality, {15057, 15056, 15055, 15054, 15053, 15052, 15051, 15050, 0}},
        {kCmdInsertSectionBreak, {3080, 3081, 3082, 3083}},
        {kCmdSelectItem, {15951, 15952, 15953, 15954}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.command);
        EXPECT_EQ(Filled(c.command), c.items);
    }
    // Every named menu of the table compiles and holds something (the picture quality's
    // items only show with a picture selected).
    for (TCommandId command :
         {100,  120,  200,  300,   640,   850,   1260,  3360,  3485,  3580,  3600,   3740,
          4040, 8127, 9235, 15001, 15640, 15670, 15810, 15940, 15950, 16170, 100000, 101120}) {
        SCOPED_TRACE(command);
        EXPECT_FALSE(DropDownMenuName(command).empty());
        Filled(command);
        EXPECT_NE(Captions(), QStringList{"(Empty)"});
    }
}

TEST_F(ToolbarDropDownsTest, EmptyDropDownsSaySoAndCannotBeClicked)
{
    EXPECT_EQ(Filled(kCmdSaveDocument), std::vector<TCommandId>{0});
    EXPECT_EQ(Captions(), QStringList{"(Empty)"});
    EXPECT_FALSE(menu.actions()[0]->isEnabled());
    // Insert File without inserted files: no menu at all, only the note.
    EXPECT_EQ(Filled(kCmdInsertFile), std::vector<TCommandId>{0});
    EXPECT_EQ(Captions(), QStringList{"(No history)"});
    sources.insertedFiles = {u"/tmp/inserted.rtf"};
    EXPECT_EQ(Filled(kCmdInsertFile), (std::vector<TCommandId>{345, 346}));
}

TEST_F(ToolbarDropDownsTest, TheOpenMenuTakesInTheRecentDocuments)
{
    sources.recent.recentFiles = [] {
        return std::vector<WideString>{u"/docs/a&b.rtf", u"/docs/c.docx"};
    };
    Filled(kCmdOpenDocument);
    const QStringList captions = Captions();
    EXPECT_TRUE(captions.contains("/docs/a&&b.rtf"));
    EXPECT_TRUE(captions.contains("/docs/c.docx"));
    EXPECT_EQ(captions.indexOf("/docs/a&&b.rtf"), captions.indexOf("/docs/c.docx") - 1);
    EXPECT_LT(captions.indexOf("&Open..."), captions.indexOf("/docs/a&&b.rtf"));
}

class QuickTablesTest : public ScratchFolders
{
protected:
    void SetUp() override
    {
        ScratchFolders::SetUp();
        CreateCommandManager();
        sources.quickTablesFolder = W(Make("Clip Library/Tables"));
    }
    void TearDown() override
    {
        FreeCommandManager();
        ScratchFolders::TearDown();
    }

    QStringList Shown()
    {
        FillDropDownMenu(menu, kCmdInsertTable, sources);
        return Captions(menu);
    }

    // The application exists before the menu is made.
    QApplication &app = EnsureGuiApp();
    QMenu menu;
    TDropDownSources sources;
};

TEST_F(QuickTablesTest, TheTemplatesOfTheTablesFolderAreListedByName)
{
    EXPECT_EQ(Shown(), QStringList{"(Empty)"});
    EXPECT_FALSE(menu.actions()[0]->isEnabled());

    const std::string tables = root_ + "/Clip Library/Tables";
    WriteFile(tables + "/Wide.rtf", "{\\rtf1 x\\par}");
    WriteFile(tables + "/notes.txt", "not a table");
    Make("Clip Library/Tables/Sub");
    WriteFile(tables + "/Sub/Calendar.docx", "PK");
    WriteFile(tables + "/Sub/Ledger.DOC", "x");
    // Found at the next opening, sorted by path, then the way to edit them.
    EXPECT_EQ(Shown(), (QStringList{"Calendar", "Ledger", "Wide", "Edit Quick Tables..."}));
    QAction *edit = menu.actions().back();
    EXPECT_EQ(MenuItemCommand(*edit), 5260); // Quick Tables
    EXPECT_TRUE(edit->font().bold());
}

} // namespace

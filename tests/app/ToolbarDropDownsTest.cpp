// The toolbar's drop-down menus: what each button's menu holds, the run-time lists they
// take in, and what an empty one says.
#include "AppTestFixture.h"

#include "app/commands/rules/EnabledStateRules.h"
#include "app/shell/menus/MenuStreams.h"
#include "app/shell/toolbars/ToolbarDropDowns.h"
#include "forms/MenuBuilder.h"
#include "platform/Unicode.h"
#include "tests/foundation/ScratchFolders.h"
#include "tests/support/GuiApp.h"

#include <QAction>
#include <QMenu>

namespace {

// The captions as shown, without the hot keys.
QStringList Captions(const QMenu &menu)
{
    // A tab separates the caption from the hot key, so only the part before it is kept. The "&" of
    // the access key stays, and a separator gives an empty string.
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
        // The application must exist before the first fixture object is built, since its QMenu
        // member is a widget. The menus are registered once for the suite, before any test fills
        // one.
        EnsureGuiApp();
        RegisterBuiltInMenus();
        RegisterDropDownMenus();
    }
    void SetUp() override { InstallEnabledStateRules(GetCommandManager()); }

    // The commands of the items, separators as 0.
    std::vector<TCommandId> Filled(TCommandId command)
    {
        // Tests fill this one menu several times and compare all its items, so a filling has to
        // replace what the menu held before.
        FillDropDownMenu(menu, command, sources);
        std::vector<TCommandId> ids;
        for (QAction *item : menu.actions())
            ids.push_back(MenuItemCommand(*item));
        // Items without a command, such as files and notes, give 0 as well. In {0, 0, 345, 346}
        // the first 0 is a file and the second a separator, and only the captions tell them apart.
        return ids;
    }
    // Hides the free function of the same name within the class, hence the "::" in the call.
    QStringList Captions() const { return ::Captions(menu); }

    QMenu menu;
    TDropDownSources sources;
};

TEST_F(ToolbarDropDownsTest, EachButtonShowsItsOwnMenu)
{
    struct Case
    {
        TCommandId command;
        // Hidden items are listed too, because actions() returns them like the others. For the
        // picture quality the last 0 is the "(Empty)" note behind eight hidden commands.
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
        // The whole list is compared, so a menu fails only if the note is its single item.
        EXPECT_NE(Captions(), QStringList{"(Empty)"});
    }
}

TEST_F(ToolbarDropDownsTest, EmptyDropDownsSaySoAndCannotBeClicked)
{
    EXPECT_EQ(Filled(kCmdSaveDocument), std::vector<TCommandId>{0});
    EXPECT_EQ(Captions(), QStringList{"(Empty)"});
    // The note is an ordinary menu item, so it has to be disabled to keep it from being clicked.
    EXPECT_FALSE(menu.actions()[0]->isEnabled());
    // Insert File without inserted files: no menu at all, only the note.
    EXPECT_EQ(Filled(kCmdInsertFile), std::vector<TCommandId>{0});
    EXPECT_EQ(Captions(), QStringList{"(No history)"});
    sources.insertedFiles = {u"/tmp/inserted.rtf"};
    EXPECT_EQ(Filled(kCmdInsertFile), (std::vector<TCommandId>{0, 0, 345, 346}))
        << "the file, a separator, then the menu's own items";
}

// Two recent documents, one with an "&" in its name; opening one does nothing.
class TwoRecentDocuments final : public RecentDocumentsSource
{
public:
    std::vector<WideString> RecentFiles() override { return {u"/docs/a&b.rtf", u"/docs/c.docx"}; }
    void OpenRecentDocument(int) override {}
};

TEST_F(ToolbarDropDownsTest, TheOpenMenuTakesInTheRecentDocuments)
{
    TwoRecentDocuments recent;
    sources.recent.recent = &recent;
    Filled(kCmdOpenDocument);
    const QStringList captions = Captions();
    // A single "&" would mark the next letter as the access key and vanish from the name shown, so
    // it is doubled in the caption.
    EXPECT_TRUE(captions.contains("/docs/a&&b.rtf"));
    EXPECT_TRUE(captions.contains("/docs/c.docx"));
    EXPECT_EQ(captions.indexOf("/docs/a&&b.rtf"), captions.indexOf("/docs/c.docx") - 1);
    EXPECT_LT(captions.indexOf("&Open..."), captions.indexOf("/docs/a&&b.rtf"));
}

TEST_F(ToolbarDropDownsTest, RecentPicturesAndInsertedFilesGoToTheTopAndInsertWhenClicked)
{
    std::vector<WideString> inserted;
    // Stands in for the insertion and records each path it is given. Pictures and inserted files
    // both go through this one callback.
    sources.insertFile = [&inserted](const WideString &path) { inserted.push_back(path); };
    sources.insertedPictures = {u"/pics/a&b.png", u"/pics/c.jpg"};
    Filled(kCmdInsertPicture);
    QStringList captions = Captions();
    // The captions are read up to index 3 below, so the test stops here if there are fewer.
    ASSERT_GE(captions.size(), 4);
    EXPECT_EQ(captions.mid(0, 3), (QStringList{"/pics/a&&b.png", "/pics/c.jpg", ""}));
    EXPECT_EQ(captions[3], "&Picture...");
    // Item 1 is the second picture. The callback has to get the path itself, not the caption with
    // its doubled "&".
    menu.actions()[1]->trigger();
    EXPECT_EQ(inserted, std::vector<WideString>{u"/pics/c.jpg"});

    sources.insertedFiles = {u"/docs/letter.rtf"};
    EXPECT_EQ(Filled(kCmdInsertFile), (std::vector<TCommandId>{0, 0, 345, 346}));
    EXPECT_EQ(Captions().first(), "/docs/letter.rtf");
    menu.actions()[0]->trigger();
    EXPECT_EQ(inserted.back(), u"/docs/letter.rtf");
}

TEST_F(ToolbarDropDownsTest, ThePasteMenuListsTheClipboardHistoryThenItsClearCommand)
{
    // Filled without a history, this is the menu's fixed part, and the checks below measure the
    // additions against it.
    const std::vector<TCommandId> options = Filled(kCmdPaste);
    EXPECT_EQ(std::count(options.begin(), options.end(), kCmdEmptyClipboardHistory), 0)
        << "nothing about a history that is empty";
    std::vector<int> pasted;
    sources.clipboardHistory = {"first & last", "second"};
    sources.pasteHistoryItem = [&pasted](int index) { pasted.push_back(index); };
    const std::vector<TCommandId> ids = Filled(kCmdPaste);
    // The five additions are a separator, the two entries, another separator and the command that
    // clears the history.
    ASSERT_EQ(ids.size(), options.size() + 5);
    EXPECT_EQ(std::vector<TCommandId>(ids.begin(), ids.begin() + long(options.size())), options);
    const QStringList captions = Captions();
    EXPECT_EQ(captions.mid(int(options.size()), 4),
              (QStringList{"", "first && last", "second", ""}));
    // The "&" is removed first, so the check does not depend on which letter is the access key.
    EXPECT_EQ(QString(captions.last()).remove(u'&'), "Clear Clipboard History");
    EXPECT_EQ(ids.back(), kCmdEmptyClipboardHistory);
    // Behind the fixed options come the separator at + 0, "first & last" at + 1 and "second" at +
    // 2. The click must therefore report 1, the entry's place in the history and not in the menu.
    menu.actions()[int(options.size()) + 2]->trigger();
    EXPECT_EQ(pasted, std::vector<int>{1});
}

TEST(DateFormatItemsTest, EachFormatShowsNowAndRunsItsNumberedCommandTheCurrentChecked)
{
    constexpr int32_t kEnglishUS = 1033;
    // The whole part counts days from 30 December 1899 and the fraction is the time of day, so .5
    // is noon.
    constexpr double kMarch15th2023 = 45000.5; // noon
    for (const bool time : {false, true}) {
        SCOPED_TRACE(time ? "time" : "date");
        const std::vector<TDateFormatItem> items =
            DateFormatItems(time, kEnglishUS, kMarch15th2023);
        ASSERT_FALSE(items.empty());
        // Exactly one format is the current one, for dates and for times alike.
        EXPECT_EQ(std::count_if(items.begin(), items.end(),
                                [](const TDateFormatItem &i) { return i.Checked; }),
                  1);
        for (const TDateFormatItem &item : items) {
            EXPECT_GE(item.Command, 4260);
            EXPECT_LE(item.Command, 4300);
            const std::string caption = platform::WideToUtf8(item.Caption);
            // Noon reads 12 on both the 12-hour and the 24-hour clock, so each time format must
            // contain it. A date format may shorten the year to two digits.
            if (time)
                EXPECT_NE(caption.find("12"), std::string::npos) << caption;
            else
                EXPECT_TRUE(caption.find("2023") != std::string::npos ||
                            caption.find("23") != std::string::npos)
                    << caption;
        }
    }
}

class QuickTablesTest : public ScratchFolders
{
protected:
    void SetUp() override
    {
        // The base goes first because Make creates the tables folder inside the scratch folder.
        // TearDown runs in the reverse order.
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
        // The folder is read anew at each filling, so files written between two calls appear in
        // the second.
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
    // Not a document type, so it must be missing from the list.
    WriteFile(tables + "/notes.txt", "not a table");
    Make("Clip Library/Tables/Sub");
    WriteFile(tables + "/Sub/Calendar.docx", "PK");
    // Subfolders are searched too, and the extension counts in capitals as well. The content is no
    // real document, so the listing goes by file name alone. "Sub/..." sorts before "Wide.rtf",
    // which puts Calendar and Ledger ahead of Wide.
    WriteFile(tables + "/Sub/Ledger.DOC", "x");
    // Found at the next opening, sorted by path, then the way to edit them.
    EXPECT_EQ(Shown(), (QStringList{"Calendar", "Ledger", "Wide", "Edit Quick Tables..."}));
    QAction *edit = menu.actions().back();
    EXPECT_EQ(MenuItemCommand(*edit), 5260); // Quick Tables
    EXPECT_TRUE(edit->font().bold());
}

} // namespace

// Favourites: the folder list and its rows, links made into the tree, the menu's entries,
// and tidying that removes only links whose documents are gone.
#include "tests/services/ServicesTestFixture.h"
#include "tests/support/GuiApp.h"

#include "foundation/Shortcuts.h"
#include "services/Favorites.h"

#include <filesystem>

namespace {

namespace fs = std::filesystem;

class FavoritesTest : public ServicesTest
{
protected:
    static void SetUpTestSuite() { EnsureGuiApp(); }
    void SetUp() override
    {
        // The base set-up runs first, so the favourites folder is asked for only once the scratch
        // environment stands.
        ServicesTest::SetUp();
        root = U(FavoritesFolder());
    }
    std::string Document(const std::string &name)
    {
        const std::string path = Make("docs") + "/" + name;
        WriteFile(path, Rtf(name));
        return path;
    }

    // Ends with a separator: the tests append folder and link names to it directly.
    std::string root;
};

TEST_F(FavoritesTest, FoldersListTheRootFirstAndIndentFiveSpacesPerLevel)
{
    // Parents are created along the way, so "Work/New/Drafts" also yields Work and Work/New. The
    // dotted folder is there to be left out of the list.
    for (const char *folder : {"Work/Old", "Home", "Work/New/Drafts", ".hidden"})
        fs::create_directories(root + folder);
    const std::vector<WideString> folders = ListFavoritesFolders();
    // Folders are relative to the root, which is the empty string, and end with a slash. Each
    // parent stands before its children.
    EXPECT_EQ(folders, (std::vector<WideString>{u"", u"Home/", u"Work/", u"Work/New/",
                                                u"Work/New/Drafts/", u"Work/Old/"}));
    // A row shows the last part of the path alone, indented by depth: "Work/New/Drafts/" is three
    // levels down, so Drafts gets 15 spaces. The empty root path becomes "Favorites" with no
    // indent.
    EXPECT_EQ(FavoritesFolderRows(folders),
              (std::vector<WideString>{u"Favorites", u"     Home", u"     Work", u"          New",
                                       u"               Drafts", u"          Old"}));
}

TEST_F(FavoritesTest, LinksGoIntoTheirFolderAndTheMenuListsEmptyFoldersToo)
{
    const std::string letter = Document("letter.rtf");
    const std::string memo = Document("memo.rtf");
    ASSERT_TRUE(AddFavorite(W(letter), u""));
    // Work/Notes does not exist yet; adding the link has to create both levels.
    ASSERT_TRUE(AddFavorite(W(memo), u"Work/Notes"));
    EXPECT_FALSE(AddFavorite(W(memo), u"../outside")) << "nothing outside the root";
    fs::create_directories(root + "Empty");

    EXPECT_EQ(ResolveShortcut(W(root + "letter.rtf.lnk")), W(letter));
    EXPECT_EQ(ResolveShortcut(W(root + "Work/Notes/memo.rtf.lnk")), W(memo));
    EXPECT_FALSE(fs::exists(root + "../outside"));
    // A folder gets an entry of its own, with a closing slash, when it is empty. Work and
    // Work/Notes appear only as part of the link they hold.
    EXPECT_EQ(FavoritesMenuEntries(),
              (std::vector<WideString>{W(root + "Empty/"), W(root + "Work/Notes/memo.rtf.lnk"),
                                       W(root + "letter.rtf.lnk")}));
}

TEST_F(FavoritesTest, RemoveObsoleteKeepsLiveLinksAndNeverTouchesDocuments)
{
    const std::string kept = Document("kept.rtf");
    const std::string deleted = Document("deleted.rtf");
    const std::string moved = Document("moved.rtf");
    AddFavorite(W(kept), u"");
    AddFavorite(W(deleted), u"A");
    AddFavorite(W(moved), u"A/B");
    fs::remove(deleted);
    // A link stores a path, so renaming the document makes it as obsolete as deleting it does,
    // even though the content still exists.
    fs::rename(moved, moved + ".old");

    EXPECT_EQ(ObsoleteFavorites().size(), 2u);
    EXPECT_EQ(RemoveObsoleteFavorites(), 2);
    // The check looks at the link itself. fs::exists follows links, so it would report false for a
    // dangling link that had not been removed.
    EXPECT_TRUE(fs::is_symlink(root + "kept.rtf.lnk"));
    EXPECT_FALSE(fs::is_symlink(root + "A/deleted.rtf.lnk"));
    EXPECT_FALSE(fs::is_symlink(root + "A/B/moved.rtf.lnk"));
    EXPECT_TRUE(fs::exists(kept));
    EXPECT_TRUE(fs::exists(moved + ".old"));
    EXPECT_TRUE(ObsoleteFavorites().empty());
}

// Offers the files given (none: Cancel) and records the title asked with and what is added.
class ChoosingFavoritesHost final : public FavoritesHost
{
public:
    // An empty offer answers false, which the caller must treat as Cancel; the title is recorded
    // either way.
    bool ChooseDocuments(const WideString &asked, std::vector<WideString> &files) override
    {
        title = asked;
        files = offered;
        return !offered.empty();
    }
    void AddToFavorites(const WideString &file, const WideString &folder) override
    {
        added.emplace_back(file, folder);
    }
    void FavoritesChanged() override {}

    std::vector<WideString> offered;
    WideString title;
    std::vector<std::pair<WideString, WideString>> added;
};

TEST_F(FavoritesTest, AddDocumentsGoToTheRootWithoutAskingWhenThereAreNoFolders)
{
    const std::string a = Document("a.rtf");
    const std::string b = Document("b.rtf");
    ChoosingFavoritesHost host;
    host.offered = {W(a), W(b)};
    // No test folder was created under the root, so there is nothing to choose between and both
    // files get the empty folder. The host only records the calls, so no link is made.
    AddDocumentsToFavorites(host);
    EXPECT_EQ(host.title, u"Add Documents To Favorites");
    EXPECT_EQ(host.added,
              (std::vector<std::pair<WideString, WideString>>{{W(a), u""}, {W(b), u""}}));

    // Both lists are emptied: the first so that earlier additions do not count, the second so that
    // the host answers Cancel.
    host.added.clear();
    host.offered.clear();
    AddDocumentsToFavorites(host);
    EXPECT_TRUE(host.added.empty()) << "a cancelled choice adds nothing";
}

} // namespace

// Show bookmarks: the document's bookmark names in the browse list; typing the first
// letters of one and Enter goes to it, and a letter typed then lands there.
#include "ScriptedFileDialogs.h"
#include "SessionFixture.h"

#include "app/core/TCommandManager.h"
#include "document/TDoc.h"
#include "forms/TBrowseStrListForm.h"

#include <QApplication>
#include <QTest>

namespace {

class ShowBookmarksTest : public SessionFixture
{
protected:
    void SetUp() override { StartSession(dialogs_); }

    // Wraps the body in a minimal RTF document, writes it to a file and lets the scripted dialog
    // answer the open command with that name. The new document is the last one in the dispatcher's
    // list.
    TDoc &Open(const std::string &body)
    {
        const std::string name = root_ + "/marks.rtf";
        WriteFile(name, "{\\rtf1\\ansi " + body + "}");
        dialogs_.open = W(name);
        ExecuteCommand(kCmdOpenDocument);
        return *Dispatcher().Document(Dispatcher().DocumentCount() - 1);
    }
    // The command does not hand the list back, so it is looked up among the top-level windows.
    // Hidden ones are passed over, and null means that no list is showing.
    static TBrowseStrListForm *OpenList()
    {
        for (QWidget *widget : QApplication::topLevelWidgets())
            if (auto *list = dynamic_cast<TBrowseStrListForm *>(widget); list && list->isVisible())
                return list;
        return nullptr;
    }

    ScriptedFileDialogs dialogs_;
};

TEST_F(ShowBookmarksTest, TypingANamesFirstLettersAndEnterGoesToThatBookmark)
{
    TDoc &doc = Open("One {\\*\\bkmkstart alpha}a{\\*\\bkmkend alpha}\\par "
                     "Two {\\*\\bkmkstart beta}b{\\*\\bkmkend beta}\\par "
                     "Three {\\*\\bkmkstart gamma}c{\\*\\bkmkend gamma}\\par");
    ASSERT_TRUE(IsCommandEnabled(kCmdShowBookmarks));
    ExecuteCommand(kCmdShowBookmarks);
    TBrowseStrListForm *list = OpenList();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->Model().Items, (std::vector<WideString>{u"alpha", u"beta", u"gamma"}));
    // "be" matches beta alone, the second of the three names, hence index 1.
    QTest::keyClicks(list, "be");
    EXPECT_EQ(list->Model().ItemIndex, 1);
    QTest::keyClick(list, Qt::Key_Return);
    EXPECT_EQ(doc.Caret.Par, 1);
    // The bookmark starts after "Two ", which is four characters long.
    EXPECT_EQ(doc.Caret.Offset, 4);
    // Carries out pending deletions first, so that the check below sees the list really gone.
    FlushDeletes();
    EXPECT_FALSE(BrowseListOpen());
}

TEST_F(ShowBookmarksTest, ADocumentWithoutBookmarksOpensNoList)
{
    Open("No marks\\par");
    EXPECT_FALSE(IsCommandEnabled(kCmdShowBookmarks));
    // Called directly with no items, the list function itself opens nothing, independently of the
    // command being disabled.
    EXPECT_EQ(ShowBrowseList({}, {0, 0}, nullptr, nullptr), nullptr);
    EXPECT_FALSE(BrowseListOpen());
}

} // namespace

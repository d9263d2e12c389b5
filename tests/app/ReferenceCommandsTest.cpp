// The bookmark and hyperlink commands run through the command manager on an opened
// document: where they put the caret and the selection, what they do to the text and
// links, when they are enabled, and that one undo takes a change back.
#include "ScriptedFileDialogs.h"
#include "SessionFixture.h"

#include "document/OperationDispatcher.h"
#include "document/TDoc.h"
#include "document/fields/DocumentFields.h"
#include "document/selection/TCompoundFragment.h"
#include "editing/fields/BookmarkOperations.h"
#include "editing/fields/HyperlinkOperations.h"
#include "foundation/MessageBoxTables.h"
#include "foundation/settings/OptionalMessageAnswers.h"

#include <string>

namespace {

// Opens small RTF texts in a session and places links and the caret by character offsets in the
// first paragraph. Message boxes are answered with Yes unless a test sets another answer.
class ReferenceCommandsTest : public SessionFixture
{
protected:
    void SetUp() override
    {
        answer = mrYes;
        StartSession(dialogs_);
        // The bookmark order is kept outside the documents, so it is reset before and after each
        // test.
        SetBookmarksSortedByName(false);
    }
    void TearDown() override
    {
        SetBookmarksSortedByName(false);
        SessionFixture::TearDown();
    }

    // Wraps the fragment in an RTF document, saves it under a new numbered name and opens it by
    // command, with the caret at the start.
    TDoc &Open(const std::string &rtf)
    {
        const std::string name = root_ + "/doc" + std::to_string(++opened_) + ".rtf";
        WriteFile(name, "{\\rtf1\\ansi " + rtf + "\\par}");
        dialogs_.open = W(name);
        ExecuteCommand(kCmdOpenDocument);
        TDoc &doc = *Dispatcher().Document(Dispatcher().DocumentCount() - 1);
        doc.Caret = {0, 0};
        return doc;
    }
    // Makes the characters from one offset up to, but not including, the other into a link with
    // the given field code.
    static void Link(TDoc &doc, int32_t from, int32_t to, const std::u16string &code)
    {
        doc.Selection().SetRange(0, from, 0, to);
        doc.Caret = {0, to};
        WideString c = code;
        WideString shown;
        Perform(doc, TInsertHyperlinkRequest{c, shown});
    }
    // Empties the selection at the offset as well as moving the caret, so that no earlier range is
    // left for a command to act on.
    static void CaretAt(TDoc &doc, int32_t offset)
    {
        doc.Selection().SetRange(0, offset, 0, offset);
        doc.Caret = {0, offset};
    }

private:
    ScriptedFileDialogs dialogs_;
    int opened_ = 0;
};

TEST_F(ReferenceCommandsTest, BookmarkCommandsMoveInDocumentOrder)
{
    // The text is "ab cd ef", with zeta at 0 and alpha at 6: by name the order is the reverse of
    // the order in the text.
    TDoc &doc = Open("{\\*\\bkmkstart zeta}ab{\\*\\bkmkend zeta} cd {\\*\\bkmkstart alpha}ef"
                     "{\\*\\bkmkend alpha}");
    ExecuteCommand(kCmdSortBookmarksByName);
    EXPECT_TRUE(BookmarksSortedByName());
    EXPECT_EQ(GetCommandManager().GetCommandState(kCmdSortBookmarksByName), 1);
    struct Step
    {
        TCommandId id;
        int32_t caret;
    };
    // From 1 the next bookmark is at 6. Going on from there wraps to 0, going back from 0 wraps to
    // 6, and one more step back gives 0.
    const Step steps[] = {{kCmdNextBookmark, 6},
                          {kCmdNextBookmark, 0},
                          {kCmdPreviousBookmark, 6},
                          {kCmdPreviousBookmark, 0}};
    CaretAt(doc, 1);
    for (const Step &s : steps) {
        ASSERT_TRUE(IsCommandEnabled(s.id));
        ExecuteCommand(s.id);
        EXPECT_EQ(doc.Caret.Offset, s.caret) << s.id;
    }
    ExecuteCommand(kCmdSortBookmarksByLocation);
    EXPECT_FALSE(BookmarksSortedByName());

    TDoc &plain = Open("no marks");
    (void)plain;
    EXPECT_FALSE(IsCommandEnabled(kCmdNextBookmark));
}

TEST_F(ReferenceCommandsTest, HyperlinkCommandsActOnTheLinkAtTheCaret)
{
    struct Case
    {
        TCommandId id;
        std::string text;
        size_t links;
    };
    // The link covers "site", 4 to 8. Converting shows the address and keeps the link,
    // deactivating keeps the text without the link, and deleting removes both, which leaves the
    // two spaces around the word.
    const Case cases[] = {
        {kCmdConvertHyperlinkToURL, "see http://x.org/ now", 1},
        {kCmdDeactivateHyperlink, "see site now", 0},
        {kCmdDeleteHyperlink, "see  now", 0},
    };
    for (const Case &c : cases) {
        TDoc &doc = Open("see site now");
        CaretAt(doc, 1);
        EXPECT_FALSE(IsCommandEnabled(c.id)) << "no link at the caret";
        Link(doc, 4, 8, u"HYPERLINK \"http://x.org/\"");
        CaretAt(doc, 5);
        ASSERT_TRUE(IsCommandEnabled(c.id)) << c.id;
        ExecuteCommand(c.id);
        EXPECT_EQ(FirstParagraphText(doc), c.text) << c.id;
        // Offset 5 lies inside the former link text, and also inside the longer address that
        // converting puts there.
        CaretAt(doc, 5);
        EXPECT_EQ(SelectedHyperlinks(doc).size(), c.links) << c.id;
        // One undo takes back the command alone.
        ExecuteCommand(kCmdUndo);
        EXPECT_EQ(FirstParagraphText(doc), "see site now") << c.id;
    }
}

TEST_F(ReferenceCommandsTest, OpeningABookmarkLinkRecordsItForBackAndForward)
{
    // In "go here and there" the link covers 3 to 7 and the bookmark starts at 12, so opening
    // moves the caret to 12, Back to the link's start at 3 and Forward to 12 again.
    TDoc &doc = Open("go here and {\\*\\bkmkstart there}there{\\*\\bkmkend there}");
    Link(doc, 3, 7, u"HYPERLINK \\l \"there\"");
    CaretAt(doc, 4);
    EXPECT_FALSE(IsCommandEnabled(kCmdBack));
    ExecuteCommand(kCmdSelectHyperlink);
    EXPECT_EQ(doc.Selection().Active()->Start.Offset, 3);
    EXPECT_EQ(doc.Selection().Active()->End.Offset, 7);

    ExecuteCommand(kCmdOpenHyperlink);
    EXPECT_EQ(doc.Caret.Offset, 12);
    ASSERT_TRUE(IsCommandEnabled(kCmdBack));
    ExecuteCommand(kCmdBack);
    EXPECT_EQ(doc.Caret.Offset, 3);
    ASSERT_TRUE(IsCommandEnabled(kCmdForward));
    ExecuteCommand(kCmdForward);
    EXPECT_EQ(doc.Caret.Offset, 12);
    // Closing the history empties it, and with nothing to return to Back is disabled.
    ExecuteCommand(kCmdCloseHyperlinkHistory);
    EXPECT_TRUE(doc.LinkHistory.empty());
    EXPECT_FALSE(IsCommandEnabled(kCmdBack));
}

// Several links opened at once ask first; the stored "do not show again" answer opens
// them without asking. Each link to a bookmark moves the caret there, in list order.
TEST_F(ReferenceCommandsTest, OpeningSeveralHyperlinksAsksFirstUnlessTheAnswerIsStored)
{
    constexpr int32_t kOpenManyLinksEntry = 42;
    // The text is "one two xx yy": x starts at 8 and y at 11. When both links are opened in order
    // the caret ends at 11, the target of the last.
    TDoc &doc = Open("one two {\\*\\bkmkstart x}xx{\\*\\bkmkend x} "
                     "{\\*\\bkmkstart y}yy{\\*\\bkmkend y}");
    Link(doc, 0, 3, u"HYPERLINK \\l \"x\"");
    Link(doc, 4, 7, u"HYPERLINK \\l \"y\"");
    struct Case
    {
        uint8_t stored; // the optional message's remembered answer
        int32_t answer;
        size_t asked;
        int32_t caret; // afterwards
    } cases[] = {
        {0, mrNo, 1, 7},
        {0, mrYes, 2, 11},
        {kRememberedAnswerFlag | mbYes, mrNo, 2, 11},
    };
    for (const Case &c : cases) {
        SetOptionalMessageAnswer(kOpenManyLinksEntry, c.stored);
        answer = c.answer;
        doc.Selection().SetRange(0, 0, 0, 7);
        // Puts the caret back at 7 for each case, so that a refusal is seen as a caret that did
        // not move.
        doc.Caret = {0, 7};
        ASSERT_TRUE(IsCommandEnabled(kCmdOpenHyperlink));
        ExecuteCommand(kCmdOpenHyperlink);
        EXPECT_EQ(messages.size(), c.asked) << int(c.stored);
        EXPECT_EQ(doc.Caret.Offset, c.caret) << int(c.stored);
    }
    // The stored answer outlives the document, so it is cleared for the tests that follow.
    SetOptionalMessageAnswer(kOpenManyLinksEntry, 0);
}

} // namespace

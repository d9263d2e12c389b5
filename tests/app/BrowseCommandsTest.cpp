// Browsing by object on a document that holds one or two of every kind: the browse
// commands go from the start to the first object of the chosen kind and from the end
// back to the last, carry their kind in their names, and stop where there is none.
#include "ScriptedFileDialogs.h"
#include "SessionFixture.h"

#include "app/commands/edit/BrowseCommands.h"
#include "app/commands/edit/BrowseTargets.h"
#include "app/core/CommandNames.h"
#include "app/core/TCommandManager.h"
#include "app/dialogs/OverusedWordsWindow.h"
#include "document/TDoc.h"
#include "document/TPar.h"
#include "document/selection/TCompoundFragment.h"
#include "document/words/WordFrequencyTable.h"
#include "editing/CaretPlacement.h"
#include "foundation/settings/TOptionsHolder.h"

#include <QSpinBox>
#include <QTabWidget>
#include <QTest>
#include <QWindow>

#include <string>

namespace {

// A 2 x 2 pixel PNG.
constexpr const char *kPicture =
    "{\\pict\\pngblip\\picw2\\pich2\\picwgoal30\\pichgoal30 "
    "89504e470d0a1a0a0000000d4948445200000002000000020802000000fdd49a730000001149444154789c"
    "63f8cfc000440c60f23f001bf203fdf3e74bb10000000049454e44ae426082}";

// Paragraphs: 0 "Start", 1 "Head A", 2 objects (bookmark at 5, field at 10, link at 12,
// footnote reference at 18), 3 a page break and a picture at 5 on page 2, 4-6 a table,
// 7 the end of the first section, 8 "Head B" and 9 "End" on page 3.
std::string Fixture()
{
    return std::string("{\\stylesheet{\\s0 Normal;}{\\s1 heading 1;}}") +
           "Start\\par"
           "\\pard\\s1 Head A\\par\\pard "
           "Mark {\\*\\bkmkstart mark}here{\\*\\bkmkend mark} "
           "{\\field{\\*\\fldinst PAGE}{\\fldrslt 1}} "
           "{\\field{\\*\\fldinst HYPERLINK \"http://example.org\"}{\\fldrslt x}} "
           "note{\\chftn{\\footnote \\chftn note text}} end\\par"
           "\\page Pic " +
           kPicture +
           " end\\par"
           "\\trowd\\cellx2000\\cellx4000\\intbl A\\cell B\\cell\\row"
           "\\pard After\\sect "
           "\\pard\\s1 Head B\\par\\pard "
           "End\\par";
}

class BrowseCommandsTest : public SessionFixture
{
protected:
    void SetUp() override { StartSession(dialogs_); }

    TDoc &OpenFixture(const std::string &body = Fixture())
    {
        const std::string name = root_ + "/browse.rtf";
        WriteFile(name, "{\\rtf1\\ansi " + body + "}");
        dialogs_.open = W(name);
        ExecuteCommand(kCmdOpenDocument);
        return *Dispatcher().Document(Dispatcher().DocumentCount() - 1);
    }
    static void Browse(uint8_t kind, TCommandId id)
    {
        ASSERT_TRUE(ExecuteCommand(kCmdFind4230 + kind));
        ExecuteCommand(id);
    }

    ScriptedFileDialogs dialogs_;
};

struct BrowseCase
{
    const char *name;
    uint8_t kind;
    TTextPos first; // the next one from the start
    TTextPos last;  // the previous one from the end
};

TEST_F(BrowseCommandsTest, EachKindGoesToItsFirstAndLastObject)
{
    TDoc &doc = OpenFixture();
    const int32_t end = doc.MainCount() - 1;
    const BrowseCase cases[] = {
        {"graphic", brGraphic, {3, 5}, {3, 5}},   {"page", brPage, {3, 1}, {3, 1}},
        {"field", brField, {2, 10}, {2, 10}},     {"hyperlink", brHyperlink, {2, 12}, {2, 12}},
        {"bookmark", brBookmark, {2, 5}, {2, 5}}, {"footnote", brFootnote, {2, 18}, {2, 18}},
        {"heading", brHeading, {1, 0}, {8, 0}},   {"section", brSection, {8, 0}, {0, 0}},
        {"table", brTable, {4, 0}, {4, 0}},
    };
    for (const BrowseCase &c : cases) {
        SCOPED_TRACE(c.name);
        PlaceCaret(doc, {0, 0}, nullptr);
        Browse(c.kind, kCmdBrowseNext);
        EXPECT_EQ(doc.Caret.Par, c.first.Par);
        EXPECT_EQ(doc.Caret.Offset, c.first.Offset);
        PlaceCaret(doc, {end, 0}, nullptr);
        Browse(c.kind, kCmdBrowsePrevious);
        EXPECT_EQ(doc.Caret.Par, c.last.Par);
        EXPECT_EQ(doc.Caret.Offset, c.last.Offset);
        EXPECT_EQ(GetCommandManager().RunState() & kRunBrowsing, 0u);
    }
}

// Past the last object of a kind nothing moves; an inline picture is selected as its one
// character.
TEST_F(BrowseCommandsTest, NoFurtherObjectLeavesTheCaretAndAPictureIsSelected)
{
    TDoc &doc = OpenFixture();
    Browse(brGraphic, kCmdBrowseNext);
    const TTextRange *picture = doc.Selection().GetRange(0);
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->End.Offset - picture->Start.Offset, 1);
    for (const uint8_t kind : {brGraphic, brHyperlink, brFootnote}) {
        SCOPED_TRACE(int(kind));
        PlaceCaret(doc, {doc.MainCount() - 1, 1}, nullptr);
        Browse(kind, kCmdBrowseNext);
        EXPECT_EQ(doc.Caret.Par, doc.MainCount() - 1);
        EXPECT_EQ(doc.Caret.Offset, 1);
    }
}

TEST_F(BrowseCommandsTest, CommandNamesFollowTheChosenKindAndTheKindIsKept)
{
    OpenFixture();
    const struct
    {
        uint8_t kind;
        const char *previous, *next;
    } cases[] = {{brFind, "Previous find", "Next find"},
                 {brPage, "Previous page", "Next page"},
                 {brOverlongSentence, "Previous overlong sentence", "Next overlong sentence"},
                 {brTable, "Previous table", "Next table"}};
    for (const auto &c : cases) {
        ExecuteCommand(kCmdFind4230 + c.kind);
        EXPECT_EQ(GetOptionsHolder().General.NavObjType, c.kind);
        EXPECT_EQ(GetCommandName(kCmdBrowsePrevious, 0), c.previous);
        EXPECT_EQ(GetCommandName(kCmdBrowseNext, 0), c.next);
    }
}

// Browsing by page needs the pages of print layout.
TEST_F(BrowseCommandsTest, PagesAreBrowsedOnlyInPrintLayout)
{
    TDoc &doc = OpenFixture();
    ExecuteCommand(kCmdFind4230 + brPage);
    EXPECT_TRUE(IsCommandEnabled(kCmdBrowseNext));
    ExecuteCommand(kCmdDraftView);
    EXPECT_FALSE(IsCommandEnabled(kCmdBrowseNext));
    EXPECT_FALSE(IsCommandEnabled(kCmdBrowsePrevious));
    ExecuteCommand(kCmdFind4230 + brBookmark);
    EXPECT_TRUE(IsCommandEnabled(kCmdBrowseNext));
    PlaceCaret(doc, {0, 0}, nullptr);
    ExecuteCommand(kCmdBrowseNext);
    EXPECT_EQ(doc.Caret.Par, 2);
}

// With Shift held, browsing to the next page extends the selection from its anchor to the
// page's first line; without it the caret moves alone.
TEST_F(BrowseCommandsTest, ShiftExtendsThePageBrowseFromTheAnchor)
{
    TDoc &doc = OpenFixture();
    ExecuteCommand(kCmdFind4230 + brPage);
    PlaceCaret(doc, {0, 2}, nullptr);
    QWindow keyboard;
    keyboard.show();
    QTest::keyPress(&keyboard, Qt::Key_Shift, Qt::ShiftModifier);
    ExecuteCommand(kCmdBrowseNext);
    QTest::keyRelease(&keyboard, Qt::Key_Shift, Qt::NoModifier);
    QTest::keyClick(&keyboard, Qt::Key_B); // the offscreen system learns Shift is up
    const TTextRange &selected = *doc.Selection().GetRange(0);
    EXPECT_EQ(selected.Start.Par, 0);
    EXPECT_EQ(selected.Start.Offset, 2);
    EXPECT_GE(selected.End.Par, 2);
    EXPECT_TRUE(PosEqual(doc.Caret, selected.End));

    ExecuteCommand(kCmdBrowseNext);
    EXPECT_TRUE(IsRangeEmpty(*doc.Selection().GetRange(0)));
}

// A header edited in place is left before browsing through the body.
TEST_F(BrowseCommandsTest, BrowsingLeavesTheHeaderEditedInPlace)
{
    TDoc &doc = OpenFixture();
    ASSERT_TRUE(ExecuteCommand(kCmdHeaderFooter));
    ASSERT_NE(doc.EditedHeaderFooter, kNoHandle);
    Browse(brBookmark, kCmdBrowseNext);
    EXPECT_EQ(doc.EditedHeaderFooter, kNoHandle);
    EXPECT_EQ(doc.Caret.Par, 2);
}

// Browsing by repetition goes through the Overused Words window, which selects both words.
TEST_F(BrowseCommandsTest, RepetitionsAreBrowsedThroughTheOverusedWordsWindow)
{
    TDoc &doc = OpenFixture(
        "\\deflang1033\\plain\\lang1033 The report was long and the report was late.\\par");
    PlaceCaret(doc, {0, 0}, nullptr);
    Browse(brRepetition, kCmdBrowseNext);
    EXPECT_EQ(doc.Selection().Count(), 2);
}

TEST_F(BrowseCommandsTest, OverlongSentencesAreBrowsedThroughTheOverusedWordsWindow)
{
    TDoc &doc =
        OpenFixture("\\deflang1033\\plain\\lang1033 Short one. This one has five words now. "
                    "Tiny.\\par");
    TOverusedWordsForm &window = ShowOverusedWordsWindow();
    window.SentSizeEdt->setValue(5);
    // The browse turns to the Overlong Sentences page, with no word count on the way.
    window.ShowPage(OverusedWordsPage::Repetitions);
    PlaceCaret(doc, {0, 0}, nullptr);
    Browse(brOverlongSentence, kCmdBrowseNext);
    EXPECT_EQ(window.Pages->currentIndex(), static_cast<int>(OverusedWordsPage::OverlongSentences));
    EXPECT_EQ(WordFrequencyTableOf(doc), nullptr);
    const TTextRange *selected = doc.Selection().Active();
    ASSERT_NE(selected, nullptr);
    EXPECT_EQ(selected->Start.Offset, 11);
    EXPECT_EQ(selected->End.Offset, 39);
    // No further one: the browse says nothing, and the selection stays.
    Browse(brOverlongSentence, kCmdBrowseNext);
    EXPECT_EQ(doc.Selection().Active()->Start.Offset, 11);
}

} // namespace

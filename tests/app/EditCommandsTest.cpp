// Edit commands run through the command manager on a small opened document: what each
// does to the paragraphs or the selection, and that one undo takes a change back.
#include "ScriptedFileDialogs.h"
#include "SessionFixture.h"

#include "app/core/EnabledRuleContext.h"
#include "app/wiring/ProgramOperationServices.h"
#include "document/DocStateFlags.h"
#include "document/OperationDispatcher.h"
#include "document/TDoc.h"
#include "document/TInlineCode.h"
#include "document/TPar.h"
#include "document/fields/DocumentFields.h"
#include "document/fields/TField.h"
#include "document/fields/TFieldRegistry.h"
#include "document/selection/TCompoundFragment.h"
#include "document/tables/TableQueries.h"
#include "document/undo/EditStateFlags.h"
#include "document/view/DocumentViewMarks.h"
#include "docwindow/TDocForm.h"
#include "editing/NavigationMarks.h"
#include "editing/SelectionMatches.h"
#include "editing/text/Typing.h"
#include "foundation/settings/TOptionsHolder.h"
#include "layout/LocatePosition.h"

#include <string>
#include <vector>

namespace {

using Paragraphs = std::vector<std::u16string>;

// Paragraph marks are left out; breaks and other special characters show as the codes
// the paragraph text keeps for them.
Paragraphs TextOf(const TDoc &doc)
{
    Paragraphs pars;
    for (int32_t i = 0; i < doc.MainCount(); ++i) {
        const TPar &par = *doc.ParagraphAt(i);
        std::u16string text;
        for (int32_t offset = 0; offset + 1 < par.Length(); ++offset)
            text += par.CharAt(offset);
        pars.push_back(text);
    }
    return pars;
}

std::string Show(const Paragraphs &pars)
{
    std::string shown;
    for (const std::u16string &par : pars) {
        shown += '[';
        for (char16_t c : par)
            shown +=
                c >= 0x20 && c < 0x7F ? std::string(1, char(c)) : "<" + std::to_string(c) + ">";
        shown += ']';
    }
    return shown;
}

struct Range
{
    int32_t startPar, startOffset, endPar, endOffset;
};

bool operator==(const Range &a, const Range &b)
{
    return a.startPar == b.startPar && a.startOffset == b.startOffset && a.endPar == b.endPar &&
           a.endOffset == b.endOffset;
}

void PrintTo(const Range &r, std::ostream *out)
{
    *out << "(" << r.startPar << "," << r.startOffset << ")-(" << r.endPar << "," << r.endOffset
         << ")";
}

class EditCommandsTest : public SessionFixture
{
protected:
    void SetUp() override
    {
        answer = 1;
        StartSession(dialogs_);
    }

    // An opened document with the paragraphs of rtf, the caret in paragraph 0 at offset.
    TDoc &Open(const std::string &rtf, int32_t offset = 0)
    {
        const std::string name = root_ + "/doc" + std::to_string(++opened_) + ".rtf";
        WriteFile(name, "{\\rtf1\\ansi " + rtf + "\\par}");
        dialogs_.open = W(name);
        ExecuteCommand(kCmdOpenDocument);
        TDoc &doc = *Dispatcher().Document(Dispatcher().DocumentCount() - 1);
        doc.Caret = {0, offset};
        return doc;
    }
    static void Select(TDoc &doc, const Range &r)
    {
        doc.Selection().SetRange(r.startPar, r.startOffset, r.endPar, r.endOffset);
        doc.Caret = {r.endPar, r.endOffset};
    }

    // Runs the command, compares the paragraphs, and undoes it once.
    void RunAndUndo(TDoc &doc, TCommandId id, const Paragraphs &expected)
    {
        const Paragraphs before = TextOf(doc);
        ExecuteCommand(id);
        EXPECT_EQ(Show(TextOf(doc)), Show(expected)) << "command " << id;
        if (expected != before) {
            ExecuteCommand(kCmdUndo);
            EXPECT_EQ(Show(TextOf(doc)), Show(before)) << "undone, command " << id;
        }
    }

private:
    ScriptedFileDialogs dialogs_;
    int opened_ = 0;
};

// "Edit" "Flags": no fast navigation by Ctrl taps.
constexpr int32_t kFastNavigationOffFlag = 0x100000;

// The codes paragraph text keeps for the special characters.
constexpr char16_t kLineBreakCode = 7;
constexpr char16_t kColumnBreakCode = 6;
constexpr char16_t kPageBreakCode = 8;

TEST_F(EditCommandsTest, CharactersAndBreaksAreTypedAndUndoneInOneStep)
{
    struct Case
    {
        TCommandId id;
        int32_t caret;
        Paragraphs expected;
    };
    const std::u16string page(1, kPageBreakCode);
    const Case cases[] = {
        {kCmdInsertParagraphEndMark, 2, {u"Ab", u" cd"}},
        {kCmdInsertLineBreak, 2, {u"Ab" + std::u16string(1, kLineBreakCode) + u" cd"}},
        {kCmdInsertPageBreak, 2, {u"Ab", page, u" cd"}}, // a page break stands alone
        {kCmdInsertPageBreak, 0, {page, u"Ab cd"}}, // at a paragraph start no mark goes before it
        {kCmdInsertColumnBreak, 2, {u"Ab", std::u16string(1, kColumnBreakCode) + u" cd"}},
        {3004, 2, {u"Ab\u00A9 cd"}},
        {kCmdInsertEllipsis, 2, {u"Ab\u2026 cd"}},
        {kCmdInsertLongDash, 2, {u"Ab\u2014 cd"}},
        {kCmdInsertLeftDoubleQuote, 2, {u"Ab\u201C cd"}},
        {kCmdInsertRightGermanQuote,
         2,
         {u"Ab\u201C cd"}}, // the right German quote is the left double quote
        {3024, 2, {u"Ab\u00B6 cd"}},
        {kCmdInsert1_4EmSpace, 2, {u"Ab\u2005 cd"}},
    };
    for (const Case &c : cases) {
        TDoc &doc = Open("Ab cd", c.caret);
        RunAndUndo(doc, c.id, c.expected);
    }
    EXPECT_TRUE(messages.empty()) << messages.front();
}

TEST_F(EditCommandsTest, APageBreakReplacesTheSelectionOfItsFirstRange)
{
    TDoc &doc = Open("Abcdef");
    Select(doc, {0, 1, 0, 3});
    doc.Selection().InsertRange(1, TTextRange{{0, 4}, {0, 5}});
    RunAndUndo(doc, kCmdInsertPageBreak, {u"A", std::u16string(1, kPageBreakCode), u"def"});
}

TEST_F(EditCommandsTest, EnterOverAParagraphBeforeATableKeepsItsMark)
{
    // "Before", a table of one cell "A" (and its row end), "After".
    TDoc &doc = Open("Before\\par \\trowd\\cellx2000\\intbl A\\cell\\row\\pard After");
    Select(doc, {0, 0, 0, 7}); // the whole paragraph, its mark too
    ExecuteCommand(kCmdInsertParagraphEndMark);
    EXPECT_EQ(Show(TextOf(doc)), Show({u"", u"", u"A", u"", u"After"}));
    EXPECT_FALSE(IsParInTable(doc, 1)) << "the mark before the table stays";
    EXPECT_TRUE(IsParInTable(doc, 2));
}

TEST_F(EditCommandsTest, ASectionBreakStartsANewSectionUntilUndone)
{
    for (TCommandId id : {kCmdInsertSectionBreakContinuous, kCmdInsertSectionBreakNextPage,
                          kCmdInsertSectionBreakEvenPage, kCmdInsertSectionBreakOddPage}) {
        TDoc &doc = Open("Ab cd", 2);
        ExecuteCommand(id);
        ASSERT_EQ(doc.Sections().size(), 2u) << "command " << id;
        EXPECT_EQ(doc.MainCount(), 2) << "command " << id;
        // The break belongs to the section it ends.
        EXPECT_EQ(doc.Sections()[0]->Format.BreakFlag, id - kCmdInsertSectionBreakContinuous)
            << "command " << id;
        ExecuteCommand(kCmdUndo);
        EXPECT_EQ(doc.Sections().size(), 1u) << "undone, command " << id;
        EXPECT_EQ(Show(TextOf(doc)), Show({u"Ab cd"})) << "undone, command " << id;
    }
}

TEST_F(EditCommandsTest, WordAndLineDeletesTakeTheirStretchAroundTheCaret)
{
    struct Case
    {
        TCommandId id;
        int32_t caret;
        Paragraphs expected;
    };
    const std::u16string br(1, kLineBreakCode);
    const std::string lines = "One\\line two\\line three"; // lines "One|", "two|", "three"
    const Case words[] = {
        {kCmdDeletePreviousWord, 8, {u"One three"}},     // from the previous word's start
        {kCmdDeletePreviousWord, 6, {u"One o three"}},   // inside a word: back to its start
        {kCmdDeletePreviousWord, 0, {u"One two three"}}, // nothing before the story start
        {kCmdDeleteNextWord, 4, {u"One three"}},         // up to the next word's start
        {kCmdDeleteNextWord, 5, {u"One tthree"}},
    };
    // Smart cut and paste off: the spaces around a deleted word stay as they are.
    int32_t &editFlags = GetOptionsHolder().Edit.Flags;
    const int32_t savedFlags = editFlags;
    editFlags &= ~int32_t(kEditFlagSmartCutPaste);
    for (const Case &c : words)
        RunAndUndo(Open("One two three", c.caret), c.id, c.expected);
    editFlags = savedFlags | int32_t(kEditFlagSmartCutPaste); // on: no word is left glued
    RunAndUndo(Open("One two three", 5), kCmdDeleteNextWord, {u"One t three"});
    editFlags = savedFlags;
    const Case inLines[] = {
        {kCmdDeleteCurrentLine, 5, {u"One" + br + u"three"}}, // the whole line, its break too
        {kCmdDeleteToBeginningOfLine,
         6,
         {u"One" + br + u"o" + br + u"three"}}, // line start to the caret
        {kCmdDeleteToEndOfLine,
         5,
         {u"One" + br + u"t" + br + u"three"}}, // the break that ends it stays
        {kCmdDeleteToEndOfLine, 9, {u"One" + br + u"two" + br + u"t"}}, // the paragraph mark stays
        {kCmdDeleteToBeginningOfLine,
         4,
         {u"One" + br + u"two" + br + u"three"}}, // nothing at the line start
    };
    for (const Case &c : inLines)
        RunAndUndo(Open(lines, c.caret), c.id, c.expected);
    EXPECT_TRUE(messages.empty()) << messages.front();
}

// Main text "Text", then a footnote "Note" whose closing mark ends the note's field.
std::unique_ptr<TDoc> NoteDocument()
{
    std::unique_ptr<TDoc> doc = NewDocumentWithoutWindow();
    const ObjectHandle note = doc->AddField(std::make_unique<TField>(fkNote));
    doc->ParagraphAt(0)->AppendText(u"Text");
    doc->ParagraphAt(0)->AppendCode(icSpecialChar, scParMark);
    TPar &par = doc->AppendParagraph(spFootnotes, NewPar(*doc));
    par.AppendCode(icFieldBegin, note);
    par.AppendText(u"Note");
    par.AppendCode(icSpecialChar, scParMark);
    par.AppendCode(icFieldEnd, note);
    doc->SetStateFlag(sfFieldPositionsStale, true);
    return doc;
}

TEST_F(EditCommandsTest, TheClosingMarkOfANoteStaysWhateverDeletesAtIt)
{
    struct Case
    {
        TCommandId id;
        Range place; // a caret when empty
        bool refused;
        int32_t length; // of the note's paragraph afterwards, its mark included
    };
    const Case cases[] = {
        {kCmdDelete, {1, 4, 1, 4}, true, 5},          // Delete at the mark
        {kCmdDelete, {1, 2, 1, 5}, true, 5},          // a selection that takes it
        {kCmdDeleteNextWord, {1, 0, 1, 0}, false, 1}, // up to the mark, which stays
        {kCmdDeleteSelectionCharacterBeforeCursor,
         {1, 4, 1, 4},
         false,
         4}, // Backspace before it takes the letter
    };
    for (const Case &c : cases) {
        messages.clear();
        std::unique_ptr<TDoc> doc = NoteDocument();
        GetCommandManager().PushCommandTargetDoc(doc.get());
        doc->Caret = {c.place.endPar, c.place.endOffset};
        if (c.place.startOffset != c.place.endOffset)
            doc->Selection().SetRange(c.place.startPar, c.place.startOffset, c.place.endPar,
                                      c.place.endOffset);
        ExecuteCommand(c.id);
        GetCommandManager().PopCommandTargetDoc();
        EXPECT_EQ(messages.size(), c.refused ? 1u : 0u) << "command " << c.id;
        EXPECT_EQ(doc->ParagraphAt(1)->Length(), c.length) << "command " << c.id;
    }
}

TEST_F(EditCommandsTest, AWordDeleteStartsFromTheSelectionStartAndDropsTheSelection)
{
    TDoc &doc = Open("One two three");
    Select(doc, {0, 5, 0, 7});
    RunAndUndo(doc, kCmdDeletePreviousWord, {u"One wo three"});
    EXPECT_TRUE(IsFragmentEmpty(&doc.Selection()));
}

TEST_F(EditCommandsTest, SelectionUnitsSelectAroundTheCaretWithTheAnchorAtTheStart)
{
    struct Case
    {
        TCommandId id;
        int32_t caret;
        Range expected;
    };
    // "One two. Three|four." then "Next"; | is a line break.
    const Case cases[] = {
        {kCmdSelectCurrentWord, 5, {0, 4, 0, 7}},       // the word
        {kCmdSelectCurrentWord, 20, {0, 15, 0, 19}},    // at the paragraph end: the word before it
        {kCmdSelectCurrentLine, 2, {0, 0, 0, 15}},      // the laid-out line, its break included
        {kCmdSelectCurrentLine, 17, {0, 15, 0, 21}},    // the last line, its mark included
        {kCmdSelectCurrentSentence, 10, {0, 9, 0, 20}}, // the sentence
        {kCmdSelectCurrentParagraph, 3, {0, 0, 0, 21}}, // the paragraph with its mark
        {kCmdSelectCurrentPage, 3, {0, 0, 1, 5}},       // the page
        {kCmdSelectCurrentSection, 3, {0, 0, 1, 5}},    // the section
    };
    for (const Case &c : cases) {
        TDoc &doc = Open("One two. Three\\line four.\\par Next", c.caret);
        ExecuteCommand(c.id);
        const TTextRange &range = *doc.Selection().GetRange(0);
        EXPECT_EQ(doc.Selection().Count(), 1) << "command " << c.id;
        EXPECT_EQ((Range{range.Start.Par, range.Start.Offset, range.End.Par, range.End.Offset}),
                  c.expected)
            << "command " << c.id << " at " << c.caret;
        EXPECT_EQ(doc.Anchor.Offset, c.expected.startOffset) << "command " << c.id;
        EXPECT_EQ(doc.Caret.Offset, c.expected.startOffset) << "command " << c.id;
        EXPECT_EQ(doc.History().UndoEntry(), nullptr) << "selecting changes nothing, " << c.id;
    }
}

TEST_F(EditCommandsTest, SelectAllSelectsTheWholeStory)
{
    TDoc &doc = Open("One\\par Two", 1);
    ExecuteCommand(kCmdSelectAll);
    const TTextRange &range = *doc.Selection().GetRange(0);
    EXPECT_EQ((Range{range.Start.Par, range.Start.Offset, range.End.Par, range.End.Offset}),
              (Range{0, 0, 1, 4}));
}

TEST_F(EditCommandsTest, InvertSelectionSelectsWhatWasNotSelected)
{
    TDoc &doc = Open("Abcdef\\par Gh");
    Select(doc, {0, 2, 0, 4});
    ExecuteCommand(kCmdInvertSelection);
    ASSERT_EQ(doc.Selection().Count(), 2);
    const TTextRange &before = *doc.Selection().GetRange(0);
    const TTextRange &after = *doc.Selection().GetRange(1);
    EXPECT_EQ((Range{before.Start.Par, before.Start.Offset, before.End.Par, before.End.Offset}),
              (Range{0, 0, 0, 2}));
    EXPECT_EQ((Range{after.Start.Par, after.Start.Offset, after.End.Par, after.End.Offset}),
              (Range{0, 4, 1, 3}));
}

TEST_F(EditCommandsTest, JoiningAndSortingNeedASelectionOfSeveralParagraphs)
{
    TDoc &doc = Open("One two\\par Three");
    for (TCommandId id : {kCmdJoinParagraphs, kCmdSortInAscendingOrder, kCmdSortInDescendingOrder})
        EXPECT_FALSE(IsCommandEnabled(id)) << "no selection, " << id;
    Select(doc, {0, 0, 0, 3});
    for (TCommandId id :
         {kCmdJoinParagraphs, kCmdSortInAscendingOrder, kCmdSortInDescendingOrder}) {
        EXPECT_FALSE(IsCommandEnabled(id)) << "one paragraph, " << id;
        EXPECT_EQ(GetCommandManager().LastDisabledReason(), drOneParagraph) << id;
    }
    Select(doc, {0, 0, 1, 2});
    for (TCommandId id : {kCmdJoinParagraphs, kCmdSortInAscendingOrder, kCmdSortInDescendingOrder})
        EXPECT_TRUE(IsCommandEnabled(id)) << id;
}

TEST_F(EditCommandsTest, ParagraphCommandsChangeTheSelectedParagraphsInOneUndoStep)
{
    struct Case
    {
        TCommandId id;
        Range selection;
        Paragraphs expected;
    };
    const std::string pars = "bravo\\par charlie\\par alpha";
    const Case cases[] = {
        {kCmdJoinParagraphs, {0, 0, 2, 5}, {u"bravo charlie alpha"}},
        {kCmdJoinParagraphs, {0, 2, 1, 3}, {u"bravo charlie", u"alpha"}},
        {kCmdSortInAscendingOrder, {0, 0, 2, 5}, {u"alpha", u"bravo", u"charlie"}},
        {kCmdSortInDescendingOrder, {0, 0, 2, 5}, {u"charlie", u"bravo", u"alpha"}},
        {kCmdSortInAscendingOrder,
         {0, 0, 1, 3},
         {u"bravo", u"charlie", u"alpha"}}, // already in order
        {kCmdMoveParagraphsDown, {0, 1, 0, 2}, {u"charlie", u"bravo", u"alpha"}},
        {kCmdMoveParagraphsUp, {1, 0, 1, 2}, {u"charlie", u"bravo", u"alpha"}},
        {kCmdMoveParagraphsUp,
         {0, 1, 0, 2},
         {u"bravo", u"charlie", u"alpha"}}, // the first stays first
    };
    for (const Case &c : cases) {
        TDoc &doc = Open(pars);
        Select(doc, c.selection);
        RunAndUndo(doc, c.id, c.expected);
    }
}

TEST_F(EditCommandsTest, SplitBreaksAParagraphAtItsDisplayedLineEnds)
{
    TDoc &doc = Open("One\\line two\\line three");
    TTextPos end{0, 13};
    LocatePosition(doc, end, false, nullptr); // splitting goes by the laid-out lines
    const std::u16string br(1, kLineBreakCode);
    RunAndUndo(doc, kCmdSplitParagraphs, {u"One" + br, u"two" + br, u"three"});
}

TEST_F(EditCommandsTest, MovingParagraphsThatHoldABookmarkOnlyInPartIsRefused)
{
    // "One", "Two", "Three", "Four" with a bookmark from the start of "Two" into "Three".
    std::unique_ptr<TDoc> doc = NewDocumentWithoutWindow();
    const ObjectHandle mark = doc->AddField(std::make_unique<TField>(fkBookmark));
    const char16_t *texts[] = {u"One", u"Two", u"Thr", u"Four"};
    for (int i = 0; i < 4; ++i) {
        TPar &par = i == 0 ? *doc->ParagraphAt(0) : doc->AppendParagraph(spMain, NewPar(*doc));
        if (i == 1)
            par.AppendCode(icFieldBegin, mark);
        par.AppendText(texts[i]);
        if (i == 2) {
            par.AppendCode(icFieldEnd, mark);
            par.AppendText(u"ee");
        }
        par.AppendCode(icSpecialChar, scParMark);
    }
    doc->SetStateFlag(sfFieldPositionsStale, true);
    GetCommandManager().PushCommandTargetDoc(doc.get());
    doc->Caret = {1, 1};
    ExecuteCommand(kCmdMoveParagraphsUp);
    EXPECT_EQ(Show(TextOf(*doc)), Show({u"One", u"Two", u"Three", u"Four"}));
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].find("bookmarks or fields"), std::string::npos) << messages[0];
    doc->Caret = {3, 1};
    ExecuteCommand(kCmdMoveParagraphsUp); // a paragraph that holds no part of it moves
    EXPECT_EQ(Show(TextOf(*doc)), Show({u"One", u"Two", u"Four", u"Three"}));
    GetCommandManager().PopCommandTargetDoc();
}

TEST_F(EditCommandsTest, InsertKeySwitchesBetweenInsertAndOverwrite)
{
    Open("Ab");
    const bool before = OvertypeMode();
    ExecuteCommand(kCmdToggleInsertOverwriteMode);
    EXPECT_EQ(OvertypeMode(), !before);
    ExecuteCommand(kCmdToggleInsertOverwriteMode);
    EXPECT_EQ(OvertypeMode(), before);
}

TEST_F(EditCommandsTest, CenteringScrollsToTheMiddleOfTheDocumentsWidth)
{
    TDoc &doc = Open("Ab");
    doc.SetZoom(400);
    ASSERT_GT(doc.Extent.x, doc.Window()->ClientWidth());
    ExecuteCommand(kCmdCenterDocumentWindowHorizontally);
    EXPECT_EQ(doc.ScrollPos().x, (doc.Extent.x - doc.Window()->ClientWidth()) / 2);
}

// The last paragraph selected whole, or its only line, goes with its mark.
TEST_F(EditCommandsTest, DeletingTheWholeLastParagraphRemovesIt)
{
    struct Case
    {
        TCommandId select; // 0: none
        TCommandId remove;
    };
    for (const Case &c :
         {Case{kCmdSelectCurrentParagraph, kCmdDelete}, Case{0, kCmdDeleteCurrentLine}}) {
        TDoc &doc = Open("One\\par Two");
        doc.Caret = {1, 1};
        if (c.select != 0)
            ExecuteCommand(c.select);
        RunAndUndo(doc, c.remove, {u"One"});
    }
}

// Lock selection locks a selection, then unlocks the fragment the caret touches; Include
// adds a range; Navigate among recent locations goes to the last edit.
TEST_F(EditCommandsTest, LockCommandsKeepFragmentsAndNavigationReturnsToEdits)
{
    TDoc &doc = Open("Abcdef ghij");
    EXPECT_FALSE(IsCommandEnabled(kCmdLockSelection)) << "no selection, nothing locked";
    EXPECT_FALSE(IsCommandEnabled(kCmdIncludeInLockedSelection));
    Select(doc, {0, 0, 0, 3});
    ASSERT_TRUE(IsCommandEnabled(kCmdLockSelection));
    ExecuteCommand(kCmdLockSelection);
    UpdateFieldPositions(doc);
    EXPECT_EQ(doc.FieldRegistry().LockFields().size(), 1u);
    Select(doc, {0, 7, 0, 9});
    ASSERT_TRUE(IsCommandEnabled(kCmdIncludeInLockedSelection));
    ExecuteCommand(kCmdIncludeInLockedSelection);
    UpdateFieldPositions(doc);
    EXPECT_EQ(doc.FieldRegistry().LockFields().size(), 2u);
    doc.Caret = {0, 1};
    ASSERT_TRUE(IsCommandEnabled(kCmdLockSelection)) << "a locked fragment exists";
    ExecuteCommand(kCmdLockSelection);
    UpdateFieldPositions(doc);
    EXPECT_EQ(doc.FieldRegistry().LockFields().size(), 1u) << "the fragment at the caret unlocked";

    doc.Caret = {0, 4};
    ExecuteCommand(kCmdInsertEllipsis);
    const TTextPos edited = doc.Caret;
    doc.Caret = {0, 0};
    ExecuteCommand(kCmdNavigateAmongRecentLocations);
    EXPECT_EQ(doc.Caret.Offset, edited.Offset);
}

// Highlight instances and its three options toggle their "Edit" bits and show as checked;
// switching highlighting off says where to switch it on again and drops the marks.
TEST_F(EditCommandsTest, InstanceCommandsToggleTheirOptions)
{
    TDoc &doc = Open("one two one");
    Select(doc, {0, 0, 0, 3});
    UpdateSelectionMatches(doc);
    ASSERT_GE(ViewMarksOf(doc).Matches.SearchState, 0) << "highlighting starts on";
    struct Case
    {
        TCommandId id;
        int checkedBefore;
        size_t messagesAfter;
    };
    const std::vector<Case> cases = {
        {kCmdExactSelectionInstances, 0, 0},
        {kCmdEnterSelectsSelectionInstances, 0, 0},
        {kCmdSelectionInstancePreviews, 0, 0},
        {kCmdHighlightSelectionInstances, 1, 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.id);
        messages.clear();
        ASSERT_TRUE(IsCommandEnabled(c.id));
        EXPECT_EQ(GetCommandState(c.id), c.checkedBefore);
        ExecuteCommand(c.id);
        EXPECT_EQ(GetCommandState(c.id), 1 - c.checkedBefore);
        EXPECT_EQ(messages.size(), c.messagesAfter);
        ExecuteCommand(c.id);
        EXPECT_EQ(GetCommandState(c.id), c.checkedBefore) << "pressed twice";
    }
    ExecuteCommand(kCmdHighlightSelectionInstances);
    EXPECT_EQ(ViewMarksOf(doc).Matches.SearchState, kMatchesNone) << "off: nothing marked";
    ExecuteCommand(kCmdHighlightSelectionInstances);
}

// Ctrl+digit goes to a fast-navigation slot through the dispatcher: a set slot takes the
// caret to its mark, an empty one leaves the key to the hot-key table, and switching
// fast navigation off empties the slots.
TEST_F(EditCommandsTest, RecentLocationSlotsOfTheDispatcher)
{
    TDoc &doc = Open("Abcdef ghij");
    Select(doc, {0, 7, 0, 9});
    int32_t slot = 3;
    ASSERT_TRUE(Perform(doc, TSetFastNavigationMarkRequest{slot}));
    doc.Caret = {0, 0};
    ResetFragment(doc.Selection());
    EXPECT_FALSE(Dispatcher().GoToRecentLocation(4)) << "an empty slot";
    ASSERT_TRUE(Dispatcher().GoToRecentLocation(3));
    EXPECT_EQ(doc.Caret.Offset, 7);
    const int32_t flags = GetOptionsHolder().Edit.Flags;
    GetOptionsHolder().Edit.Flags = flags | kFastNavigationOffFlag;
    EXPECT_FALSE(Dispatcher().GoToRecentLocation(3)) << "fast navigation off";
    GetOptionsHolder().Edit.Flags = flags;
    EXPECT_FALSE(Dispatcher().GoToRecentLocation(3)) << "the slot was emptied";
}

} // namespace

// The footnote and endnote commands run through the command manager on an opened
// document: inserting notes, when the note commands are enabled, where navigation puts
// the caret, and selecting, converting and deleting notes with undo.
#include "ScriptedFileDialogs.h"
#include "SessionFixture.h"

#include "document/TDoc.h"
#include "document/TPar.h"
#include "document/fields/DocumentFields.h"
#include "document/notes/NoteNumberText.h"
#include "document/notes/NoteSelection.h"
#include "document/selection/TCompoundFragment.h"

#include <string>
#include <vector>

namespace {

// Each test builds its document through real commands: a file is written, opened through the
// scripted dialog, then given its notes by the insert commands. A broken insert command therefore
// fails the other tests too.
class NoteCommandsTest : public SessionFixture
{
protected:
    void SetUp() override
    {
        answer = mrYes;
        StartSession(dialogs_);
    }

    // "abcdefgh" with footnotes referenced after b and f and an endnote after d: the
    // footnote references stand at offsets 2 and 8, the endnote's at 5.
    TDoc &OpenWithNotes()
    {
        // Tests that loop over cases open several documents in one session, so the counter gives
        // each its own file name.
        const std::string name = root_ + "/doc" + std::to_string(++opened_) + ".rtf";
        WriteFile(name, "{\\rtf1\\ansi abcdefgh\\par}");
        dialogs_.open = W(name);
        ExecuteCommand(kCmdOpenDocument);
        // The document just opened is taken to be the last in the dispatcher's list; in later
        // rounds of a loop it is not the only one.
        TDoc &doc = *Dispatcher().Document(Dispatcher().DocumentCount() - 1);
        // Notes go in from back to front because each reference adds one character before the text
        // that follows. The plain-text offsets 6, 4 and 2 thus stay valid while inserting, and the
        // references end at 6+2=8, 4+1=5 and 2.
        for (auto [offset, id] :
             {std::pair{6, kCmdInsertFootnote}, {4, kCmdInsertEndnote}, {2, kCmdInsertFootnote}}) {
            CaretAt(doc, offset);
            ExecuteCommand(id);
        }
        // Navigation starts from here, ahead of the first reference.
        CaretAt(doc, 0);
        return doc;
    }
    static void CaretAt(TDoc &doc, int32_t offset)
    {
        // Selection and caret are separate state, so both are set; equal ends mean that nothing is
        // selected.
        doc.Selection().SetRange(0, offset, 0, offset);
        doc.Caret = {0, offset, 0, 0};
    }
    static void Select(TDoc &doc, int32_t from, int32_t to)
    {
        // The end offset is exclusive: 1 to 3 covers b and the reference at 2.
        doc.Selection().SetRange(0, from, 0, to);
        doc.Caret = {0, to, 0, 0};
    }

    // Every paragraph's bytes: what undo and redo must give back exactly.
    static std::vector<std::string> Bytes(const TDoc &doc)
    {
        std::vector<std::string> bytes;
        for (int32_t i = 0; i < doc.ParagraphCount(); ++i) {
            const TMemory &text = doc.ParagraphAt(i)->Text();
            // The size is passed explicitly, so a zero byte in the text does not cut the copy
            // short.
            bytes.emplace_back(reinterpret_cast<const char *>(text.Data()), size_t(text.Size()));
        }
        return bytes;
    }

private:
    ScriptedFileDialogs dialogs_;
    // Starts at 0 in every test, since googletest builds a new fixture object for each.
    int opened_ = 0;
};

TEST_F(NoteCommandsTest, InsertingNotesFillsBothStoriesAndInsideANoteGoesBackToItsReference)
{
    TDoc &doc = OpenWithNotes();
    EXPECT_EQ(doc.StoryCount(spFootnotes), 2);
    EXPECT_EQ(doc.StoryCount(spEndnotes), 1);
    EXPECT_EQ(CollectNotes(doc, spFootnotes).size(), 2u);
    // The front note is the one inserted last: the list is expected to follow the order of the
    // references, not of insertion.
    const ObjectHandle first = CollectNotes(doc, spFootnotes).front();
    TTextRange reference;
    ASSERT_TRUE(GetFieldRange(doc, ReferenceOfNote(doc, first), reference));
    EXPECT_EQ(reference.Start.Offset, 2);

    TTextRange text;
    ASSERT_TRUE(GetFieldRange(doc, first, text));
    // Caret and empty selection move to offset 2 of the note's own paragraph, so the next command
    // runs inside a note.
    doc.Caret = {text.Start.Par, 2, 0, 0};
    doc.Selection().SetRange(text.Start.Par, 2, text.Start.Par, 2);
    ExecuteCommand(kCmdInsertFootnote);
    // Still two: no note is nested in a note. The caret lands just behind the one-character
    // reference, at offset 3.
    EXPECT_EQ(doc.StoryCount(spFootnotes), 2);
    EXPECT_EQ(doc.Caret.Par, 0);
    EXPECT_EQ(doc.Caret.Offset, reference.End.Offset);
}

TEST_F(NoteCommandsTest, NoteCommandsAreEnabledForTheKindsOfNotesSelected)
{
    struct Case
    {
        const char *where;
        int32_t from, to;
        std::vector<std::pair<TCommandId, bool>> enabled;
    };
    // The range 0 to 9 covers the footnotes at 2 and 8 and the endnote at 5. Converting is off for
    // such a mix, where swapping is on, and switching to the associated text needs exactly one
    // note of its kind: off for two footnotes, on for the single endnote.
    const Case cases[] = {
        {"nothing selected",
         0,
         0,
         {{kCmdConvertToEndnote, false},
          {kCmdSwapFootnotesAndEndnotes, false},
          {kCmdDeleteFootnotesAndEndnotes, false},
          {kCmdNextFootnote, true},
          {kCmdInsertFootnote, true}}},
        {"one footnote",
         1,
         3,
         {{kCmdConvertToEndnote, true},
          {kCmdConvertToFootnote, false},
          {kCmdSelectFootnote, true},
          {kCmdSelectEndnote, false},
          {kCmdSwitchBetweenTheFootnoteAndTheAssociatedFootnoteReference, true}}},
        {"footnotes and an endnote",
         0,
         9,
         {{kCmdConvertToEndnote, false},
          {kCmdSwapFootnotesAndEndnotes, true},
          {kCmdDeleteFootnotesAndEndnotes, true},
          {kCmdSwitchBetweenTheFootnoteAndTheAssociatedFootnoteReference, false},
          {kCmdSwitchBetweenTheEndnoteAndTheAssociatedEndnoteReference, true}}},
    };
    // One document serves all cases because they only query commands and run none.
    TDoc &doc = OpenWithNotes();
    for (const Case &c : cases) {
        Select(doc, c.from, c.to);
        for (auto [id, enabled] : c.enabled)
            EXPECT_EQ(IsCommandEnabled(id), enabled) << c.where << ", command " << id;
    }
}

TEST_F(NoteCommandsTest, NavigationMovesBetweenReferencesAndNoteTexts)
{
    TDoc &doc = OpenWithNotes();
    struct Step
    {
        TCommandId id;
        TStoryPart story; // where the caret ends up
        int32_t offset;   // in the main text
    };
    // The steps build on each other from caret 0. The third stays at 8, as no footnote follows;
    // going to the footnote from its text leads back to the reference at 2, and the endnote step
    // then finds 5.
    const Step steps[] = {
        {kCmdNextFootnote, spMain, 2},      {kCmdNextFootnote, spMain, 8},
        {kCmdNextFootnote, spMain, 8},      {kCmdPreviousFootnote, spMain, 2},
        {kCmdGoToFootnote, spFootnotes, 0}, {kCmdGoToFootnote, spMain, 2},
        {kCmdNextEndnote, spMain, 5},
    };
    for (const Step &s : steps) {
        ExecuteCommand(s.id);
        EXPECT_EQ(doc.StoryOfPar(doc.Caret.Par), s.story) << s.id;
        // In a note text only the story is checked, so the 0 in that row is not compared.
        if (s.story == spMain) {
            EXPECT_EQ(doc.Caret.Offset, s.offset) << s.id;
        }
    }
}

TEST_F(NoteCommandsTest, SelectingConvertingAndDeletingTakeTheSelectionsNotesAndUndoBack)
{
    struct Case
    {
        TCommandId id;
        int32_t from, to;           // the selection in the main paragraph
        size_t footnotes, endnotes; // notes afterwards
        int32_t mainLength;         // of the main paragraph
    };
    // The main paragraph starts with 8 letters, 3 references and the paragraph mark, 12 in all.
    // Deleting a note takes its reference, leaving 11, while converting or swapping keeps it.
    // Swapping 4 to 6 touches only the endnote at 5, giving 3 footnotes and no endnote.
    const Case cases[] = {
        {kCmdDeleteFootnotesAndEndnotes, 1, 3, 1, 1, 11},
        {kCmdDeleteFootnote, 1, 3, 1, 1, 11},
        {kCmdConvertToEndnote, 1, 3, 1, 2, 12},
        {kCmdSwapFootnotesAndEndnotes, 4, 6, 3, 0, 12},
    };
    for (const Case &c : cases) {
        // A new document for each case keeps one command's result out of the next.
        TDoc &doc = OpenWithNotes();
        Select(doc, c.from, c.to);
        const std::vector<std::string> before = Bytes(doc);
        ASSERT_TRUE(IsCommandEnabled(c.id)) << c.id;
        ExecuteCommand(c.id);
        EXPECT_EQ(CollectNotes(doc, spFootnotes).size(), c.footnotes) << c.id;
        EXPECT_EQ(CollectNotes(doc, spEndnotes).size(), c.endnotes) << c.id;
        EXPECT_EQ(doc.StoryCount(spFootnotes), int32_t(c.footnotes)) << c.id;
        EXPECT_EQ(doc.StoryCount(spEndnotes), int32_t(c.endnotes)) << c.id;
        EXPECT_EQ(doc.ParagraphAt(0)->Length(), c.mainLength) << c.id;
        const std::vector<std::string> after = Bytes(doc);
        // A single undo has to restore references and note texts together.
        ExecuteCommand(kCmdUndo);
        EXPECT_EQ(Bytes(doc), before) << c.id << " from " << c.from;
        ExecuteCommand(kCmdRedo);
        EXPECT_EQ(Bytes(doc), after) << c.id << " from " << c.from;
    }
}

// Every selected reference goes with its note text, the last of a story too, so a story
// whose notes are all deleted is left without paragraphs.
TEST_F(NoteCommandsTest, DeletingSeveralNotesTakesEveryNoteTextInOneStep)
{
    struct Case
    {
        TCommandId id;
        // The range 0 to 11 stops before the paragraph mark and covers all three references; 6 to
        // 11 covers only the footnote at 8, and 4 to 11 the endnote at 5 as well.
        int32_t from, to;
        int32_t footnotes, endnotes; // note paragraphs afterwards
    } cases[] = {
        {kCmdDeleteFootnotesAndEndnotes, 0, 11, 0, 0},
        {kCmdDeleteFootnote, 6, 11, 1, 1},
        {kCmdDeleteFootnotesAndEndnotes, 4, 11, 1, 0},
    };
    for (const Case &c : cases) {
        TDoc &doc = OpenWithNotes();
        Select(doc, c.from, c.to);
        const std::vector<std::string> before = Bytes(doc);
        ExecuteCommand(c.id);
        EXPECT_EQ(doc.StoryCount(spFootnotes), c.footnotes) << c.id << " from " << c.from;
        EXPECT_EQ(doc.StoryCount(spEndnotes), c.endnotes) << c.id << " from " << c.from;
        const std::vector<std::string> after = Bytes(doc);
        ExecuteCommand(kCmdUndo);
        EXPECT_EQ(Bytes(doc), before) << c.id << " from " << c.from;
        // Redo is compared with the bytes taken right after the command, so it must repeat the
        // whole deletion.
        ExecuteCommand(kCmdRedo);
        EXPECT_EQ(Bytes(doc), after) << c.id << " from " << c.from;
    }
}

} // namespace

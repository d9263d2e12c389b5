// The commands on the table of contents, the index and the field at the caret run through
// the command manager on an opened document: when they are enabled, what they leave in
// the text and that one undo takes each change back; and Index AutoMark, which marks the
// texts of a concordance table.
#include "ScriptedFileDialogs.h"
#include "SessionFixture.h"

#include "app/commands/insert/IndexCommands.h"
#include "dialogs/insert/TTOCForm.h"
#include "dialogs/insert/TocDialogModel.h"
#include "document/OperationDispatcher.h"
#include "document/OperationRequests.h"
#include "document/TDoc.h"
#include "document/TOperationCode.h"
#include "document/fields/DocumentFields.h"
#include "document/fields/FieldCodes.h"
#include "document/fields/FieldNames.h"
#include "document/fields/TField.h"
#include "document/fields/TFieldKind.h"
#include "document/selection/TCompoundFragment.h"
#include "editing/fields/BookmarkOperations.h"
#include "editing/fields/HyperlinkOperations.h"
#include "editing/fields/TableOfContents.h"
#include "editing/text/Typing.h"
#include "files/DocumentDump.h"
#include "foundation/settings/TOptionsHolder.h"
#include "foundation/text/DateFormatLists.h"
#include "tests/support/WhenModalShown.h"

#include <string>
#include <vector>

namespace {

// Opens small documents, builds tables of contents, indexes, links or index entries in them
// through operation requests, and then runs the commands under test by id. The helpers put the
// caret in or outside a field, because its place decides whether a command is enabled and which
// field it takes. Results are read from the dumped text, the count of fields of a type and the
// command states. Program options outlive a document, so tests that change them put the saved
// values back at the end.
class FieldListCommandsTest : public SessionFixture
{
protected:
    void SetUp() override
    {
        answer = mrYes;
        StartSession(dialogs_);
    }

    TDoc &Open(const std::string &rtf)
    {
        // The number gives every call its own file name, so a test that loops over cases opens a
        // new document for each one.
        TDoc &doc = OpenRtf(dialogs_, "doc" + std::to_string(++opened_) + ".rtf", rtf);
        doc.Caret = {0, 0};
        return doc;
    }
    static void CaretAt(TDoc &doc, int32_t par, int32_t offset)
    {
        // The selection is collapsed to the same place as the caret, so that a range left from an
        // earlier step does not become the target of the next command.
        doc.Selection().SetRange(par, offset, par, offset);
        doc.Caret = {par, offset};
    }
    static size_t FieldsOfType(TDoc &doc, uint8_t type)
    {
        // Positions are refreshed first, so the count follows the text as the last command or undo
        // left it. Handles that no longer lead to a field are skipped.
        UpdateFieldPositions(doc);
        size_t count = 0;
        for (ObjectHandle h : doc.FieldRegistry().Fields())
            if (const TField *field = doc.Field(h); field && field->Type == type)
                ++count;
        return count;
    }
    static void CaretInside(TDoc &doc, uint8_t type)
    {
        // Takes the first field of the type that has a range and goes one character past its
        // start, which is inside it and not on its edge. Finding none records a failure but does
        // not stop the calling test.
        UpdateFieldPositions(doc);
        for (ObjectHandle h : doc.FieldRegistry().Fields()) {
            TTextRange range;
            if (doc.Field(h)->Type == type && GetFieldRange(doc, h, range)) {
                CaretAt(doc, range.Start.Par, range.Start.Offset + 1);
                return;
            }
        }
        ADD_FAILURE() << "no field of type " << int(type);
    }
    // Two headings and body text, with a table of contents built at the start.
    TDoc &OpenWithToc()
    {
        TDoc &doc = Open("\\pard\\outlinelevel0 Alpha\\par\\pard\\outlinelevel1 Beta\\par\\pard "
                         "Body text");
        CaretAt(doc, 0, 0);
        TTOC_Options options;
        Perform(doc, TBuildTableOfContentsRequest{options});
        // Drops the steps that built the table, so that a single undo in a test can take back only
        // the command being tested.
        doc.History().DiscardUndoEntries();
        return doc;
    }
    // "apple pear apple" with its entries marked and an index after them.
    TDoc &OpenWithIndex()
    {
        TDoc &doc = Open("apple pear apple\\par end");
        std::vector<WideString> texts{u"apple", u"pear"};
        // Texts and codes are paired by position: "apple" gets the first code and "pear" the
        // second.
        std::vector<WideString> codes{u"XE \"apple\"", u"XE \"pear\""};
        Perform(doc, TMarkAllIndexEntriesRequest{texts, codes});
        // The index goes into the last paragraph, which leaves paragraph 0 as a place outside it
        // for the tests.
        CaretAt(doc, doc.MainCount() - 1, 0);
        WideString code = u"INDEX";
        Perform(doc, TBuildIndexRequest{code});
        doc.History().DiscardUndoEntries();
        return doc;
    }

    ScriptedFileDialogs dialogs_;

private:
    int opened_ = 0;
};

// Outside a table of contents every command on it is disabled with the reason that says
// so; inside, each acts on the whole table.
TEST_F(FieldListCommandsTest, TableOfContentsCommandsActOnTheTableAtTheCaret)
{
    struct Case
    {
        TCommandId id;
        size_t tocsAfter;
        bool textKept; // the entries' text is still there
    } cases[] = {
        {kCmdDeactivateTableOfContents, 0, true},
        {kCmdDeleteTableOfContents, 0, false},
        {kCmdUpdateEntireTableOfContents, 1, true},
        {kCmdUpdatePageNumbersOnly, 1, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.id);
        TDoc &doc = OpenWithToc();
        ASSERT_EQ(FieldsOfType(doc, ftToc), 1u);
        const std::string before = DumpDocumentText(doc);
        // Offset 2 of the last paragraph is within "Body text", after the table and both headings.
        CaretAt(doc, doc.MainCount() - 1, 2);
        EXPECT_FALSE(IsCommandEnabled(c.id));
        EXPECT_EQ(GetCommandManager().LastDisabledReason(), 94);
        // The table was built at the very start of the document, so paragraph 0 belongs to it.
        CaretAt(doc, 0, 1);
        ASSERT_TRUE(IsCommandEnabled(c.id));
        ExecuteCommand(c.id);
        EXPECT_EQ(FieldsOfType(doc, ftToc), c.tocsAfter);
        const std::string after = DumpDocumentText(doc);
        // The table's entry for the first heading comes before the heading itself.
        EXPECT_EQ(after.find("Alpha") < after.rfind("Alpha"), c.textKept) << after;
        // An update may find nothing to alter. Undo is tried only when the text changed, and then
        // has to bring back the field as well as the text.
        if (DumpDocumentText(doc) != before) {
            ExecuteCommand(kCmdUndo);
            EXPECT_EQ(DumpDocumentText(doc), before);
            EXPECT_EQ(FieldsOfType(doc, ftToc), 1u);
        }
    }
}

TEST_F(FieldListCommandsTest, UpdatingTheTableOfContentsTakesTheHeadingsAsTheyAreNow)
{
    TDoc &doc = OpenWithToc();
    // The document ends with Alpha, Beta and the body text, so the first heading is third from the
    // end however many paragraphs the table takes.
    const int32_t heading = doc.MainCount() - 3;
    CaretAt(doc, heading, 0);
    TypeInto(doc, u"New ");
    CaretAt(doc, 0, 1);
    ExecuteCommand(kCmdUpdateEntireTableOfContents);
    const std::string text = DumpDocumentText(doc);
    // Two different positions mean that "New Alpha" stands both in the table and in the heading;
    // had the table kept its old entry, the heading's would be the only one.
    EXPECT_LT(text.find("New Alpha"), text.rfind("New Alpha")) << text;
    EXPECT_EQ(FieldsOfType(doc, ftToc), 1u);

    CaretAt(doc, 0, 1);
    ExecuteCommand(kCmdSelectTableOfContents);
    const TTextRange &selected = *doc.Selection().GetRange(0);
    EXPECT_EQ(selected.Start.Par, 0);
    // The entries for Alpha and Beta take a paragraph each, so a selection of the whole table from
    // paragraph 0 has to reach paragraph 1 at least.
    EXPECT_GE(selected.End.Par, 1) << "both entries";
}

TEST_F(FieldListCommandsTest, IndexCommandsActOnTheIndexAtTheCaret)
{
    struct Case
    {
        TCommandId id;
        size_t indexesAfter;
        bool entriesShown;
    } cases[] = {
        {kCmdDeactivateIndex, 0, true},
        {kCmdDeleteIndex, 0, false},
        {kCmdUpdateIndex, 1, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.id);
        TDoc &doc = OpenWithIndex();
        ASSERT_EQ(FieldsOfType(doc, ftIndex), 1u);
        const std::string before = DumpDocumentText(doc);
        // This is within the first "apple" of the body text, outside the index.
        CaretAt(doc, 0, 1);
        EXPECT_FALSE(IsCommandEnabled(c.id));
        EXPECT_EQ(GetCommandManager().LastDisabledReason(), 95);
        CaretInside(doc, ftIndex);
        ASSERT_TRUE(IsCommandEnabled(c.id));
        ExecuteCommand(c.id);
        EXPECT_EQ(FieldsOfType(doc, ftIndex), c.indexesAfter);
        const std::string after = DumpDocumentText(doc);
        // The comma and page number belong to the index entry; the body has "apple" followed by a
        // space or the paragraph's end, so it cannot match by itself.
        EXPECT_EQ(after.find("apple, 1") != std::string::npos, c.entriesShown) << after;
        // Where the update leaves the same text there is no change to take back, so undo is not
        // run.
        if (after != before) {
            ExecuteCommand(kCmdUndo);
            EXPECT_EQ(DumpDocumentText(doc), before);
        }
    }
}

TEST_F(FieldListCommandsTest, TheFieldAtTheCaretIsSelectedTurnedIntoTextOrDeleted)
{
    // The three ids in turn select the field, turn it into plain text and delete it with its text.
    // Deleting leaves the spaces on both sides, hence the two spaces in "go  now".
    struct Case
    {
        TCommandId id;
        size_t fieldsAfter;
        std::string text;
    } cases[] = {
        {4910, 1, "go site now"},
        {4920, 0, "go site now"},
        {4925, 0, "go  now"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.id);
        TDoc &doc = Open("go site now");
        // Offsets 3 to 7 cover "site", which becomes the text of the link.
        doc.Selection().SetRange(0, 3, 0, 7);
        WideString code = u"HYPERLINK \"http://x.org/\"", shown;
        Perform(doc, TInsertHyperlinkRequest{code, shown});
        // Offset 5 falls in the middle of "site", so the commands have to find the field around
        // the caret without a selection.
        CaretAt(doc, 0, 5);
        ExecuteCommand(c.id);
        EXPECT_EQ(FieldsOfType(doc, ftHyperlink), c.fieldsAfter);
        EXPECT_EQ(FirstParagraphText(doc), c.text);
        // Only the selecting command leaves a range to check: from the caret at 5 it has to grow
        // to the whole link, 3 to 7.
        if (c.id == 4910) {
            EXPECT_EQ(doc.Selection().GetRange(0)->Start.Offset, 3);
            EXPECT_EQ(doc.Selection().GetRange(0)->End.Offset, 7);
        }
    }
}

// A concordance whose table repeats a first-column text marks that text once; one without
// a two-column table says so and marks nothing.
TEST_F(FieldListCommandsTest, AutoMarkMarksEachConcordanceTextOnce)
{
    // Each row defines two cells, the text to look for and the entry to make of it. The three rows
    // are apple to fruit, apple to tree and pear to fruit.
    const std::string row = "\\trowd\\cellx2000\\cellx4000 ";
    WriteFile(root_ + "/concordance.rtf", "{\\rtf1\\ansi " + row + "apple\\cell fruit\\cell\\row " +
                                              row + "apple\\cell tree\\cell\\row " + row +
                                              "pear\\cell fruit\\cell\\row\\pard\\par}");
    WriteFile(root_ + "/plain.rtf", "{\\rtf1\\ansi apple fruit\\par}");
    TDoc &doc = Open("apple pear apple");
    ASSERT_TRUE(IsCommandEnabled(kCmdIndexAutoMark));

    // The scripted dialog hands this path to the command as the chosen concordance; the document
    // to be marked stays the opened one.
    dialogs_.open = W(root_ + "/plain.rtf");
    ExecuteCommand(kCmdIndexAutoMark);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages.back(), "The \"plain.rtf\" document doesn't contain a two-column table.");
    EXPECT_EQ(FieldsOfType(doc, ftIndexEntry), 0u);

    dialogs_.open = W(root_ + "/concordance.rtf");
    ExecuteCommand(kCmdIndexAutoMark);
    ASSERT_EQ(messages.size(), 2u);
    // The document holds "apple" twice, yet the count is 2: one entry for apple and one for pear.
    // The row with tree adds nothing, as its first-column text was already handled.
    EXPECT_EQ(messages.back(), "New entries added: 2") << "apple once, not again as tree";
    UpdateFieldPositions(doc);
    std::vector<WideString> codes;
    for (ObjectHandle h : doc.FieldRegistry().Fields())
        if (const TField *field = doc.Field(h); field && field->Type == ftIndexEntry)
            codes.push_back(field->CodeText);
    // Both codes carry the second column's text, so apple and pear are both listed under "fruit".
    EXPECT_EQ(codes, (std::vector<WideString>{u"XE \"fruit\"", u"XE \"fruit\""}));
    EXPECT_EQ(Dispatcher().DocumentCount(), 1) << "the concordance is read without a window";
}

// The order of the index-entry lists is a program setting the two commands switch, shown
// as their checked state; without entries they are disabled.
TEST_F(FieldListCommandsTest, IndexEntryOrderIsSwitchedAndShown)
{
    TDoc &doc = Open("banana apple");
    EXPECT_FALSE(IsCommandEnabled(kCmdSortIndexEntriesAlphabetically));
    EXPECT_EQ(GetCommandManager().LastDisabledReason(), 92);
    std::vector<WideString> texts{u"banana", u"apple"};
    std::vector<WideString> codes{u"XE \"banana\"", u"XE \"apple\""};
    Perform(doc, TMarkAllIndexEntriesRequest{texts, codes});
    // The order is kept in the program's options, not in the document, so the flags are saved here
    // and put back at the end.
    const int32_t flags = GetOptionsHolder().General.Flags;
    struct Step
    {
        // "banana" comes first in the text and "apple" first in the alphabet, so the front of the
        // list tells the two orders apart.
        TCommandId id;
        int alphabetically, byLocation;
        std::u16string first; // the code of the first entry of the list
    } steps[] = {
        {kCmdSortIndexEntriesAlphabetically, 1, 0, u"XE \"apple\""},
        {kCmdSortIndexEntriesByLocation, 0, 1, u"XE \"banana\""},
    };
    for (const Step &s : steps) {
        ASSERT_TRUE(IsCommandEnabled(s.id));
        ExecuteCommand(s.id);
        // The two commands act as a pair: switching one on has to show the other as off.
        EXPECT_EQ(GetCommandState(kCmdSortIndexEntriesAlphabetically), s.alphabetically);
        EXPECT_EQ(GetCommandState(kCmdSortIndexEntriesByLocation), s.byLocation);
        // The list is built again after each switch, so that its front reflects the order just
        // chosen.
        BuildIndexEntryList(doc);
        ASSERT_FALSE(doc.FieldRegistry().IndexEntries().empty());
        EXPECT_EQ(doc.Field(doc.FieldRegistry().IndexEntries().front())->CodeText, s.first);
    }
    GetOptionsHolder().General.Flags = flags;
}

// Inserted as a field, the format decides the field's kind: a time format gives TIME even
// from the format list's entries that come after the dates.
TEST_F(FieldListCommandsTest, DateAndTimeFieldsTakeTheirKindFromTheFormat)
{
    TDoc &doc = Open("x");
    const TDateTimeFormatInfo saved = GetOptionsHolder().DateTime;
    GetOptionsHolder().DateTime.Flags = {0, 1};
    const int32_t language = GetCaretLanguage(doc);
    // How many date formats the caret's language has varies, so the border between dates and times
    // in the list is worked out here and not written as a fixed number.
    const int32_t dates = DateFormatShape(DateFormatIndexForLanguage(language)).dateCount;
    struct Case
    {
        // Ids from 4260 on pick a format by its place in the list. With 10 date formats, for
        // instance, 4269 would be the last date and 4270 the first time; the last two cases test
        // just that border.
        TCommandId id;
        uint8_t type;
    } cases[] = {
        {kCmdInsertCurrentDate, ftDate}, {kCmdInsertCurrentTime, ftTime}, {4260, ftDate},
        {4260 + dates - 1, ftDate},      {4260 + dates, ftTime},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.id);
        // All cases insert into the same document and the fields add up, so both kinds are counted
        // anew before each command: the expected kind grows by one and the other must not grow.
        const size_t dateFields = FieldsOfType(doc, ftDate);
        const size_t timeFields = FieldsOfType(doc, ftTime);
        ExecuteCommand(c.id);
        EXPECT_EQ(FieldsOfType(doc, ftDate), dateFields + (c.type == ftDate ? 1 : 0));
        EXPECT_EQ(FieldsOfType(doc, ftTime), timeFields + (c.type == ftTime ? 1 : 0));
    }
    GetOptionsHolder().DateTime = saved;
}

// Lock selection shows as checked while the document holds a locked fragment.
TEST_F(FieldListCommandsTest, LockSelectionIsCheckedWhileAFragmentIsLocked)
{
    TDoc &doc = Open("one two three");
    EXPECT_EQ(GetCommandState(kCmdLockSelection), 0);
    // Offsets 4 to 7 select "two".
    doc.Selection().SetRange(0, 4, 0, 7);
    doc.Caret = {0, 7};
    ExecuteCommand(kCmdLockSelection);
    EXPECT_EQ(GetCommandState(kCmdLockSelection), 1);
    // The same command run again on the locked selection takes the lock off, so it works as a
    // switch.
    ExecuteCommand(kCmdLockSelection);
    EXPECT_EQ(GetCommandState(kCmdLockSelection), 0);
}

// Modifying a table of contents takes its settings from its own code and leaves the
// program's settings for the next new table as they were.
TEST_F(FieldListCommandsTest, ModifyingATableOfContentsKeepsTheOptionsForNewOnes)
{
    TTOC_Options program = LoadTocOptions();
    const TTOC_Options saved = program;
    // The program's setting of 3 differs from the table's own 1, so the checks at the end can tell
    // which of them was used and whether either was overwritten.
    program.HighestLevel = 3;
    StoreTocOptions(program);
    TDoc &doc = Open("\\pard\\outlinelevel0 Alpha\\par\\pard\\outlinelevel1 Beta\\par\\pard "
                     "Body text");
    TTOC_Options own;
    own.HighestLevel = 1;
    Perform(doc, TBuildTableOfContentsRequest{own});
    CaretInside(doc, ftToc);
    ASSERT_TRUE(IsCommandEnabled(kCmdModifyTableOfContents));
    // Set up before the command, because the dialog is modal and the command does not return until
    // it is closed. It is accepted with nothing changed, so the rebuilt table takes just what the
    // dialog was filled with.
    WhenModalShown<TTOCForm>([](TTOCForm &form) { form.SetModalResult(mrOk); });
    ExecuteCommand(kCmdModifyTableOfContents);
    EXPECT_EQ(FieldsOfType(doc, ftToc), 1u);
    // Had the command stored the dialog's values as the program's options, this would read 1.
    EXPECT_EQ(LoadTocOptions().HighestLevel, 3) << "the next new table's levels";
    UpdateFieldPositions(doc);
    for (ObjectHandle h : doc.FieldRegistry().Fields())
        if (doc.Field(h)->Type == ftToc)
            EXPECT_NE(doc.Field(h)->CodeText.find(u"1-1"), WideString::npos)
                << "the table keeps its own levels";
    StoreTocOptions(saved);
}

} // namespace

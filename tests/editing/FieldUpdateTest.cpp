// ocInsertFieldOfKind and ocUpdateFields: a field of a type inserted round its placeholder, and the
// results of fields computed and written back; undo and redo give back the very bytes.
#include "TextOpsFixture.h"

#include "document/OperationRequests.h"
#include "document/fields/DocumentFields.h"
#include "document/fields/TField.h"
#include "document/undo/EditStateFlags.h"
#include "document/undo/TOperationHistory.h"
#include "editing/fields/FieldOperations.h"
#include "editing/fields/FieldUpdate.h"
#include "platform/Unicode.h"

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

// Field codes are written straight into paragraphs in notation, which records no undo step, so
// each test that does this sets sfFieldPositionsStale before it updates fields or asks for a
// range. History then holds only the operation under test.
class FieldUpdateTest : public TextOpsTest
{
protected:
    // Registers the field with the document but puts nothing in the text. The caller writes the
    // begin and end codes with the returned handle, and until then the field has no range.
    ObjectHandle NewField(uint8_t type, const char16_t *code)
    {
        auto field = NewTypedMarker(type);
        field->CodeText = code;
        return doc->AddField(std::move(field));
    }
    // Both codes carry the handle, so nested fields stay distinguishable: field 5 is written as
    // "{28=5}" and "{29=5}" round its text.
    static std::string B(ObjectHandle field) { return "{28=" + std::to_string(field) + "}"; }
    static std::string E(ObjectHandle field) { return "{29=" + std::to_string(field) + "}"; }
    // A paragraph holding the field round its shown text.
    ObjectHandle FieldPar(uint8_t type, const char16_t *code, const std::string &shown)
    {
        const ObjectHandle field = NewField(type, code);
        // The codes take up no offset, so the shown text starts at offset 1, right after "x". The
        // letters on both sides count as main text, which the NUMWORDS and NUMCHARS cases rely on.
        Par("x" + B(field) + shown + E(field) + "y{23=2}");
        doc->SetStateFlag(sfFieldPositionsStale, true);
        return field;
    }
    bool UpdateAll(TFieldTypeSet types = UpdatableFieldTypes())
    {
        // The range runs from the first character to the end of the last paragraph, so only the
        // type set decides which fields are left out.
        TTextRange range;
        const int32_t last = doc->ParagraphCount() - 1;
        MakeRange(0, 0, last, doc->ParagraphAt(last)->Length(), range);
        return Perform(*doc, TUpdateFieldsRequest{.Range = range, .Types = types});
    }
    std::string Shown(ObjectHandle field)
    {
        TTextRange range;
        if (!GetFieldRange(*doc, field, range))
            return "none";
        std::string text;
        // Reads from the start paragraph alone and narrows each character to a char, so it suits
        // fields that begin and end in one paragraph and show ASCII. A field standing in the text
        // with nothing inside gives "", while one without a range gives "none".
        for (int32_t offset = range.Start.Offset; offset < range.End.Offset; ++offset)
            text += static_cast<char>(doc->ParagraphAt(range.Start.Par)->CharAt(offset));
        return text;
    }
    // Undo gives back before and redo after, byte for byte.
    void ExpectUndoRedo(const std::vector<std::string> &before,
                        const std::vector<std::string> &after)
    {
        // Ends in the redone state. Callers may pass Texts() directly as the second argument,
        // because it is evaluated before the undo runs.
        Undo();
        EXPECT_EQ(Texts(), before);
        Redo();
        EXPECT_EQ(Texts(), after);
    }
};

// One field per case is updated in a document of its own, and its shown text is compared with the
// expected result. Document properties, the file on disk and the fixture's page count supply the
// values. Missing targets give a message or "?" in place of the old text.
TEST_F(FieldUpdateTest, ResultsOfTheUpdatableTypes)
{
    const std::string path = (std::filesystem::temp_directory_path() / "qm-fieldsize").string();
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before a field asks for its size. Its 3000 bytes show how the switches round: \k gives 3000
    // / 1024 = 2.9, shown as 2, and \m gives 0.
    std::ofstream(path, std::ios::binary) << std::string(3000, 'x');
    struct Case
    {
        uint8_t type;
        const char16_t *code;
        std::string shown;    // before the update
        std::string expected; // after it
    } cases[] = {
        {15, u"TITLE", "old", "Plan"},
        {15, u"TITLE \\* Upper", "old", "PLAN"},
        {17, u"AUTHOR", "?", "Ann"},
        {20, u"LASTSAVEDBY", "?", "Ann"},
        {16, u"SUBJECT", "old", "(None)"},
        {29, u"FILENAME", "?", "qm-fieldsize"},
        {69, u"FILESIZE", "?", "3000"},
        {69, u"FILESIZE \\k", "?", "2"},
        {69, u"FILESIZE \\m", "?", "0"},
        {65, u"SECTION \\* ROMAN", "?", "I"},
        {26, u"NUMPAGES", "?", "7"},
        {33, u"PAGE \\* alphabetic", "?", "g"},
        {37, u"PAGEREF gone \\h", "3", "?"},
        {72, u"NOTEREF gone", "1", "Note reference not found!"},
        {10, u"STYLEREF \"No Such\" \\* Upper", "?",
         "No paragraph with style \"No Such\" could be found!"},
        {10, u"STYLEREF Normal", "?", "No paragraph with style \"Normal\" could be found!"},
        // The main text is the field's paragraph, one word ("xay", "xabcy").
        {27, u"NUMWORDS", "a", "1"},
        {28, u"NUMCHARS", "abc", "5"},
        // Types without an evaluation rule keep what they show.
        {3, u"REF mark", "shown", "shown"},
    };
    for (const Case &c : cases) {
        // A new document per case keeps an earlier field out of the word and character counts, and
        // keeps earlier steps out of the history.
        doc = NewDocumentWithWindow();
        doc->Properties.Title = u"Plan";
        doc->Properties.Author = u"Ann";
        doc->SetPath(platform::Utf8ToWide(path));
        layout.pageCount = 7;
        const ObjectHandle field = FieldPar(c.type, c.code, c.shown);
        TFieldTypeSet types = UpdatableFieldTypes();
        // The case's own type is added so that the type filter cannot be the reason a field keeps
        // its text. The REF case then really reaches the evaluation.
        types.Add(c.type);
        const std::vector<std::string> before = Texts();
        UpdateAll(types);
        EXPECT_EQ(Shown(field), c.expected) << c.shown << " / type " << int(c.type);
        // An unchanged result records no step, so there would be nothing for the undo check to
        // take back.
        if (c.expected == c.shown)
            continue;
        ExpectUndoRedo(before, Texts());
    }
    std::filesystem::remove(path);
}

// The title holds "one", a paragraph break and "two", and only "one" may reach the text, as the
// result has to stay inside its paragraph. The subject was never set and gives "(None)", not an
// empty field. Both fields are handled by one update.
TEST_F(FieldUpdateTest, AResultIsCutAtAParagraphBreakAndAnEmptyOneShowsNone)
{
    const ObjectHandle title = FieldPar(15, u"TITLE", "old");
    const ObjectHandle subject = FieldPar(16, u"SUBJECT", "old");
    doc->Properties.Title = u"one\rtwo";
    UpdateAll();
    EXPECT_EQ(Shown(title), "one");
    EXPECT_EQ(Shown(subject), "(None)");
}

// The cases build on each other in one document: the page field goes from "9" to "8", then to
// "10", and then stays "10". Equal length allows a swap within the text, a longer result needs a
// rewrite, and an equal result needs no operation.
TEST_F(FieldUpdateTest, SameLengthLettersAndDigitsAreSwappedInPlace)
{
    const ObjectHandle page = FieldPar(33, u"PAGE", "9");
    const std::vector<std::string> nine = Texts();
    struct Case
    {
        int32_t pages;
        std::string shown;
        bool inPlace; // the codes stay where they are
    } cases[] = {{8, "8", true}, {10, "10", false}, {10, "10", true}};
    for (const Case &c : cases) {
        layout.pageCount = c.pages;
        const std::vector<std::string> before = Texts();
        const int32_t steps = doc->History().Index();
        UpdateAll();
        EXPECT_EQ(Shown(page), c.shown);
        EXPECT_EQ(Texts()[0], "x" + B(page) + c.shown + E(page) + "y{23=2}");
        if (before == Texts()) {
            EXPECT_EQ(doc->History().Index(), steps) << "an unchanged result records nothing";
            continue;
        }
        const TOperation &operation = *doc->History().UndoEntry();
        // A swap in place is a single entry in the operation. Going from "8" to "10" changes the
        // length and must take more than one or fewer than one, never exactly one.
        EXPECT_EQ(operation.Count() == 1, c.inPlace) << c.shown;
        ExpectUndoRedo(before, Texts());
    }
    EXPECT_NE(Texts(), nine);
}

// Both fields have new results, but the inner one lies within the text that the outer one
// replaces. Writing both would leave "Ann" in or beside "Plan", so the plain text must be "Plan"
// alone. Undo has to bring back the inner codes along with the old letters.
TEST_F(FieldUpdateTest, NestedChangedFieldsAreRewrittenOnceByTheOuterOne)
{
    const ObjectHandle outer = NewField(15, u"TITLE");
    const ObjectHandle inner = NewField(17, u"AUTHOR");
    Par(B(outer) + "a" + B(inner) + "b" + E(inner) + E(outer) + "{23=2}");
    doc->SetStateFlag(sfFieldPositionsStale, true);
    doc->Properties.Title = u"Plan";
    doc->Properties.Author = u"Ann";
    const std::vector<std::string> before = Texts();
    UpdateAll();
    EXPECT_EQ(Plain()[0], "Plan");
    EXPECT_EQ(Shown(outer), "Plan");
    EXPECT_EQ(Shown(inner), "none") << "the inner field went with the outer field's text";
    ExpectUndoRedo(before, Texts());
}

// The request carries a type and its switches, and the code text is made from both: type 15 with
// "\* Upper" gives "TITLE \* Upper", and empty switches leave no trailing space. The caret must
// end behind the final result, not behind the placeholder: "PLAN" inserted at offset 1 puts it at
// 5.
TEST_F(FieldUpdateTest, InsertingAFieldOfATypeTypesItsPlaceholderAndUpdatesIt)
{
    struct Case
    {
        uint8_t type;
        std::u16string switches;
        std::string shown;
        std::u16string code;
    } cases[] = {
        {27, u"", "1", u"NUMWORDS"}, // "a" typed, then counted: "aab" is one word
        {15, u"\\* Upper", "PLAN", u"TITLE \\* Upper"},
        {88, u"", "?", u"HYPERLINK"},
    };
    for (const Case &c : cases) {
        doc = NewDocumentWithWindow();
        doc->Properties.Title = u"Plan";
        Par("ab{23=2}");
        Caret(0, 1);
        const std::vector<std::string> before = Texts();
        ASSERT_TRUE(
            Perform(*doc, TInsertFieldOfKindRequest{.Type = c.type, .Switches = c.switches}));
        // Positions are brought up to date before the registry's list and the field's range are
        // read.
        UpdateFieldPositions(*doc);
        ASSERT_EQ(doc->FieldRegistry().Fields().size(), 1u);
        const ObjectHandle field = doc->FieldRegistry().Fields().front();
        EXPECT_EQ(doc->Field(field)->CodeText, c.code);
        EXPECT_EQ(Shown(field), c.shown);
        TTextRange range;
        GetFieldRange(*doc, field, range);
        EXPECT_EQ(doc->Caret.Offset, range.End.Offset);
        EXPECT_EQ(doc->History().UndoEntry()->Name, onInsertField);
        const std::vector<std::string> after = Texts();
        // The insertion and its chained update are undone as one step.
        Undo();
        EXPECT_EQ(Texts(), before);
        Redo();
        EXPECT_EQ(Texts(), after);
    }
}

TEST_F(FieldUpdateTest, RemovingATableOfContentsKeepsTheTextOfItsReferencesAndLinks)
{
    const ObjectHandle toc = NewField(13, u"TOC \\o \"1-3\"");
    const ObjectHandle link = NewField(88, u"HYPERLINK \\l \"_Toc1\"");
    const ObjectHandle ref = NewField(37, u"PAGEREF _Toc1 \\h");
    const ObjectHandle outside = NewField(37, u"PAGEREF _Toc2");
    // The table of contents spans two paragraphs and holds a link with a page reference inside it.
    // The outside reference begins at offset 3 of the second paragraph, exactly where the table
    // ends, so it checks that a field merely touching the end is kept.
    Pars({B(toc) + B(link) + "Intro\t" + B(ref) + "1" + E(ref) + E(link) + "{23=2}",
          "end" + E(toc) + B(outside) + "2" + E(outside) + "{23=2}"});
    doc->SetStateFlag(sfFieldPositionsStale, true);
    const std::vector<std::string> before = Texts();
    // RemoveFieldAndKeepText is called directly, not through the dispatcher, so the test opens and
    // commits the operation itself. This makes the removal of all three fields one undo step.
    BeginOperation(*doc, onRemoveFields);
    RemoveFieldAndKeepText(*doc, toc);
    CommitOperation(*doc, EndOperationLevel(*doc));
    EXPECT_EQ(Texts(), (std::vector<std::string>{"Intro\t1{23=2}", "end" + B(outside) + "2" +
                                                                       E(outside) + "{23=2}"}));
    ExpectUndoRedo(before, Texts());
}

} // namespace

namespace {

// Results of a new length move everything behind them: "a9 of 9t" becomes "a10 of 10Plan", and the
// page count's start moves from offset 6 to 7. The title begins where the page count ends, so
// neither result may slip into its neighbour. The second paragraph must stay as it is.
TEST_F(FieldUpdateTest, SeveralChangedFieldsOfOneParagraph)
{
    const ObjectHandle page = NewField(33, u"PAGE");
    const ObjectHandle count = NewField(26, u"NUMPAGES");
    const ObjectHandle title = NewField(15, u"TITLE");
    Par("a" + B(page) + "9" + E(page) + " of " + B(count) + "9" + E(count) + B(title) + "t" +
        E(title) + "{23=2}");
    Par("next{23=2}");
    doc->SetStateFlag(sfFieldPositionsStale, true);
    doc->Properties.Title = u"Plan";
    layout.pageCount = 10;
    const std::vector<std::string> before = Texts();
    UpdateAll();
    EXPECT_EQ(Plain(), (std::vector<std::string>{"a10 of 10Plan", "next"}));
    EXPECT_EQ(Shown(page), "10");
    EXPECT_EQ(Shown(count), "10");
    EXPECT_EQ(Shown(title), "Plan");
    ExpectUndoRedo(before, Texts());
}

} // namespace

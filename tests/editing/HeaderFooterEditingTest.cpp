// Editing headers and footers in place on real pages: entering makes the first section's
// six texts as one undo step, typing goes into the page's header, switching reaches its
// footer, leaving puts the caret back; and page numbers inserted into every footer.
#include "editing/sections/HeaderFooterEditing.h"
#include "document/OperationDispatcher.h"
#include "document/OperationRequests.h"
#include "document/fields/DocumentFields.h"
#include "document/fields/FieldNames.h"
#include "document/fields/TField.h"
#include "document/undo/UndoRedo.h"
#include "editing/fields/FieldUpdate.h"
#include "editing/text/TextOperationHandlers.h"
#include "editing/text/Typing.h"
#include "foundation/ScreenUnits.h"
#include "foundation/fonts/TFontManager.h"
#include "layout/Pagination.h"
#include "layout/TBox.h"
#include "layout/TPage.h"
#include "support/HeadlessDocumentServices.h"
#include "support/QuietDocumentWindow.h"
#include "support/SelectionStateFollowUps.h"
#include "tests/document/ParTextNotation.h"
#include "tests/support/GuiApp.h"
#include "tests/support/OperationStandIns.h"
#include "tests/support/ServiceBitmapFonts.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Answers the page number question without a dialog. The choice is filled in even when cancel is
// set, so only the return value tells the two apart.
class Answers : public PageNumberQuestions
{
public:
    bool Ask(TPageNumberChoice &choice) override
    {
        choice = given;
        return !cancel;
    }
    TPageNumberChoice given;
    bool cancel = false;
};

// Runs on a really paginated document, so fonts are needed. They are set up once for the suite,
// while each test gets its own document.
class HeaderFooterEditingTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        EnsureGuiApp();
        SetScreenDpi(96);
        fonts.Ensure();
        // Comes after Ensure, because the default formats take their font from the font manager.
        InitDefaultCharFormats(1033, FontManager().DefaultFont());
    }
    // The other tests of the program take the default formats without a font.
    static void TearDownTestSuite()
    {
        // The defaults let go of the font before the fonts are released.
        InitDefaultCharFormats(1033, 0);
        fonts.Release();
    }
    static inline ServiceBitmapFonts fonts;

    HeaderFooterEditingTest()
    {
        RegisterTextOperations();
        doc = std::make_unique<TDoc>(true);
        TPar &first = *doc->ParagraphAt(0);
        // The break code between the words puts "one" on page 0 and "two" on page 1.
        AppendNotation(first, "one{23=8}two{23=2}");
        PaginateAll(*doc);
    }
    ~HeaderFooterEditingTest() override
    {
        doc->SetStateFlag(sfFreeWindow, true);
        doc.reset();
    }

    // Covers the text with its codes in all stories, and the first section's slot handles, so
    // header texts that were made or removed show up. Paragraph formats are not part of it.
    std::string Model() const
    {
        std::string out;
        for (int32_t i = 0; i < doc->ParagraphCount(); ++i)
            out += ToNotation(doc->ParagraphAt(i)->Text()) + "\n";
        for (ObjectHandle slot : doc->Sections().front()->HeaderFooter)
            out += std::to_string(slot) + ",";
        return out;
    }
    // Reads from the start paragraph only, up to the end offset, so it suits texts of one
    // paragraph. A field without a range gives "none", which keeps it apart from an empty text.
    std::u16string TextOf(ObjectHandle field)
    {
        TTextRange range;
        if (!GetFieldRange(*doc, field, range))
            return u"none";
        std::u16string text;
        const TPar &par = *doc->ParagraphAt(range.Start.Par);
        for (int32_t at = range.Start.Offset; at < range.End.Offset; ++at) {
            if (par.CharAt(at) != scParMark) // the text's end code follows its mark
                text += par.CharAt(at);
        }
        return text;
    }
    void Type(std::u16string_view text)
    {
        TMemory memory;
        // The size is in bytes, two for each UTF-16 unit.
        memory.Append(text.data(), static_cast<int32_t>(text.size() * 2));
        Perform(*doc, TTypeTextRequest{&memory});
    }

    WindowedDocumentHost host;
    HeadlessDocumentServices services;
    SelectionStateFollowUps followUps;
    RecordedOperationMessages messages;
    std::unique_ptr<TDoc> doc;
};

TEST_F(HeaderFooterEditingTest, EnterTypeSwitchAndLeave)
{
    ASSERT_EQ(PageCount(*doc), 2);
    const std::string before = Model();
    TTextPos caret{};
    // Offset 5 lies inside "two", after the page break, so the caret starts on page 1.
    SetPos(0, 5, caret);
    doc->Caret = caret;

    // With no handle given, the call enters the header of page 1. The same kind of call made while
    // a header or footer is being edited leaves it, as further down.
    EditHeaderFooter(*doc, kNoHandle, 1, nullptr);
    const TSection &first = *doc->Sections().front();
    for (ObjectHandle slot : first.HeaderFooter)
        EXPECT_NE(slot, kNoHandle);
    // One paragraph for each slot, although only one header is being edited.
    EXPECT_EQ(doc->StoryCount(spHeadersFooters), kHeaderFooterSlotCount);
    EXPECT_EQ(doc->History().Count(), 1) << "one undo step";
    ASSERT_NE(doc->EditedHeaderFooter, kNoHandle);
    EXPECT_EQ(doc->EditedPage, 1);
    EXPECT_TRUE(EditingHeader(*doc));
    EXPECT_EQ(doc->StoryOfPar(doc->Caret.Par), spHeadersFooters);
    ASSERT_NE(PageAt(*doc, 1)->HeaderBox, nullptr);
    EXPECT_FALSE(PageAt(*doc, 1)->HeaderBox->Children.empty()) << "the edited text keeps its lines";

    Type(u"Top");
    const ObjectHandle header = doc->EditedHeaderFooter;
    EXPECT_EQ(TextOf(header), u"Top");
    EXPECT_EQ(TextOf(PageAt(*doc, 0)->HeaderField), u"Top") << "both pages show the odd header";

    SwitchHeaderFooter(*doc);
    EXPECT_FALSE(EditingHeader(*doc));
    EXPECT_EQ(doc->EditedHeaderFooter, PageAt(*doc, 1)->FooterField);
    // Both pages use the odd footer, so there is no different one to move to.
    EXPECT_FALSE(ShowNeighbourHeaderFooter(*doc, false)) << "page 0 shows the same footer";

    EditHeaderFooter(*doc, kNoHandle, 0, nullptr);
    EXPECT_EQ(doc->EditedHeaderFooter, kNoHandle);
    // The caret is back at 0:5, where it stood before the header was entered.
    EXPECT_EQ(doc->Caret.Par, 0);
    EXPECT_EQ(doc->Caret.Offset, 5);

    const std::string after = Model();
    // Goes back past the typing and the making of the six texts, so the slots must be empty again
    // too.
    UndoAll(*doc);
    EXPECT_EQ(Model(), before);
    RedoAll(*doc);
    EXPECT_EQ(Model(), after);
}

// An edit made while the header showed page 1's number is undone after the header moved
// to page 2: the number the edit was recorded with comes back first, so undo gives the
// text before the edit byte for byte, and redo the text after it.
TEST_F(HeaderFooterEditingTest, UndoPutsBackThePageNumberTheEditWasMadeWith)
{
    EditHeaderFooter(*doc, kNoHandle, 0, nullptr);
    Perform(*doc, TInsertFieldOfKindRequest{.Type = ftPage});
    const ObjectHandle header = doc->EditedHeaderFooter;
    ASSERT_EQ(TextOf(header), u"1");
    const std::string before = Model();
    Type(u"x");
    ASSERT_EQ(TextOf(header), u"1x");
    const std::string after = Model();

    // Pages count from 0, so page 1 shows the number 2. The header reads "1x" when recorded and
    // "2x" now; undo has to give "1", not "2".
    SetEditedHeaderFooter(*doc, header, 1);
    ASSERT_EQ(TextOf(header), u"2x") << "the header shows the page it is edited on";
    Undo(*doc, false);
    EXPECT_EQ(Model(), before);
    // Moves the header once more, so that redo also starts from a text it was not recorded with:
    // "2" is shown and "1x" must come out.
    SetEditedHeaderFooter(*doc, header, 1);
    ASSERT_EQ(TextOf(header), u"2");
    Redo(*doc);
    EXPECT_EQ(Model(), after);
}

// A footer holding only text is refused, while an empty one, or one whose text is followed by a
// page field, is accepted. The cases share one document, which UndoAll takes back to its start
// after each.
TEST_F(HeaderFooterEditingTest, PageNumbersIntoEmptyOrNumberOnlyFootersOnly)
{
    struct Case
    {
        const char *name;
        std::u16string text; // typed into the odd footer before
        bool pageField;      // a PAGE field typed after the text
        PageNumberResult expected;
    } cases[] = {
        {"empty", u"", false, PageNumberResult::Inserted},
        {"Page {PAGE}", u"Page ", true, PageNumberResult::Inserted},
        {"text only", u"Page", false, PageNumberResult::Refused},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EditHeaderFooter(*doc, kNoHandle, 0, nullptr);
        SwitchHeaderFooter(*doc);
        if (!c.text.empty())
            Type(c.text);
        if (c.pageField) {
            Perform(*doc, TInsertFieldOfKindRequest{.Type = ftPage});
        }
        // Leaves the footer before the model is taken, so the insertion starts from the main text.
        EditHeaderFooter(*doc, kNoHandle, 0, nullptr);
        const std::string before = Model();
        Answers answers;
        // Top is off, so the numbers go into the footers and the odd footer is the one to check.
        answers.given.Top = false;
        answers.given.Alignment = paCentre;
        EXPECT_EQ(InsertPageNumberFields(*doc, answers), c.expected);
        const ObjectHandle footer = doc->Sections().front()->HeaderFooter[hfOddFooter];
        // A refusal must leave the typed text and the slots as they were.
        if (c.expected == PageNumberResult::Refused) {
            EXPECT_EQ(Model(), before);
        } else {
            TTextRange range;
            ASSERT_TRUE(GetFieldRange(*doc, footer, range));
            EXPECT_NE(FindField(*doc, range.Start, nullptr, fkCode, 33, nullptr), kNoHandle);
        }
        // The insertion may end with a header or footer being edited; that is left before
        // everything is undone.
        if (doc->EditedHeaderFooter != kNoHandle)
            EditHeaderFooter(*doc, kNoHandle, 0, nullptr);
        UndoAll(*doc);
    }
}

TEST_F(HeaderFooterEditingTest, CancelledPageNumbersChangeNothing)
{
    const std::string before = Model();
    Answers answers;
    answers.cancel = true;
    EXPECT_EQ(InsertPageNumberFields(*doc, answers), PageNumberResult::Cancelled);
    // The model includes the slot handles, so not even empty header or footer texts may have been
    // made.
    EXPECT_EQ(Model(), before);
}

} // namespace

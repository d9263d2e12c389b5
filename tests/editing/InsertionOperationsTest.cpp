/*
 * Checks that inserted symbols, page number settings and hyphenation settings reach the document
 * and that undo takes them back. Each test sends a request through Perform, reads the document
 * directly and then undoes the step. The symbol test also types after the insertion, because the
 * format left at the caret is part of the result. The two settings tests redo the change as well.
 */
#include "MeasuringFonts.h"
#include "TextOpsFixture.h"

#include "document/OperationRequests.h"
#include "document/fields/FieldNames.h"
#include "document/selection/SelectionFormats.h"
#include "editing/InsertionOperations.h"
#include "editing/notes/NoteOperations.h"
#include "foundation/fonts/TFontManager.h"

namespace {

// Registers the insertion operations before each test, so that Perform can carry out the requests.
// The measuring fonts are shared by the suite.
class InsertionOperationsTest : public TextOpsTest
{
protected:
    static void SetUpTestSuite() { EnsureMeasuringFonts(); }
    static void TearDownTestSuite() { ReleaseMeasuringFonts(); }

    InsertionOperationsTest() { RegisterInsertionOperations(); }

    void Symbol(int32_t ch, WideString font)
    {
        Perform(*doc, TInsertSymbolRequest{.Character = ch, .FontName = font});
    }
    // The font of the character before offset, as the paragraph holds it.
    int32_t FontAt(int32_t par, int32_t offset)
    {
        TCharAttrs format;
        doc->ParagraphAt(par)->GetCharFormatAt(offset, format);
        return format[caFont];
    }
    // Handles start at 1, and one may have no field, hence the null check. Counting only fkCode
    // counts a field once by its code.
    int32_t SymbolFields() const
    {
        int32_t count = 0;
        for (ObjectHandle h = 1; h <= doc->FieldHandleCount(); ++h) {
            const TField *field = doc->Field(h);
            count += field && field->Kind == fkCode && field->Type == ftSymbol;
        }
        return count;
    }
};

TEST_F(InsertionOperationsTest, ASymbolGoesInInItsFontAndTheTextTypedAfterKeepsTheOldOne)
{
    struct Case
    {
        const char *where;
        std::u16string font;
        bool symbolFont;
        int32_t fields; // SYMBOL fields afterwards
        // False only means that the font of the typed text is not checked.
        bool typedAfterKeepsFont;
    };
    const Case cases[] = {
        {"a symbol font gets a SYMBOL field", u"Symbol", true, 1, true},
        {"another named font only sets the font", u"DejaVu Sans", false, 0, false},
        {"no font takes the format at the caret", u"", false, 0, true},
    };
    for (const Case &c : cases) {
        doc = NewDocumentWithWindow();
        // Shown, so that the format given back after the symbol is the typing format.
        doc->SetStateFlag(sfShown, true);
        Par("{0=" + std::to_string(FontManager().DefaultFont()) + "}ab{23=2}");
        Caret(0, 1);
        const int32_t textFont = FontAt(0, 1);
        // Without a font name the symbol is expected in the font of the text before the caret.
        const ObjectHandle font =
            c.font.empty() ? ObjectHandle(textFont) : FontManager().GetFont(c.font, 1);
        // The host decides what counts as a symbol font, so it has to know the font before the
        // symbol goes in.
        if (c.symbolFont)
            host.symbolFonts.insert(font);
        const std::vector<std::string> before = Texts();
        Symbol(0xB7, c.font);
        // The literal is split because a hex escape takes in all hex digits that follow, and b is
        // one. In "a\xB7xb" further down the x ends the escape.
        EXPECT_EQ(Plain()[0], "a\xB7"
                              "b")
            << c.where;
        // Offset 2 reads the character before it, which is the symbol; offset 3 below is the typed
        // x.
        EXPECT_EQ(FontAt(0, 2), int32_t(font)) << c.where;
        EXPECT_EQ(SymbolFields(), c.fields) << c.where;
        Type(u"x");
        EXPECT_EQ(Plain()[0], "a\xB7xb") << c.where;
        if (c.typedAfterKeepsFont) {
            EXPECT_EQ(FontAt(0, 3), textFont) << c.where;
        }
        // The first undo takes back the typing, the second the symbol.
        Undo();
        Undo();
        EXPECT_EQ(Texts(), before) << c.where;
    }
}

TEST_F(InsertionOperationsTest, PageNumberOptionsChangeOnlyThePageNumbersOfTheSections)
{
    Par("ab{23=2}");
    Caret(0, 1);
    TSection &section = *doc->Sections().back();
    // A copy from before the change, compared byte by byte below, so a change to any part of the
    // section's format shows up.
    const TSectionFormat format = section.Format;
    const TNumberFormat oldFormat = section.PageNumberFormat;
    const int32_t oldStart = section.PageNumberStart;
    Perform(*doc, TInsertPageNumbersRequest{TPageNumberOptions{nfUpperRoman, 5}});
    EXPECT_EQ(section.PageNumberFormat, nfUpperRoman);
    EXPECT_EQ(section.PageNumberStart, 5);
    EXPECT_EQ(std::memcmp(&section.Format, &format, sizeof format), 0);
    Undo();
    EXPECT_EQ(section.PageNumberFormat, oldFormat);
    EXPECT_EQ(section.PageNumberStart, oldStart);
    Redo();
    EXPECT_EQ(section.PageNumberStart, 5);
}

TEST_F(InsertionOperationsTest, HyphenationOptionsAreStoredWholeAndUndone)
{
    THyphenationSettings options;
    options.Automatic = 1;
    options.Capitals = 0;
    options.Zone = 180;
    options.ConsecutiveLimit = 2;
    // The settings are replaced as a whole, so the undo must bring back the fields not set here
    // too.
    Perform(*doc, TChangeHyphenationOptionsRequest{&options});
    EXPECT_EQ(doc->Hyphenation.Zone, 180);
    EXPECT_EQ(doc->Hyphenation.ConsecutiveLimit, 2);
    EXPECT_EQ(doc->Hyphenation.Capitals, 0);
    Undo();
    // 360 and 0 are the values the document had before the request.
    EXPECT_EQ(doc->Hyphenation.Zone, 360);
    EXPECT_EQ(doc->Hyphenation.Automatic, 0);
    Redo();
    EXPECT_EQ(doc->Hyphenation.Automatic, 1);
}

} // namespace

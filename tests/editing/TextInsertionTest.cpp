/*
 * Types text through the fixture and checks what the document holds afterwards: plain text,
 * formatting codes, bold per character, and counts of paragraphs and sections. Ordinary strings go
 * through Type, at the caret or over the selection, while section-break sequences are built byte
 * by byte and performed directly. The tables of cases undo after each case, so the next one starts
 * from the same paragraph.
 */
#include "TextOpsFixture.h"

#include "document/TInlineCode.h"
#include "document/tables/TableQueries.h"
#include "editing/text/Typing.h"

namespace {

// Takes the offset of the character itself and asks at the position after it: for c in "abXYcdef"
// the caller passes 4 and the query uses 5.
int32_t BoldAt(TDoc &doc, int32_t par, int32_t offset)
{
    TCharAttrs attrs;
    doc.ParagraphAt(par)->GetCharFormatAt(offset + 1, attrs);
    return attrs[caBold];
}

void SetBytes(TMemory &memory, std::initializer_list<uint8_t> bytes)
{
    for (uint8_t b : bytes)
        memory.AppendByte(b);
}

class TextInsertionTest : public TextOpsTest
{
};

TEST_F(TextInsertionTest, LineEndsOfPlainTextEachEndOneParagraph)
{
    struct Case
    {
        std::u16string input;
        std::vector<std::string> plain;
    };
    // The input lands between x and y, so both halves show. A mixed pair in either order is one
    // paragraph end, two equal codes are two, which leaves an empty paragraph between; the tab
    // stays and the code 1 is dropped.
    const Case cases[] = {
        {u"a\r\nb", {"xa", "by"}},     {u"a\n\rb", {"xa", "by"}},         {u"a\rb", {"xa", "by"}},
        {u"a\r\rb", {"xa", "", "by"}}, {u"a\r\n\r\nb", {"xa", "", "by"}}, {u"a\tb\x01", {"xa\tby"}},
    };
    Par("xy{23=2}");
    const std::vector<std::string> before = Texts();
    for (const Case &c : cases) {
        Caret(0, 1);
        Type(c.input);
        EXPECT_EQ(Plain(), c.plain) << std::string(c.input.begin(), c.input.end());
        Undo();
        EXPECT_EQ(Texts(), before);
    }
}

TEST_F(TextInsertionTest, InsertedTextTakesTheInsertionFormatAndTheRunAfterKeepsItsOwn)
{
    Par("ab{2=1}cd{2=0}ef{23=2}");
    Caret(0, 2);
    Type(u"XY");
    EXPECT_EQ(Plain(), std::vector<std::string>{"abXYcdef"});
    for (auto [offset, bold] : {std::pair{2, 0}, {3, 0}, {4, 1}, {5, 1}, {6, 0}})
        EXPECT_EQ(BoldAt(*doc, 0, offset), bold) << offset;

    // Offset 6 in "abXYcdef" lies between the bold d and the plain e: Z takes the bold before it,
    // and e, now at 7, stays plain.
    Caret(0, 6);
    Type(u"Z");
    EXPECT_EQ(BoldAt(*doc, 0, 6), 1);
    EXPECT_EQ(BoldAt(*doc, 0, 7), 0);
    EXPECT_EQ(doc->Caret.Offset, 7);
}

TEST_F(TextInsertionTest, TypingOverASelectionTakesTheFormatOfItsFirstCharacter)
{
    Par("a {2=1}bold{2=0} c{23=2}");
    Select(0, 2, 0, 6);
    Type(u"X");
    EXPECT_EQ(Plain(), std::vector<std::string>{"a X c"});
    EXPECT_EQ(BoldAt(*doc, 0, 2), 1);
    EXPECT_EQ(BoldAt(*doc, 0, 3), 0);
    EXPECT_TRUE(IsFragmentEmpty(&doc->Selection()));
    Undo();
    EXPECT_EQ(Plain(), std::vector<std::string>{"a bold c"});
}

TEST_F(TextInsertionTest, BreaksInATableCellBecomeLineBreaks)
{
    TPar &cell = Par("ab{25=0}");
    cell.Attrs().InTable = 1;
    Par("{26=0}").Attrs().InTable = 1;
    Par("after{23=2}");

    Caret(0, 1);
    Type(u"1\f2");
    // The literal is split because a hex escape takes in every hex digit that follows, here 2 and
    // b.
    EXPECT_EQ(Plain()[0], "a1\x07"
                          "2b");

    // A section-break sequence (U+000C, U+0000, kind byte) is consumed as one
    // line break; the text after it is inserted as given.
    TMemory sectionBreak;
    // The kind takes a single byte, so the length is odd and Type, which appends whole 16-bit
    // units, could not send this.
    SetBytes(sectionBreak, {0x0C, 0, 0, 0, 1, 'Z', 0});
    Caret(0, 1);
    Perform(*doc, TTypeTextRequest{&sectionBreak});
    EXPECT_EQ(ToNotation(doc->ParagraphAt(0)->Text()).find("{24="), std::string::npos);
    EXPECT_EQ(Plain()[0].substr(0, 4), "a\x07Z1");
    EXPECT_EQ(doc->ParagraphCount(), 3);
}

TEST_F(TextInsertionTest, SectionBreakOutsideTablesStartsASectionThatUndoTakesAway)
{
    Pars({"one{23=2}"});
    const std::vector<std::string> before = Texts();
    size_t sections = doc->Sections().size();
    TMemory sectionBreak;
    // The a before the break joins "one"; the b after it begins the new section's paragraph.
    SetBytes(sectionBreak, {'a', 0, 0x0C, 0, 0, 0, 2, 'b', 0});
    Caret(0, 3);
    Perform(*doc, TTypeTextRequest{&sectionBreak});
    EXPECT_EQ(Plain(), (std::vector<std::string>{"onea", "b"}));
    EXPECT_NE(Texts()[0].find("{24="), std::string::npos);
    EXPECT_EQ(doc->Sections().size(), sections + 1);
    Undo();
    EXPECT_EQ(Texts(), before);
    EXPECT_EQ(doc->Sections().size(), sections);
}

TEST_F(TextInsertionTest, OvertypeReplacesOneCharacterButNeverTheMark)
{
    struct Case
    {
        int32_t offset;
        std::u16string text;
        std::string plain;
    };
    const Case cases[] = {
        {1, u"X", "aXc"},    // replaces b
        {3, u"X", "abcX"},   // at the last character before the mark: inserts
        {1, u"XY", "aXYbc"}, // several characters: inserts
    };
    Par("abc{23=2}");
    SetOvertypeMode(true);
    for (const Case &c : cases) {
        Caret(0, c.offset);
        Type(c.text);
        EXPECT_EQ(Plain()[0], c.plain) << c.offset;
        Undo();
    }
    // The mode is set without naming a document, so it is switched off before the test ends.
    SetOvertypeMode(false);
    EXPECT_EQ(Plain()[0], "abc");
}

} // namespace

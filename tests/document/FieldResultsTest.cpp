// Results of number, date and reference fields from their code texts, and the mark texts
// of numbered notes.
#include "document/fields/FieldResults.h"

#include "DocTestFixture.h"
#include "document/TDoc.h"
#include "document/fields/DocumentFields.h"
#include "document/fields/TField.h"
#include "platform/Unicode.h"

#include <memory>
#include <string>

namespace {

class FieldResultsTest : public DocTestFixture
{
protected:
    // The field belongs to no document; its type number and its code text are set separately, so a
    // caller has to pass two that match.
    static TField Code(uint8_t type, const char16_t *code)
    {
        TField field(fkCode, type);
        field.CodeText = code;
        return field;
    }
    static std::string B(ObjectHandle field) { return "{28=" + std::to_string(field) + "}"; }
    static std::string E(ObjectHandle field) { return "{29=" + std::to_string(field) + "}"; }
};

TEST_F(FieldResultsTest, TypeNames)
{
    // Types 33 and 88 have a name of their own, while type 3 falls back to the first word of the
    // code text. A leading space does not end that word, so " REF" comes back whole, and an empty
    // code gives an empty name.
    struct Case
    {
        uint8_t type;
        std::u16string code;
        std::u16string name;
    } cases[] = {
        {33, u"PAGE", u"Current Page Number"},
        {88, u"HYPERLINK \"x\"", u"Hyperlink"},
        {3, u"REF mark \\h", u"REF"},
        {3, u" REF", u" REF"},
        {3, u"", u""},
    };
    for (const Case &c : cases)
        EXPECT_EQ(GetFieldTypeName(Code(c.type, c.code.c_str())), c.name) << int(c.type);
}

TEST_F(FieldResultsTest, NumberAndCaseSwitches)
{
    // A case switch works on the finished number text, whatever case the number switch chose: 9 in
    // ROMAN with Lower is "ix". In letters 28 is 26 + 2, the second letter written twice, and
    // Upper wins over the Caps before it. Without a number switch the default style counts, 4
    // giving "IV" and 255 plain digits.
    struct Case
    {
        std::u16string code;
        int32_t number;
        uint8_t defaultStyle;
        std::u16string text;
    } cases[] = {
        {u"PAGE \\* ROMAN \\* Lower", 9, 0, u"ix"},
        {u"PAGE \\* roman \\* Upper", 9, 0, u"IX"},
        {u"PAGE \\* alphabetic \\* Caps \\* Upper", 28, 0, u"BB"},
        {u"PAGE \\* alphabetic \\* FirstCap", 28, 0, u"Bb"},
        {u"PAGE", 4, 4, u"IV"},
        {u"PAGE", 4, 255, u"4"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(FormatNumberResult(Code(33, c.code.c_str()), c.number, c.defaultStyle), c.text)
            << platform::WideToUtf8(c.code);
    EXPECT_EQ(ApplyCaseSwitchOf(Code(15, u"TITLE \\* Caps"), u"the title"), u"The Title");
    EXPECT_EQ(ApplyCaseSwitchOf(Code(15, u"TITLE"), u"the title"), u"the title");
}

TEST_F(FieldResultsTest, Dates)
{
    // 15 December 2026 at 14:05.
    const double value = 46371.0 + (14 * 60 + 5) / 1440.0;
    // A value of 0 means no date and gives an empty text, with or without a picture.
    struct Case
    {
        uint8_t type;
        std::u16string code;
        double value;
        std::u16string text;
    } cases[] = {
        {31, u"DATE \\@ \"d MMMM yyyy\"", value, u"15 December 2026"},
        {31, u"DATE \\@ \"d MMMM yyyy\"", 0, u""},
        {31, u"DATE \\@ \"MMMM\" \\* Upper", value, u"DECEMBER"},
        // Without a picture: the language's first formats from the built-in lists.
        {32, u"TIME", value, u"14:05"},
        {21, u"CREATEDATE", 0, u""},
    };
    // 0x0809 is British English, which decides the month names and the format used when no picture
    // is given.
    for (const Case &c : cases)
        EXPECT_EQ(FormatDateResult(Code(c.type, c.code.c_str()), 0x0809, c.value), c.text)
            << platform::WideToUtf8(c.code);
}

TEST_F(FieldResultsTest, HyperlinkedReferences)
{
    // The \h switch counts before or after the bookmark name, but a type 3 field is not reported
    // even when it has one.
    EXPECT_TRUE(IsHyperlinkedRef(Code(37, u"PAGEREF a \\h")));
    EXPECT_FALSE(IsHyperlinkedRef(Code(37, u"PAGEREF a")));
    EXPECT_TRUE(IsHyperlinkedRef(Code(72, u"NOTEREF \\h a")));
    EXPECT_FALSE(IsHyperlinkedRef(Code(3, u"REF a \\h")));
}

TEST_F(FieldResultsTest, NoteReferencesFindTheMarkAtOrJustBeforeTheBookmarkEnd)
{
    TDoc &doc = NewDoc();
    const ObjectHandle mark = doc.AddField(NewTypedField(fkNoteReference));
    const ObjectHandle inside = doc.AddField(NewCodeField(u"inside"));
    const ObjectHandle after = doc.AddField(NewCodeField(u"after"));
    const ObjectHandle before = doc.AddField(NewCodeField(u"before"));
    const ObjectHandle empty = doc.AddField(NewCodeField(u"empty"));
    // "ab", the mark "1", "cd": "after" runs from the mark to one past it, "before" ends
    // before the mark.
    AddPar(doc, spMain,
           B(before) + "a" + E(before) + B(empty) + E(empty) + "b" + B(inside) + B(after) +
               B(mark) + "1" + E(mark) + E(inside) + "c" + E(after) + "d{23=2}");
    doc.SetStateFlag(sfFieldPositionsStale, true);
    // Offsets are a 0, b 1, the mark 2, c 3 and d 4. "inside" ends at 3, right behind the mark,
    // and "after" at 4, one character further, so both find it; "before" and "empty" end at 1,
    // ahead of it. A name that no bookmark has gives kNoHandle as well.
    struct Case
    {
        const char16_t *code;
        ObjectHandle found;
    } cases[] = {
        {u"NOTEREF inside", mark},       {u"NOTEREF after \\h", mark},
        {u"NOTEREF before", kNoHandle},  {u"NOTEREF empty", kNoHandle},
        {u"NOTEREF missing", kNoHandle},
    };
    for (const Case &c : cases)
        EXPECT_EQ(FindReferencedNote(doc, Code(72, c.code)), c.found)
            << platform::WideToUtf8(c.code);
}

TEST_F(FieldResultsTest, NoteMarkTextsFollowTheSectionsFormats)
{
    TDoc &doc = NewDoc();
    TSection &section = *doc.Sections().front();
    section.Footnotes.NumberFormat = nfNoteSymbols;
    section.Endnotes.NumberFormat = nfLowerRoman;
    const ObjectHandle footnote = doc.AddField(NewTypedField(fkNote));
    const ObjectHandle endnote = doc.AddField(NewTypedField(fkNote));
    // Type 1 makes this note an endnote, so its number takes the endnote format of the section.
    doc.Field(endnote)->Type = 1;
    // The order matters, since one mark goes through all the cases: the second finds the text and
    // number of the first already there and reports no change. Number 5 is the first symbol again,
    // written twice.
    struct Case
    {
        ObjectHandle note;
        int32_t number;
        std::u16string text;
        bool changed;
    } cases[] = {
        {footnote, 5, u"**", true},
        {footnote, 5, u"**", false},
        {footnote, 2, u"\u2020", true},
        {endnote, 4, u"iv", true},
    };
    TField mark(fkNoteReference);
    for (const Case &c : cases) {
        mark.Note = c.note;
        EXPECT_EQ(UpdateNoteMarkText(doc, mark, section, c.number), c.changed) << c.number;
        EXPECT_EQ(mark.MarkText, c.text);
        EXPECT_EQ(mark.NoteNumber, c.number);
    }
}

TEST_F(FieldResultsTest, SectionEndsBeforeTheRangeEnd)
{
    TDoc &doc = NewDoc();
    AddPar(doc, spMain, "ab{23=2}");
    AddPar(doc, spMain, "cd{23=2}");
    TSection section(&doc);
    section.FirstPar = 0;
    section.LastPar = 0;
    // The section covers paragraph 0 alone, with its closing code at offset 2. A range ending at
    // {0, 3} takes that code in and so passes the end of the section, while one ending at {0, 2}
    // stops in front of it.
    struct Case
    {
        TTextRange range;
        bool before;
    } cases[] = {
        {{{0, 0}, {1, 1}}, true},
        {{{0, 0}, {0, 3}}, true},
        {{{0, 0}, {0, 2}}, false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(EndsBeforeRangeEnd(doc, section, c.range), c.before);
}

} // namespace

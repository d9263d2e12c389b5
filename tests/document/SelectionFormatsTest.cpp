/*
 * Checks how formats are read from text for a selection and for the caret. The common formats
 * compare everything in a range and put the unset marker where values differ. Formats at one
 * position are read from the codes before it, and rules for certain field types then replace what
 * belongs to the field by what surrounds it. The typing format builds on these. The last test
 * covers the helpers that build ranges and positions from paragraph numbers.
 */
#include "SelectionTestFixture.h"

#include "document/DocStateFlags.h"
#include "document/fields/TField.h"
#include "document/selection/SelectionFormats.h"

namespace {

class SelectionFormatsTest : public SelectionTestFixture
{
protected:
    // A field of the kind and type, for "{28=h}" ... "{29=h}" in paragraph text.
    std::string FieldHandle(TDoc &doc, TFieldKind kind, uint8_t type = 0)
    {
        doc.SetStateFlag(sfFieldPositionsStale, true); // positions are read from the text
        // The document owns the field; the paragraph text refers to it only by the handle returned
        // here, written into both the opening and the closing code.
        return std::to_string(doc.AddField(std::make_unique<TField>(kind, type)));
    }
};

TEST_F(SelectionFormatsTest, CommonCharFormatOverSeveralParagraphs)
{
    TDoc &doc = NewDoc();
    Text(doc, "{3=1}ab{2=1}cd{2=0}ef"); // italic; "cd" bold
    Text(doc, "{3=1}{2=1}gh");          // italic, bold
    Text(doc, "{3=1}{2=1}{1=30}ij");    // italic, bold, larger
    struct Case
    {
        const char *name;
        // Offsets count characters, not codes: in the first paragraph "cd" is 2 to 4 although
        // codes stand before and after it.
        TTextRange range;
        // The marker kUnsetCharAttr stands for mixed values. From offset 2 of the first paragraph
        // into the second, the text is bold, plain and bold again, so bold is unset although both
        // ends agree.
        int32_t bold, italic, size;
    } cases[] = {
        {"one bold word in the range", Range(0, 0, 1, 2), kUnsetCharAttr, 1,
         DefaultCharAttrs()[caSize]},
        {"only the bold word", Range(0, 2, 0, 4), 1, 1, DefaultCharAttrs()[caSize]},
        {"two bold paragraphs of two sizes", Range(1, 0, 2, 2), 1, 1, kUnsetCharAttr},
        {"bold from the range start on", Range(0, 2, 1, 3), kUnsetCharAttr, 1,
         DefaultCharAttrs()[caSize]},
    };
    for (const Case &c : cases) {
        TCharAttrs attrs;
        GetCommonCharFormat(doc, nullptr, c.range, attrs);
        EXPECT_EQ(attrs[caBold], c.bold) << c.name;
        EXPECT_EQ(attrs[caItalic], c.italic) << c.name;
        EXPECT_EQ(attrs[caSize], c.size) << c.name;
    }
}

TEST_F(SelectionFormatsTest, CommonParFormatIgnoresRowEnds)
{
    TDoc &doc = NewDoc();
    Text(doc, "x");
    // One row of one cell takes two paragraphs: the cell at t and the row end at t + 1.
    int32_t t = Table(doc, {{1440}});
    doc.ParagraphAt(t)->Attrs().Alignment = 2;
    doc.ParagraphAt(t + 1)->Attrs().Alignment = 1;
    TParAttrs attrs;
    GetCommonParFormat(doc, nullptr, Range(t, 0, t + 1, 1), attrs);
    // The range covers both paragraphs. If the row end counted, alignments 2 and 1 would differ
    // and the result would be unset.
    EXPECT_EQ(attrs.Alignment, 2);
    EXPECT_EQ(attrs.InTable, 1);
}

TEST_F(SelectionFormatsTest, FormatAtAFieldBoundaryIsTakenFromOutside)
{
    TDoc &doc = NewDoc();
    std::string note = FieldHandle(doc, fkNoteReference);
    std::string symbol = FieldHandle(doc, fkCode, 57);
    std::string link = FieldHandle(doc, fkCode, 88);
    std::string other = FieldHandle(doc, fkCode, 3);
    // a b [16] c: the note number raised inside its reference field.
    Text(doc, "ab{28=" + note + "}{17=1}{16=255}{23=16}{29=" + note + "}{17=0}{16=-16777216}c");
    // x [Z] y: the symbol in font 7, the text around it in font 5.
    Text(doc, "{0=5}x{28=" + symbol + "}{0=7}Z{29=" + symbol + "}{0=5}y");
    // a [link] b: the link underlined and blue.
    Text(doc, "a{28=" + link + "}{6=1}{15=16711680}link{29=" + link + "}{6=0}{15=-16777216}b");
    // a [x] b with another field type: no rule applies.
    Text(doc, "a{28=" + other + "}{2=1}{3=1}x{29=" + other + "}{2=0}{3=0}b");
    struct Case
    {
        const char *name;
        // Each offset is the place just behind the field. In the first paragraph "ab" takes 0 and
        // 1 and the note number takes 2, so 3 stands before "c".
        int32_t par, offset, attr;
        // Raw is the value in force at the end of the field's content, and withRules the one after
        // the field rules.
        int32_t raw, withRules;
        // A second attribute where one is worth checking; -1 means none. After the note reference
        // it shows that the highlight 255 stays, although the raised position is dropped.
        int32_t other = -1, otherRaw = 0, otherWithRules = 0;
    } cases[] = {
        {"after a note reference", 0, 3, caVerticalPos, 1, 0, caHighlight, 255, 255},
        {"after a SYMBOL field", 1, 2, caFont, 7, 5},
        {"after a HYPERLINK field", 2, 5, caUnderline, 1, 0, caColor, 16711680, -16777216},
        {"after another field", 3, 2, caBold, 1, 1, caItalic, 1, 1},
    };
    for (const Case &c : cases) {
        TCharAttrs raw, ruled;
        {
            // The flag holds only inside this block, so the second reading below applies the
            // rules.
            StateFlagScope scope(doc, {sfBeforeFieldRules});
            GetParCharFormatAt(doc, c.par, c.offset, raw);
        }
        GetParCharFormatAt(doc, c.par, c.offset, ruled);
        EXPECT_EQ(raw[c.attr], c.raw) << c.name;
        EXPECT_EQ(ruled[c.attr], c.withRules) << c.name;
        if (c.other >= 0) {
            EXPECT_EQ(raw[c.other], c.otherRaw) << c.name;
            EXPECT_EQ(ruled[c.other], c.otherWithRules) << c.name;
        }
    }
}

TEST_F(SelectionFormatsTest, TypingAfterAFootnoteReferenceIsNotRaised)
{
    TDoc &doc = NewDoc();
    std::string note = FieldHandle(doc, fkNoteReference);
    Text(doc, "ab{28=" + note + "}{17=1}{23=16}{29=" + note + "}{17=0}cd");
    DocSelection selection(doc);
    // Between the note number and "c".
    doc.Caret = {0, 3};
    selection.UpdateSelectionState();
    selection.UpdateTypingFormat(doc.Caret, 0);
    // The number before the caret is raised, but new text must not be. The second call, with mode
    // 1, has to give the same answer.
    EXPECT_EQ(selection.Formats.Typing[caVerticalPos], 0);
    selection.UpdateTypingFormat({0, 3}, 1);
    EXPECT_EQ(selection.Formats.Typing[caVerticalPos], 0);
    EXPECT_EQ(selection.Formats.Before[caVerticalPos], 1) << "the format before keeps the mark's";
}

TEST_F(SelectionFormatsTest, RangeConstructors)
{
    TDoc &doc = NewDoc();
    Text(doc, "abc");
    Text(doc, "de");
    TTextRange range;
    MakeParRange(doc, range, 1);
    // The two letters and the paragraph mark, so the end offset is one more than the text length.
    EXPECT_EQ(range, Range(1, 0, 1, 3));
    MakeDocumentRange(doc, range);
    EXPECT_EQ(range, Range(0, 0, 1, 3));
    TTextPos pos{1, 0};
    // The last argument is a step in paragraphs from the position given: -1 leads from paragraph 1
    // to paragraph 0, before its mark at offset 3. The next call steps forward again and lands
    // behind the mark.
    SetPosBeforeParMark(doc, pos, -1);
    EXPECT_TRUE(PosEqual(pos, {0, 3}));
    SetPosAtParEnd(doc, pos, 1);
    EXPECT_TRUE(PosEqual(pos, {1, 3}));
    auto stories = AcquireFragment();
    MakeStoriesFragment(doc, *stories);
    EXPECT_EQ(Ranges(*stories), (std::vector<TTextRange>{Range(0, 0, 1, 3)}));
    // Fragments are acquired and handed back by move; this one is empty-handed afterwards and must
    // not be used.
    ReleaseFragment(std::move(stories));
}

} // namespace

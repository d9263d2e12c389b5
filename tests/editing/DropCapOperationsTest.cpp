// Drop caps made, changed and removed by ocApplyDropCap and kept through a replacement of their
// letters, measured with the real fonts; every change undone in the same case.
#include "MeasuringFonts.h"
#include "TextOpsFixture.h"

#include "document/fields/DocumentFields.h"
#include "document/fields/DropCapRecord.h"
#include "document/selection/SelectionFormats.h"
#include "editing/DropCapOperations.h"

#include <optional>

namespace {

constexpr int32_t kTextSize = 24; // half-points

// The helpers build paragraphs from marked-up strings, send the drop cap request and read back its
// three traces: the range of the field, the record stored in the field and the format of the
// letters.
class DropCapOperationsTest : public TextOpsTest
{
protected:
    static void SetUpTestSuite() { EnsureMeasuringFonts(); }
    static void TearDownTestSuite() { ReleaseMeasuringFonts(); }

    DropCapOperationsTest() { RegisterDropCapOperations(); }

    // Text in the default face (Liberation Serif) at 12 points.
    std::string Plain(const std::string &text) const
    {
        // Face and size are fixed here because the expected sizes and offsets are worked out from
        // this font. Markers inside text come later and so override these values from where they
        // stand.
        return "{0=" + std::to_string(FontManager().DefaultFont()) +
               "}{1=" + std::to_string(kTextSize) + "}" + text + "{23=2}";
    }
    // A drop cap around letters before rest, made as a reader makes one.
    std::string WithDropCap(const std::string &letters, const std::string &rest,
                            const DropCapRecord &record)
    {
        // The field is added to the document first, since its handle is needed in both the start
        // and the end marker. The returned string therefore fits only the document that was
        // current during the call, so create a new document before calling this.
        auto field = NewTypedField(fkDropCap);
        field->Block = DropCapRecordBlock(record);
        const std::string handle = std::to_string(doc->AddField(std::move(field)));
        return "{28=" + handle + "}" + letters + "{29=" + handle + "}" + rest;
    }
    void Apply(const DropCapRecord *settings, const WideString &face = {})
    {
        // Null settings ask for the drop cap to be removed.
        Perform(*doc, TApplyDropCapRequest{.Settings = settings, .Face = face});
    }
    // Empty when the paragraph has no drop cap field or the range of that field can't be found.
    std::optional<TTextRange> DropCapRange(int32_t par)
    {
        TTextRange range;
        const ObjectHandle field = doc->DropCapOfPar(par);
        if (!field || !GetFieldRange(*doc, field, range))
            return std::nullopt;
        return range;
    }
    DropCapRecord RecordOf(int32_t par)
    {
        // Call this only for a paragraph that has a drop cap, because the field is dereferenced.
        return ReadDropCapRecord(*doc->Field(doc->DropCapOfPar(par)));
    }
    TCharAttrs FormatOf(int32_t par, int32_t offset) const
    {
        TCharAttrs format;
        // The offset is a position between characters, and the format is that of the character
        // before it. With a drop cap over [0, 1), offset 1 gives the letter and offset 2 the first
        // character of the text beside it.
        doc->ParagraphAt(par)->GetCharFormatAt(offset, format);
        return format;
    }
};

// The caret stands at offset 2, yet a new drop cap takes the first letter of the paragraph, [0,
// 1). What the paragraph starts with, whether it is in a table and which story it belongs to
// decide whether one is made at all.
TEST_F(DropCapOperationsTest, NewDropCapsOnlyWhereTheParagraphAllows)
{
    struct Case
    {
        const char *name;
        std::string text;
        TStoryPart story;
        bool inTable;
        bool made;
    };
    const Case cases[] = {
        {"a letter", "Word and more", spMain, false, true},
        {"a blank", " Word", spMain, false, false},
        {"a tab", "{23=9}Word", spMain, false, false},
        {"an object", "{27=1}Word", spMain, false, false},
        {"a table paragraph", "Word", spMain, true, false},
        {"a footnote", "Word", spFootnotes, false, false},
        {"a header", "Word", spHeadersFooters, false, false},
    };
    const DropCapRecord settings{kDropCapDropped, 3, 0, 0};
    for (const Case &c : cases) {
        doc = NewDocumentWithWindow();
        TPar &par = Par(Plain(c.text), c.story);
        if (c.inTable)
            par.Attrs().InTable = 1;
        // The paragraph just added is the last one, whichever story it went to.
        const int32_t index = doc->ParagraphCount() - 1;
        Caret(index, 2);
        const std::vector<std::string> before = Texts();
        Apply(&settings);
        const std::optional<TTextRange> range = DropCapRange(index);
        ASSERT_EQ(range.has_value(), c.made) << c.name;
        if (c.made) {
            EXPECT_EQ(range->Start.Offset, 0) << c.name;
            EXPECT_EQ(range->End.Offset, 1) << c.name;
            Undo();
        }
        // Where no drop cap was made nothing has been undone, so this also shows that a refused
        // request leaves the text alone.
        EXPECT_EQ(Texts(), before) << c.name;
    }
}

// The figures of Liberation Serif (2048 units to the em; hhea 1825/-443, gap 87; OS/2
// win 1825/443; "W" from -31 to 1341) at 96 DPI. The text beside at 12 points, 256 units:
// line height 294, internal leading 27, descent 61. Three lines: target 2 x 294 + 294 -
// 27 - 61 = 794; at 55 points (1173 units) "W" reaches 769 + 18 = 787, at 55.5 points
// 796; t = 27 + 787 + 30 = 844, raise (30 + 18 - 169) x 15 / 320 = -6 points, offset
// -(844 x 15 / 16) = -791 twips. One line: target 294 - 27 - 61 = 206 (the ascent less
// the internal leading), 14 points (298 units) gives 196 + 5, t = 258.
TEST_F(DropCapOperationsTest, SizeRaiseAndOffsetFollowTheGlyphs)
{
    struct Case
    {
        uint8_t lines;
        int32_t size;
        int32_t raise;
        int32_t offset;
    };
    // Sizes are in half-points, so 55 points is 110 and 14 points is 28. The raise is rounded:
    // -121 x 15 / 320 = -5.67 gives -6. The offset loses its fraction instead: 844 x 15 / 16 =
    // 791.25 gives -791, and 258 x 15 / 16 = 241.875 gives -241.
    const Case cases[] = {{3, 110, -6, -791}, {1, 28, -1, -241}};
    for (const Case &c : cases) {
        doc = NewDocumentWithWindow();
        Par(Plain("Wide text beside"));
        Caret(0, 0);
        const DropCapRecord settings{kDropCapDropped, c.lines, 0, 0};
        Apply(&settings);
        ASSERT_TRUE(DropCapRange(0)) << int(c.lines);
        EXPECT_EQ(FormatOf(0, 1)[caSize], c.size) << int(c.lines);
        EXPECT_EQ(FormatOf(0, 1)[caRaise], c.raise) << int(c.lines);
        EXPECT_EQ(RecordOf(0).VerticalOffset, c.offset) << int(c.lines);
        EXPECT_EQ(FormatOf(0, 2)[caSize], kTextSize) << "the text beside stays";
    }
}

// Starts from a drop cap in the margin with 2 lines and distance 120. A setting holding its unset
// constant keeps the old value, so asking for 4 lines alone gives margin, 4, 120. A distance of 0
// is a real value and replaces the 120.
TEST_F(DropCapOperationsTest, ChangesKeepWhatTheSettingsLeaveUnset)
{
    struct Case
    {
        const char *name;
        DropCapRecord settings;
        DropCapRecord expected; // the offset not compared
    };
    const Case cases[] = {
        {"only the lines",
         {kDropCapUnsetByte, 4, kDropCapUnsetDistance, 0},
         {kDropCapInMargin, 4, 120, 0}},
        {"only the position",
         {kDropCapDropped, kDropCapUnsetByte, kDropCapUnsetDistance, 0},
         {kDropCapDropped, 2, 120, 0}},
        {"everything", {kDropCapDropped, 5, 0, 0}, {kDropCapDropped, 5, 0, 0}},
    };
    for (const Case &c : cases) {
        doc = NewDocumentWithWindow();
        Par(Plain(WithDropCap("Wo", "rd and more", {kDropCapInMargin, 2, 120, -500})));
        Caret(0, 3);
        Apply(&c.settings);
        const std::optional<TTextRange> range = DropCapRange(0);
        ASSERT_TRUE(range) << c.name;
        EXPECT_EQ(range->End.Offset, 2) << c.name << ": both letters stay dropped";
        const DropCapRecord record = RecordOf(0);
        EXPECT_EQ(record.Position, c.expected.Position) << c.name;
        EXPECT_EQ(record.Lines, c.expected.Lines) << c.name;
        EXPECT_EQ(record.Distance, c.expected.Distance) << c.name;
        // The settings pass 0 here, so a negative value shows that the offset is not copied from
        // them.
        EXPECT_LT(record.VerticalOffset, 0) << c.name;
        Undo();
        // Undo has to bring back the record in the field as well as the text and its format.
        EXPECT_EQ(RecordOf(0).Lines, 2) << c.name;
        EXPECT_EQ(DropCapRange(0)->End.Offset, 2) << c.name;
    }
}

// Formats last until the next marker, so the text after the letter needs {2=0} to end the bold.
// Removal must give "W" the size, weight and colour of the "o" that follows, and undo must return
// its 90 half-points and bold.
TEST_F(DropCapOperationsTest, RemovalGivesTheLettersTheFormatOfTheTextAfterThem)
{
    // The paragraph starts bold at 45 points; the text after the letter is red.
    Par(Plain(WithDropCap("{1=90}{2=1}W", "{1=24}{2=0}{15=255}ord", {1, 3, 0, -800})));
    Caret(0, 2);
    ASSERT_TRUE(DropCapRange(0));
    Apply(nullptr);
    EXPECT_FALSE(DropCapRange(0));
    const TCharAttrs letter = FormatOf(0, 1);
    const TCharAttrs after = FormatOf(0, 2);
    for (int n : {caSize, caBold, caColor})
        EXPECT_EQ(letter[n], after[n]) << "attribute " << n;
    Undo();
    ASSERT_TRUE(DropCapRange(0));
    EXPECT_EQ(FormatOf(0, 1)[caSize], 90);
    EXPECT_EQ(FormatOf(0, 1)[caBold], 1);
}

// The drop cap starts over two letters of the 13 characters "Word and more". Typing over [0, 4)
// leaves "Yz and more", and the drop cap again covers two characters, as it does after "W" alone
// is replaced.
TEST_F(DropCapOperationsTest, ReplacingTheLetterKeepsTheDropCap)
{
    struct Case
    {
        const char *name;
        TTextRange replaced;
        std::u16string typed;
        bool kept;
        int32_t end;
    };
    const Case cases[] = {
        {"the first letter", {{0, 0}, {0, 1}}, u"X", true, 2},
        {"both letters and more", {{0, 0}, {0, 4}}, u"Yz", true, 2},
        // The paragraph is then no longer than the letters were.
        {"the whole text", {{0, 0}, {0, 13}}, u"Z", false, 0},
    };
    for (const Case &c : cases) {
        doc = NewDocumentWithWindow();
        Par(Plain(WithDropCap("{1=90}Wo", "{1=24}rd and more", {1, 3, 0, -800})));
        Select(0, c.replaced.Start.Offset, 0, c.replaced.End.Offset);
        Type(c.typed);
        const std::optional<TTextRange> range = DropCapRange(0);
        ASSERT_EQ(range.has_value(), c.kept) << c.name;
        // Without a drop cap there is no range or record to read, so the end value of that case is
        // not used.
        if (!c.kept)
            continue;
        EXPECT_EQ(range->End.Offset, c.end) << c.name;
        EXPECT_EQ(char16_t(doc->ParagraphAt(0)->CharAt(0)), c.typed[0]) << c.name;
        // The typed text takes over the size of the letters it replaces, and the stored offset of
        // -800 stays as it was.
        EXPECT_EQ(FormatOf(0, 1)[caSize], 90) << c.name;
        EXPECT_EQ(RecordOf(0).VerticalOffset, -800) << c.name;
    }
}

} // namespace

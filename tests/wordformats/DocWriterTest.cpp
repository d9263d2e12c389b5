/*
 * Builds small documents from RTF, saves them as DOC and checks the result from two sides: header
 * fields, tables and property lists against expected bytes, and the document read back against the
 * one saved. Blocks are found through the offset and length pairs in the FIB at the start of the
 * main stream, and the text begins at byte 1536. DocPropsTest leaves the file out and calls the
 * property builders on a writer for an empty document, while DocFkpTest fills the 512-byte run
 * pages directly. ReadBack reads the file saved last, so each round trip saves first.
 */
#include "tests/wordformats/DocWriterTestSupport.h"

#include "document/TAutoList.h"
#include "document/TSection.h"
#include "document/fields/DropCapRecord.h"
#include "document/fields/TField.h"
#include "document/styles/TStyle.h"
#include "document/tables/TTableRow.h"
#include "document/tables/TableQueries.h"
#include "foundation/TTabManager.h"
#include "support/HeadlessDocumentServices.h"
#include "tests/platform/ScopedFileSizeLimit.h"
#include "wordformats/doc/DocSprmCodes.h"
#include "wordformats/doc/DocStringTable.h"
#include "wordformats/doc/DocWriteFkp.h"
#include "wordformats/doc/DocWriteProps.h"

#include <fstream>
#include <set>

namespace {

constexpr size_t kCcpText = 76;
// The offset and length pairs begin at byte 154 and take 8 bytes each, so pair 73, the list table,
// is at 738.
constexpr size_t kPlfLst = 154 + 8 * 73;

std::string Rtf(const std::string &body)
{
    return "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}" + body + "}";
}

std::string FileBytes(const std::string &path)
{
    // Binary mode keeps line-end translation away from the bytes. A file that cannot be opened
    // gives an empty string.
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The font names of the font table, in order.
std::vector<std::u16string> FontNames(const std::string &sttbf)
{
    // Entries begin after a 4-byte table header. The first byte of an entry is its size less one,
    // and the name starts 40 bytes in as 16-bit characters up to a zero. The added one also means
    // the loop moves on even when the byte is 0.
    std::vector<std::u16string> names;
    for (size_t at = 4; at < sttbf.size();) {
        const size_t size = static_cast<uint8_t>(sttbf[at]) + 1u;
        std::u16string name;
        for (size_t i = at + 40; i + 1 < at + size && U16At(sttbf, i) != 0; i += 2)
            name += static_cast<char16_t>(U16At(sttbf, i));
        names.push_back(name);
        at += size;
    }
    return names;
}

} // namespace

TEST_F(DocWriteTest, AnEmptyDocumentIsACompleteFile)
{
    auto doc = Rtf(::Rtf("\\pard\\par"));
    const DocWritten w = Save(*doc);
    const std::string fib = w.Fib();
    // The counts locate the parts of the header: 14 words from 34 lead to 62, 22 long values from
    // 64 lead to 152, and 164 eight-byte pairs from 154 lead to 1466. A changed count would move
    // everything behind it. One section needs two CPs and a 12-byte entry; the piece table is a
    // type byte, a 32-bit length, two CPs and one 8-byte piece.
    const struct
    {
        const char *what;
        size_t offset;
        bool word; // else 32-bit
        uint32_t expected;
    } fields[] = {
        {"wIdent", 0, true, 0xA5EC},
        {"nFib", 2, true, 193},
        {"flags", 10, true, 0x1200},
        {"nFibBack", 12, true, 0x65},
        {"fcMin", 24, false, 1536},
        {"fcMac", 28, false, 1537},
        {"csw", 32, true, 14},
        {"cslw", 62, true, 22},
        {"ccpText", kCcpText, false, 1},
        {"CHPX pages", 116, false, 1},
        {"PAPX pages", 128, false, 1},
        {"list-cache pages", 140, false, 1},
        {"cbRgFcLcb", 152, true, 164},
        {"word at 1018", 1018, true, 2},
        {"word at 1020", 1020, true, 0xD9},
        {"cswNew", 1466, true, 2},
        {"nFibNew", 1468, true, 0x010C},
        {"lcbDop", DocFibBlockOffset(fbDop) + 4, false, 500},
        {"fcStshf", DocFibBlockOffset(fbStshf), false, 0},
        {"cbMac", 64, false, static_cast<uint32_t>(w.main.size())},
        {"lcbPlcfSed: one section", DocFibBlockOffset(fbPlcfSed) + 4, false, 8 + 12},
        {"lcbClx", DocFibBlockOffset(fbClx) + 4, false, 1 + 4 + 16},
    };
    for (const auto &f : fields)
        EXPECT_EQ(f.word ? U16At(fib, f.offset) : U32At(fib, f.offset), f.expected) << f.what;
    EXPECT_EQ(w.main[1536], '\r');
    EXPECT_FALSE(w.data) << "no Data stream without pictures or huge paragraph lists";
    EXPECT_GT(U32At(fib, DocFibBlockOffset(fbSttbfAssoc) + 4), 0u);
    const std::vector<std::u16string> fonts = FontNames(w.Block(fbSttbfFfn));
    ASSERT_GE(fonts.size(), 2u);
    EXPECT_EQ(fonts[0], u"Times New Roman");
    EXPECT_EQ(fonts[1], u"Symbol");
    EXPECT_EQ(w.Runs(false).size(), 1u);
    EXPECT_EQ(w.Runs(true).size(), 1u);
    EXPECT_EQ(ReadBack()->ParagraphCount() > 0, true);
}

TEST_F(DocWriteTest, AssociationStringsAndPropertySetsNameTheAuthorAndTheTitle)
{
    auto doc = Rtf(::Rtf("\\pard text\\par"));
    doc->Properties.Author = u"Ann Author";
    // Long enough to pass the limit of the association strings, which keep 256 characters, while
    // the property set has to keep all 300.
    doc->Properties.Title = std::u16string(300, u't');
    const DocWritten w = Save(*doc);
    const std::vector<WideString> assoc = DocReadStringTable(w.Block(fbSttbfAssoc), true, 18);
    ASSERT_EQ(assoc.size(), 18u);
    EXPECT_EQ(assoc[2].size(), 256u) << "the title is cut in the association strings";
    EXPECT_EQ(assoc[6], u"Ann Author");
    EXPECT_EQ(assoc[7], u"Ann Author") << "no last-saved-by name: the author is the last author";
    const std::set<std::u16string> names(w.names.begin(), w.names.end());
    EXPECT_TRUE(names.count(u"\u0005SummaryInformation"));
    EXPECT_TRUE(names.count(u"\u0005DocumentSummaryInformation"));
    auto back = ReadBack();
    EXPECT_EQ(back->Properties.Title.size(), 300u) << "the property set keeps the whole title";
    EXPECT_EQ(back->LastSavedBy, u"Ann Author");
}

// A file read from another program may record a page count that was never true; the
// saved file records the pages the document lays out to.
TEST_F(DocWriteTest, ThePageCountIsTheLaidOutOne)
{
    // Stays in scope across the load and the save, so that there is a layout to count pages with.
    // Two page breaks make three pages, which must replace the recorded 1 in both places that
    // store the count.
    HeadlessDocumentServices layout;
    auto doc = Rtf(::Rtf("\\pard one\\page two\\page three\\par"));
    doc->Properties.Pages = 1; // as the file it was read from said
    const DocWritten w = Save(*doc);
    EXPECT_EQ(U16At(w.Block(fbDop), 46), 3u);
    EXPECT_EQ(ReadBack()->Properties.Pages, 3) << "the summary information says so too";
}

TEST_F(DocWriteTest, TextIsEightBitOnlyWhenWindows1252HoldsEveryCharacter)
{
    const struct
    {
        const char *what;
        std::string body;
        bool unicode;
    } cases[] = {
        {"plain text", "\\pard abc\\par", false},
        {"Latin-1 and the euro sign", "\\pard \\u233?t\\u8364?\\par", false},
        {"a Greek letter", "\\pard \\u945?\\par", true},
        {"a Greek letter in a header", "{\\header \\pard \\u945?\\par}\\pard abc\\par", true},
        {"e acute in a field code", "\\pard {\\field{\\*\\fldinst REF \\u233?x}{\\fldrslt r}}\\par",
         false},
        {"a macron in a field code",
         "\\pard {\\field{\\*\\fldinst REF \\u257?x}{\\fldrslt r}}\\par", true},
    };
    for (const auto &c : cases) {
        auto doc = Rtf(::Rtf(c.body));
        const DocWritten w = Save(*doc);
        const std::string clx = w.Block(fbClx);
        ASSERT_EQ(clx.size(), 21u) << c.what;
        // The piece follows the type byte, the length and two CPs, and its file position is 2
        // bytes into it, at 15. For 8-bit text the position is stored doubled with bit 30 set:
        // 1536 becomes 0x40000C00. Unicode text stores 1536 as it is.
        const uint32_t fc = U32At(clx, 1 + 4 + 8 + 2);
        EXPECT_EQ(fc, c.unicode ? 1536u : 1536u * 2 | 0x40000000) << c.what;
        // Every story, and the mark after them when there are stories beside the main text.
        const uint32_t stories = U32At(w.main, 80) + U32At(w.main, 84) + U32At(w.main, 96);
        // One piece covers all stories, so a single character outside Windows-1252, even in a
        // header or a field code, makes the whole text 16-bit and doubles its size in bytes.
        const uint32_t ccp = U32At(w.main, kCcpText) + stories + (stories > 0 ? 1 : 0);
        EXPECT_EQ(U32At(clx, 1 + 4 + 4), ccp) << c.what;
        EXPECT_EQ(U32At(w.main, 28) - 1536, c.unicode ? 2 * ccp : ccp) << c.what;
    }
}

TEST_F(DocWriteTest, ARangeEndingInsideAParagraphEndsWithAParagraphMark)
{
    auto doc = Rtf(::Rtf("\\pard Hello world\\par\\pard next\\par"));
    TTextRange range = MainTextRange(*doc);
    // Paragraph 0, offset 5 is right after "Hello". The five characters and the added mark make
    // ccpText 6.
    range.End = {0, 5};
    const DocWritten w = Save(*doc, &range);
    EXPECT_EQ(U32At(w.main, kCcpText), 6u);
    EXPECT_EQ(w.main.substr(1536, 6), "Hello\r");
}

TEST_F(DocWriteTest, RunsEqualToTheStyleHaveNoPropertiesAndEqualBlocksAreShared)
{
    auto doc = Rtf("{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 "
                   "Arial;}}{\\stylesheet{\\s0\\f0\\fs24\\lang1033 Normal;}}"
                   "\\pard\\plain\\s0\\f0\\fs24 plain {\\b bold} plain {\\b again}\\par}");
    const DocWritten w = Save(*doc);
    const std::vector<DocWrittenRun> runs = w.Runs(false);
    // The runs are "plain ", "bold", " plain ", "again" and the paragraph mark. Numbers 0 and 2
    // are plain, 1 and 3 bold.
    ASSERT_EQ(runs.size(), 5u);
    EXPECT_EQ(runs[0].start, 1536u);
    for (size_t i = 1; i < runs.size(); ++i)
        EXPECT_EQ(runs[i].start, runs[i - 1].end) << "runs are contiguous";
    // Every run carries its language, which styles do not pass on.
    EXPECT_FALSE(SprmOperand(runs[2].block, kSprmCFBold)) << Hex(runs[2].block);
    // Equal offsets mean that both runs point to the same stored block, which is stronger than two
    // blocks with equal contents.
    EXPECT_EQ(runs[2].offset, runs[0].offset) << "plain runs share one block";
    EXPECT_EQ(SprmOperand(runs[1].block, kSprmCFBold), Bytes({1}));
    EXPECT_EQ(runs[1].offset, runs[3].offset) << "the second bold run shares the block";
}

// The property builders on their own, against a writer for an empty document.
class DocPropsTest : public DocWriteTest
{
protected:
    DocPropsTest() : doc(Rtf(::Rtf("\\pard\\par"))), context(*doc, {}), writer(context, *doc) {}

    // The order of these fields matters: the context is built from the document and the writer
    // from both, and C++ initialises members in the order of their declaration and destroys them
    // in reverse.
    std::unique_ptr<TDoc> doc;
    TSaveContext context;
    TDocWriter writer;
};

// Colours keep red in the low byte, so 0x0000FF is red and 0x123456 is written as 56 34 12. The
// shading operand is its length 10, an automatic foreground, that background and a zero pattern.
// Values of two bytes go low byte first, as in 0x0407 to 7, 4.
TEST_F(DocPropsTest, CharacterAttributesBecomeSprms)
{
    const struct
    {
        const char *what;
        int attr;
        int32_t value;
        uint16_t sprm;
        std::string operand; // nullopt-like: empty means "absent"
    } cases[] = {
        {"automatic colour: ico 0", caColor, kAutoColor, kSprmCIco, Bytes({0})},
        {"automatic colour: exact value", caColor, kAutoColor, kSprmCCv, Bytes({0, 0, 0, 0xFF})},
        {"red: ico 6", caColor, 0x0000FF, kSprmCIco, Bytes({6})},
        {"a highlight colour", caHighlight, 0x00FFFF, kSprmCHighlight, Bytes({7})},
        {"an RGB highlight becomes shading", caHighlight, 0x123456, kSprmCShd,
         Bytes({10, 0, 0, 0, 0xFF, 0x56, 0x34, 0x12, 0, 0, 0})},
        {"raised 3 points: 6 half-points", caRaise, 3, kSprmCHpsPos, Bytes({6, 0})},
        {"language in both forms", caLanguage, 0x0407, kSprmCRgLid0, Bytes({7, 4})},
        {"size", caSize, 24, kSprmCHps, Bytes({24, 0})},
    };
    for (const auto &c : cases) {
        TCharAttrs attrs;
        // All attributes are cleared first, so that a case sees the effect of the one attribute it
        // sets.
        ClearCharAttrs(attrs);
        attrs[c.attr] = c.value;
        const std::string chpx = DocBuildChpx(writer, attrs);
        EXPECT_EQ(SprmOperand(chpx, c.sprm), c.operand) << c.what;
    }
    TCharAttrs highlight;
    ClearCharAttrs(highlight);
    highlight[caHighlight] = 0x123456;
    // The shading case above does not rule out a highlight beside it, so its absence is checked on
    // its own.
    EXPECT_FALSE(SprmOperand(DocBuildChpx(writer, highlight), kSprmCHighlight))
        << "an RGB highlight is no highlight";
}

TEST_F(DocPropsTest, ParagraphAttributesBecomeSprms)
{
    TBorderSet borders;
    ResetBorderSet(borders);
    // Width and space are given in twips here: 20 is one point, written as 8 eighths of a point,
    // and 40 is two points, written as 2. The paragraph attribute holds the number that interning
    // the set returns, not the set itself.
    borders.Lines[bsTop] = {20, 26, 0x123456, 40, {}};
    const int32_t borderSet = InternBorderSet(borders);
    // Automatic spacing is written as a distance and a flag. The distance 0x0118 is 280 twips or
    // 14 points; an explicit distance of 0 has to clear the flag, or the two could not be told
    // apart.
    const struct
    {
        const char *what;
        int field;
        int32_t value;
        uint16_t sprm;
        std::string operand;
    } cases[] = {
        {"automatic space before", pfSpaceBefore, kAutoSpacing, kSprmPDyaBefore,
         Bytes({0x18, 0x01})},
        {"its auto flag", pfSpaceBefore, kAutoSpacing, kSprmPFDyaBeforeAuto, Bytes({1})},
        {"no space before", pfSpaceBefore, 0, kSprmPDyaBefore, Bytes({0, 0})},
        {"its auto flag clear", pfSpaceBefore, 0, kSprmPFDyaBeforeAuto, Bytes({0})},
        {"space after", pfSpaceAfter, 120, kSprmPDyaAfter, Bytes({120, 0})},
        {"alignment, new form", pfAlignment, 3, kSprmPJc, Bytes({3})},
        {"alignment, old form", pfAlignment, 3, kSprmPJc80, Bytes({3})},
        {"and 26 in the BRC", pfBorderSet, borderSet, kSprmPBrcTop,
         Bytes({8, 0x56, 0x34, 0x12, 0, 8, 26, 2, 0})},
    };
    for (const auto &c : cases) {
        TParAttrs attrs;
        ClearParAttrs(attrs);
        SetParAttr(attrs, c.field, c.value);
        EXPECT_EQ(SprmOperand(DocBuildPapx(writer, attrs, false), c.sprm), c.operand) << c.what;
    }
    TParAttrs bordered;
    ClearParAttrs(bordered);
    SetParAttr(bordered, pfBorderSet, borderSet);
    const auto brc80 = SprmOperand(DocBuildPapx(writer, bordered, false), kSprmPBrcTop80);
    ASSERT_TRUE(brc80);
    // The old form has no type 26, so the border falls back to type 14. The mask takes out the
    // third byte, the colour index, which this check leaves open.
    EXPECT_EQ(U32At(*brc80, 0) & 0xFF00FFFF, 0x02000E08u) << "width 8, type 14, space 2";
}

// The operand is a length byte, the count of deleted stops with 2 bytes each, and the count of
// added stops with 3 bytes each. For 126 deleted stops the length is 2 + 2 x 126 = 254, which
// leaves no room for even one added stop.
TEST_F(DocPropsTest, ATabChangeNeverPasses255Bytes)
{
    const struct
    {
        size_t deleted, added;
        uint8_t length, deletedWritten, addedWritten;
    } cases[] = {
        {0, 1, 5, 0, 1},      // count bytes, one position and one type
        {0, 84, 254, 0, 84},  // 2 + 3 x 84
        {0, 100, 254, 0, 84}, // the stops that do not fit are left out
        {126, 10, 254, 126, 0},
    };
    for (const auto &c : cases) {
        TTabTable deleted;
        TTabTable added;
        for (size_t i = 0; i < c.deleted; ++i)
            deleted.push_back(MakeTabWord(100 + static_cast<int32_t>(i), ttLeft, tlNone));
        for (size_t i = 0; i < c.added; ++i)
            added.push_back(MakeTabWord(100 + static_cast<int32_t>(i), ttRight, tlDots));
        std::string operand;
        DocAppendTabsOperand(operand, deleted, added);
        EXPECT_EQ(static_cast<uint8_t>(operand[0]), c.length) << c.added;
        EXPECT_EQ(operand.size(), 1u + c.length) << c.added;
        EXPECT_EQ(static_cast<uint8_t>(operand[1]), c.deletedWritten) << c.added;
        // The count of added stops comes right after the deleted positions, so where it lies
        // depends on how many of those were written.
        EXPECT_EQ(static_cast<uint8_t>(operand[2 + 2 * c.deletedWritten]), c.addedWritten)
            << c.added;
    }
}

TEST_F(DocPropsTest, OnlyParagraphListsAbove480BytesGoToTheDataStream)
{
    // The size 480 has to come first: both sizes share one writer, and its data stream must still
    // be null after the block that stays in place.
    for (const size_t size : {size_t{480}, size_t{481}}) {
        std::string block(size, '\x11');
        DocMoveHugePapx(writer, block);
        if (size == 480) {
            EXPECT_EQ(block.size(), 480u);
            EXPECT_EQ(writer.Data, nullptr);
            continue;
        }
        ASSERT_NE(writer.Data, nullptr);
        EXPECT_EQ(block.size(), 2u + 2 + 4) << "the istd and sprmPHugePapx";
        EXPECT_EQ(U16At(block, 2), kSprmPHugePapx);
        // The style index stays in the paragraph's block, so 481 - 2 = 479 bytes move to the data
        // stream behind a 16-bit length. The 4-byte operand left in the block says where they are.
        EXPECT_EQ(U16At(writer.Data->Bytes(), 0), 479u);
        std::string again(481, '\x11');
        DocMoveHugePapx(writer, again);
        EXPECT_EQ(again, block) << "an identical block is written once";
        EXPECT_EQ(writer.Data->Size(), 2u + 479);
    }
}

TEST(DocFkpTest, ARunWithoutPropertiesPointsNowhere)
{
    for (const bool paragraphs : {false, true}) {
        TDocFkp fkp(paragraphs);
        fkp.AddRun(1536, 1540, paragraphs ? std::string(2, '\0') : std::string());
        fkp.AddRun(1540, 1544, std::string());
        fkp.Finish();
        const std::string page = fkp.Pages();
        // Two runs need three FCs, 12 bytes, and the entries follow them. An entry is 1 byte for
        // characters and 13 for paragraphs, so the second run's is at 12 + 1 or 12 + 13. Zero
        // there means no properties, and the last byte of the page counts the runs.
        const size_t entries = 4 * 3;
        EXPECT_EQ(page[entries + (paragraphs ? 13 : 1)], 0) << paragraphs;
        EXPECT_EQ(U32At(page, 8), 1544u);
        EXPECT_EQ(page[511], 2);
    }
}

TEST(DocFkpTest, ARunThatDoesNotFitStartsANewPageAtItsOwnStart)
{
    TDocFkp fkp(false);
    uint32_t fc = 1536;
    size_t runs = 0;
    // Each block has a letter of its own so that none can be shared. Five of them take 500 bytes
    // and their FCs and entries 29 more, too much for one page, so the loop ends. The run added
    // last is the one that did not fit: the first page holds runs - 1, and the new one begins at
    // fc - 10.
    for (char c = 'a'; fkp.PageCount() == 0; ++c, ++runs) {
        fkp.AddRun(fc, fc + 10, std::string(100, c));
        fc += 10;
    }
    fkp.Finish();
    ASSERT_EQ(fkp.PageCount(), 2u);
    const std::string second = fkp.Pages().substr(512, 512);
    EXPECT_EQ(DocFkpFirstFc(second), fc - 10) << "FC[0] of the new page is the run's start";
    EXPECT_EQ(static_cast<uint8_t>(fkp.Pages()[511]), runs - 1);
    EXPECT_EQ(DocFkpLastFc(fkp.Pages().substr(0, 512)), fc - 10);
}

// The SPRMs of the SEPX of section i.
std::string SectionSprms(const DocWritten &w, size_t i)
{
    const std::string plc = w.Block(fbPlcfSed);
    // A section has a 4-byte CP and a 12-byte entry, plus one closing CP for the table. The
    // position of the properties is 2 bytes into the entry and points into the main stream, where
    // a 16-bit length comes before the SPRMs.
    const size_t n = (plc.size() - 4) / 16;
    const uint32_t fc = U32At(plc, 4 * (n + 1) + 12 * i + 2);
    return w.main.substr(fc + 2, U16At(w.main, fc));
}

TEST_F(DocWriteTest, SectionsWriteWhatDiffersFromWordsDefaults)
{
    const struct
    {
        const char *what;
        std::string body;
        size_t section;
        uint16_t sprm;
        // No value means that the SPRM must be absent because the setting equals the format's
        // default. Writing the default anyway would fail the case.
        std::optional<std::string> operand;
    } cases[] = {
        {"default header distance", "\\pard a\\par", 0, kSprmSDyaHdrTop, std::nullopt},
        {"default footer distance", "\\pard a\\par", 0, kSprmSDyaHdrBottom, std::nullopt},
        {"new-page break", "\\pard a\\par", 0, kSprmSBkc, std::nullopt},
        {"a header distance of its own", "\\headery500\\pard a\\par", 0, kSprmSDyaHdrTop,
         Bytes({0xF4, 0x01})},
        {"a continuous section after the first", "\\pard a\\sect\\sbknone\\pard b\\par", 1,
         kSprmSBkc, Bytes({0})},
        {"two columns", "\\cols2\\pard a\\par", 0, kSprmSCcolumns, Bytes({1, 0})},
        {"equal columns", "\\cols2\\pard a\\par", 0, kSprmSFEvenlySpaced, std::nullopt},
        {"page width", "\\paperw11906\\pard a\\par", 0, kSprmSXaPage, Bytes({0x82, 0x2E})},
        {"upper roman page numbers", "\\pgnucrm\\pard a\\par", 0, kSprmSNfcPgn, Bytes({1})},
        {"lower roman page numbers", "\\pgnlcrm\\pard a\\par", 0, kSprmSNfcPgn, Bytes({2})},
        {"upper letter page numbers", "\\pgnucltr\\pard a\\par", 0, kSprmSNfcPgn, Bytes({3})},
        {"lower letter page numbers", "\\pgnlcltr\\pard a\\par", 0, kSprmSNfcPgn, Bytes({4})},
    };
    // The column count is stored less one, so two columns give 1. The page width 11906 is 0x2E82
    // and the header distance 500 is 0x01F4, both low byte first.
    for (const auto &c : cases) {
        auto doc = Rtf(::Rtf(c.body));
        const DocWritten w = Save(*doc);
        EXPECT_EQ(SprmOperand(SectionSprms(w, c.section), c.sprm), c.operand) << c.what;
    }
    auto doc = Rtf(::Rtf("\\cols2\\pard a\\par"));
    const std::string sprms = SectionSprms(Save(*doc), 0);
    // The width and spacing SPRMs are repeated, one for each column, though the columns are equal.
    EXPECT_EQ(SprmCount(sprms, kSprmSDxaColWidth), 2u);
    EXPECT_EQ(SprmCount(sprms, kSprmSDxaColSpacing), 2u);
}

// Loads as four paragraphs: the cells 0 and 1, the row end 2 and the text after the table 3. The
// tests below use these indexes.
const char *const kTwoCellRow = "\\trowd\\trleft100\\cellx2000\\cellx4000\\pard\\intbl a\\cell "
                                "b\\cell\\row\\pard after\\par";

TEST_F(DocWriteTest, RowEndParagraphsCarryTheRowAndEndWithByte6)
{
    auto doc = Rtf(::Rtf(kTwoCellRow));
    const DocWritten w = Save(*doc);
    size_t rows = 0;
    for (const DocWrittenRun &run : w.Runs(true)) {
        if (!SprmOperand(run.block, kSprmPFTtp))
            continue;
        ++rows;
        // The block ends with byte 6, which a padding byte may follow.
        const std::string end = run.block.substr(run.block.size() - 2);
        EXPECT_TRUE(end[1] == '\x06' || end == Bytes({6, 0})) << Hex(run.block);
        const auto table = SprmOperand(run.block, kSprmTDefTable);
        ASSERT_TRUE(table);
        // The operand starts with a 16-bit size, then the number of cells, then one edge more than
        // there are cells. With two cells the edges are at 3, 5 and 7: the left offset 100, 2000
        // and 4000.
        EXPECT_EQ(static_cast<uint8_t>((*table)[2]), 2u) << "two cells";
        EXPECT_EQ(U16At(*table, 3), 100u);
        EXPECT_EQ(U16At(*table, 7), 4000u);
    }
    EXPECT_EQ(rows, 1u);
    auto back = ReadBack();
    EXPECT_TRUE(IsParInTable(*back, 0));
    EXPECT_FALSE(IsParInTable(*back, back->StoryLastPar(spMain)));
}

TEST_F(DocWriteTest, ARowSavedFromItsSecondCellStartsAtTheLeftOffset)
{
    auto doc = Rtf(::Rtf(kTwoCellRow));
    TTextRange range = MainTextRange(*doc);
    range.Start = {1, 0};
    const DocWritten w = Save(*doc, &range);
    for (const DocWrittenRun &run : w.Runs(true))
        if (const auto table = SprmOperand(run.block, kSprmTDefTable)) {
            EXPECT_EQ(static_cast<uint8_t>((*table)[2]), 1u);
            EXPECT_EQ(U16At(*table, 3), 100u);
            // The first cell, from 100 to 2000, is not saved. The remaining cell moves left by its
            // width of 1900 and ends at 2100, so it keeps its own width of 2000.
            EXPECT_EQ(U16At(*table, 5), 4000u - (2000 - 100));
        }
}

TEST_F(DocWriteTest, ARangeEndingWithACellEndClosesItsRow)
{
    auto doc = Rtf(::Rtf(kTwoCellRow));
    TTextRange range = MainTextRange(*doc);
    // Ends behind the b and its cell mark, before the row end paragraph. The writer has to supply
    // the row end itself, the third \x07, and a closing paragraph mark after it.
    range.End = {1, 2};
    const DocWritten w = Save(*doc, &range);
    EXPECT_EQ(w.main.substr(1536, U32At(w.main, kCcpText)), "a\x07"
                                                            "b\x07\x07\r");
    size_t rows = 0;
    for (const DocWrittenRun &run : w.Runs(true))
        rows += SprmOperand(run.block, kSprmPFTtp).has_value();
    EXPECT_EQ(rows, 1u);
    auto back = ReadBack();
    EXPECT_TRUE(IsRowEndPar(*back, 2));
}

TEST_F(DocWriteTest, DoubleLineCellBordersKeepTheirTypeBeside80Form)
{
    auto doc = Rtf(::Rtf(kTwoCellRow));
    TTableRow *row = GetTableRow(*doc, 2);
    ASSERT_NE(row, nullptr);
    row->Cells[0].Borders[csTop] = {15, 26, 0, 0, {}};
    const DocWritten w = Save(*doc);
    for (const DocWrittenRun &run : w.Runs(true))
        if (const auto table = SprmOperand(run.block, kSprmTDefTable)) {
            // The cell descriptions begin after three edges, at 9, and the top border is 4 bytes
            // into the first. Its second byte is the type, 14 in the old form. The type SPRM
            // beside it gives 26 back: length 8, four sides for each of two cells, top of the
            // first cell first.
            const uint32_t top80 = U32At(*table, 9 + 4);
            EXPECT_EQ(top80 >> 8 & 0xFF, 14u);
            const auto types = SprmOperand(run.block, kSprmTCellBrcType);
            ASSERT_TRUE(types);
            EXPECT_EQ(types->substr(0, 2), Bytes({8, 26}));
        }
}

// istd to the sti word of every non-empty entry of the style sheet.
std::map<size_t, uint32_t> WrittenStyles(const std::string &stsh, uint32_t &cstd)
{
    cstd = U16At(stsh, 2);
    std::map<size_t, uint32_t> styles;
    // The first word is the size of the sheet's header, so the entries begin 2 bytes past it. An
    // empty slot is a zero length word: it uses up an index but adds nothing to the map, so gaps
    // in the numbering stay visible.
    size_t at = 2 + U16At(stsh, 0);
    for (size_t istd = 0; istd < cstd && at + 2 <= stsh.size(); ++istd) {
        const uint32_t cb = U16At(stsh, at);
        if (cb != 0)
            styles[istd] = U16At(stsh, at + 2);
        at += 2 + cb;
    }
    return styles;
}

const char *const kHeadingSheet = "{\\stylesheet{\\s0 Normal;}{\\s1\\b heading 1;}%s}"
                                  "\\pard\\s1 Title\\par\\pard\\s0 Body\\par";

std::string HeadingSheet(const std::string &more)
{
    std::string sheet = kHeadingSheet;
    sheet.replace(sheet.find("%s"), 2, more);
    return ::Rtf(sheet);
}

TEST_F(DocWriteTest, StylesAreNumberedAsWordNumbersThem)
{
    // The first 15 slots are reserved, which puts the first user style at 15. The low twelve bits
    // of the word identify the built-in style: 65 is the default character font at 10, 38 and 42
    // are the footnote and endnote references at 11 and 12. A user style has 0x0FFE there.
    const struct
    {
        const char *what;
        std::string more;
        uint32_t cstd;
        std::map<size_t, uint32_t> styles;
    } cases[] = {
        {"Normal and Heading 1",
         "",
         15,
         {{0, 0x4000}, {1, 0x4001}, {10, 0x4000 | 65}, {11, 0x4000 | 38}, {12, 0x4000 | 42}}},
        {"and a user style",
         "{\\s2\\i Mine;}",
         16,
         {{0, 0x4000},
          {1, 0x4001},
          {10, 0x4000 | 65},
          {11, 0x4000 | 38},
          {12, 0x4000 | 42},
          {15, 0x0FFE}}},
    };
    for (const auto &c : cases) {
        auto doc = Rtf(HeadingSheet(c.more));
        doc->Styles()[1].BuiltInId = bsHeading1; // RTF gives this name no built-in id
        std::vector<std::u16string> before;
        for (int32_t i = 0; i < doc->Styles().Count(); ++i)
            before.push_back(doc->Styles()[i].Name);
        const DocWritten w = Save(*doc);
        uint32_t cstd = 0;
        EXPECT_EQ(WrittenStyles(w.Block(fbStshf), cstd), c.styles) << c.what;
        EXPECT_EQ(cstd, c.cstd) << c.what;
        // The names are listed again because the save must not leave its own additions or a new
        // order in the document's style list.
        std::vector<std::u16string> after;
        for (int32_t i = 0; i < doc->Styles().Count(); ++i)
            after.push_back(doc->Styles()[i].Name);
        EXPECT_EQ(after, before) << c.what << ": the style list is as before the save";
    }
}

TEST_F(DocWriteTest, TwoStylesWithOneBuiltInIdKeepTheirOwnFormats)
{
    auto doc = Rtf(::Rtf("{\\stylesheet{\\s0 Normal;}{\\s1\\b heading 1;}{\\s2\\i Second;}}"
                         "\\pard\\s1 One\\par\\pard\\s2 Two\\par"));
    ASSERT_EQ(doc->Styles().Count(), 3);
    doc->Styles()[1].BuiltInId = bsHeading1;
    // Both styles now claim the one slot of Heading 1. Only one can have it, and the other must be
    // written elsewhere; bold and italic show that neither paragraph ended up with the other's
    // style.
    doc->Styles()[2].BuiltInId = bsHeading1;
    Save(*doc);
    auto back = ReadBack();
    const TCharAttrs &one = back->ParagraphAt(0)->GetStyle()->CharAttrs;
    const TCharAttrs &two = back->ParagraphAt(1)->GetStyle()->CharAttrs;
    EXPECT_EQ(one[caBold], 1);
    EXPECT_NE(one[caItalic], 1);
    EXPECT_EQ(two[caItalic], 1);
    EXPECT_NE(two[caBold], 1);
}

TEST_F(DocWriteTest, TheFontTableHoldsTheFixedFontsAndEveryFontInUse)
{
    auto doc = Rtf("{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}{\\f1 Courier New;}}\\pard\\f0 a "
                   "{\\field{\\*\\fldinst SYMBOL 74 \\\\f \"Wingdings\"}{\\fldrslt J}}\\par}");
    const std::vector<std::u16string> fonts = FontNames(Save(*doc).Block(fbSttbfFfn));
    ASSERT_GE(fonts.size(), 3u);
    EXPECT_EQ(fonts[0], u"Times New Roman");
    EXPECT_EQ(fonts[1], u"Symbol");
    const std::set<std::u16string> names(fonts.begin(), fonts.end());
    EXPECT_TRUE(names.count(u"Arial"));
    EXPECT_TRUE(names.count(u"Wingdings")) << "named only in a SYMBOL field";
    // Putting the names in a set drops repeats, so equal sizes mean that each font is listed once.
    EXPECT_EQ(names.size(), fonts.size()) << "no font twice";
}

TEST_F(DocWriteTest, AListLevelWithOneTabStopWritesAFiveByteTabChange)
{
    auto doc =
        Rtf(::Rtf("{\\*\\listtable{\\list\\listtemplateid1\\listsimple{\\listlevel"
                  "\\levelnfc0\\levelstartat1{\\leveltext\\'02\\'00.;}{\\levelnumbers\\'01;}"
                  "\\fi-360\\li720}\\listid7}}{\\*\\listoverridetable{\\listoverride"
                  "\\listid7\\listoverridecount0\\ls1}}\\pard\\ls1\\fi-360\\li720 item\\par"));
    const int32_t list = GetParAttr(doc->ParagraphAt(0)->Attrs(), pfList);
    ASSERT_GT(list, 0);
    TTabTable tabs;
    AddTab(tabs, 1440, ttLeft, tlNone);
    // The level holds the number of a shared tab table, so the stops are added to the manager
    // first. The list is changed in the loaded document because the RTF above defines no tab stop.
    SetParAttr(doc->List(list)->Levels[0].ParFormat, pfTabTable, TabManager().AddTable(tabs));
    const DocWritten w = Save(*doc);
    const std::string lst = w.Block(kPlfLst);
    ASSERT_EQ(U16At(lst, 0), 1u);
    // Past the list count and one 28-byte list record. The level begins with 28 bytes of its own,
    // byte 25 of which is the size of its paragraph properties, and those come next.
    const size_t lvl = 2 + 28;
    const size_t papxSize = static_cast<uint8_t>(lst[lvl + 25]);
    const std::string papx = lst.substr(lvl + 28, papxSize);
    // Length 5, no deleted stops, one added stop at 1440, which is 0x05A0, and its type 0.
    EXPECT_EQ(SprmOperand(papx, kSprmPChgTabs), Bytes({5, 0, 1, 0xA0, 0x05, 0}));
    auto back = ReadBack();
    EXPECT_GT(GetParAttr(back->ParagraphAt(0)->Attrs(), pfList), 0) << "the list reads back";
}

TEST_F(DocWriteTest, AFailedSaveLeavesTheOldFileAndTheDocumentModified)
{
    // The text alone is far larger than the 4096 bytes allowed below, so the write is certain to
    // fail.
    auto doc = Rtf(::Rtf("\\pard " + std::string(20000, 'x') + "\\par"));
    const std::string path = PathOf("old.doc");
    std::ofstream(path, std::ios::binary) << "old";
    doc->SetModified(true);
    {
        ScopedFileSizeLimit limit(4096);
        EXPECT_FALSE(SaveTo(*doc, path, nullptr, 0).Succeeded);
    }
    EXPECT_EQ(FileBytes(path), "old");
    EXPECT_TRUE(doc->Modified());
    // The one entry is old.doc itself. The save after this shows that the failure is no lasting
    // state: once the limit is gone the same document saves and its modified flag clears.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder),
                            std::filesystem::directory_iterator()),
              1)
        << "no temporary file is left behind";
    EXPECT_TRUE(SaveTo(*doc, path, nullptr, 0).Succeeded);
    EXPECT_FALSE(doc->Modified());
}

// Every RTF fixture written as DOC and read back keeps its text. A drop cap is written as
// a paragraph of its own, which the DOC reader does not join to its paragraph yet.
TEST_F(DocWriteTest, FixturesKeepTheirTextThroughDoc)
{
    for (const auto &entry : std::filesystem::directory_iterator(QM_TEST_DATA_DIR)) {
        if (entry.path().extension() != ".rtf")
            continue;
        bool ok = false;
        // A fixture the loader rejects is passed over, since it has no text to compare.
        auto doc = LoadMemory(FileBytes(entry.path().string()), &ok);
        if (!ok)
            continue;
        const std::string before = DumpDocumentText(*doc);
        Save(*doc);
        EXPECT_EQ(DumpDocumentText(*ReadBack()), before) << entry.path().filename();
    }
}

TEST_F(DocWriteTest, ADropCapComesBackAsTheDropCapOfItsParagraph)
{
    for (const std::string kind : {"1", "2"}) {
        SCOPED_TRACE("drop cap kind " + kind);
        auto doc = Rtf(::Rtf("{\\stylesheet{\\s0\\fs24 Normal;}}"
                             "\\pard\\sl-791\\slmult0\\dropcapli3\\dropcapt" +
                             kind + "\\dxfrtext72\\fs110 W\\par\\pard\\fs24 hen it came\\par"));
        Save(*doc);
        auto back = ReadBack();
        EXPECT_EQ(DumpDocumentText(*back), DumpDocumentText(*doc)) << "one paragraph";
        // The reader has to join the separate paragraph to the one after it and rebuild the
        // record. Its fields are compared with those of the saved document, so the test does not
        // depend on how the RTF values are converted.
        const TField *field = back->Field(back->DropCapOfPar(0));
        ASSERT_NE(field, nullptr);
        const DropCapRecord read = ReadDropCapRecord(*field);
        const DropCapRecord written = ReadDropCapRecord(*doc->Field(doc->DropCapOfPar(0)));
        EXPECT_EQ(read.Position, written.Position);
        EXPECT_EQ(read.Lines, written.Lines);
        EXPECT_EQ(read.Distance, written.Distance);
        EXPECT_EQ(read.VerticalOffset, written.VerticalOffset);
        // The text after the letter has its own size again.
        TCharAttrs after;
        back->ParagraphAt(0)->GetCharFormatAt(2, after);
        EXPECT_EQ(after[caSize], 24);
    }
}

TEST_F(DocWriteTest, ADocumentWithoutStylesKeepsItsSizesAndLanguages)
{
    // No style sheet: the file's reader measures against Word's 10 pt and the FIB's language.
    auto doc = Rtf("{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\pard\\fs24\\lang1033 twelve "
                   "{\\fs20 ten} {\\lang1031 deutsch}\\par}");
    Save(*doc);
    auto back = ReadBack();
    TPar &read = *back->ParagraphAt(0);
    TPar &written = *doc->ParagraphAt(0);
    // Offset 1 lies in "twelve", 8 in "ten" and 12 in "deutsch". "ten" is the delicate one: its
    // size of 20 half-points equals the reader's own 10 points, while the text around it must keep
    // 24.
    for (int32_t offset : {1, 8, 12}) {
        TCharAttrs before, after;
        written.GetCharFormatAt(offset, before);
        read.GetCharFormatAt(offset, after);
        EXPECT_EQ(after[caSize], before[caSize]) << offset;
        EXPECT_EQ(after[caLanguage], before[caLanguage]) << offset;
    }
}

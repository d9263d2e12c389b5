// What other readers of a written DOC file rely on, checked in the written bytes with a
// small checker of its own: our reader forgives what they do not. The piece table covers
// the stories; only table paragraphs carry the in-table flag; the main text ends with a
// paragraph mark; every field character has its field-table entry; symbol characters are
// characters.
#include "tests/wordformats/DocWriterTestSupport.h"

#include "document/styles/TStyle.h"
#include "wordformats/doc/DocSprmCodes.h"

namespace {

constexpr size_t kCcpText = 76;
constexpr size_t kFirstStoryCcp = 76; // ccpText, ccpFtn, ccpHdd, ccpMcr, ccpAtn, ccpEdn, ccpTxbx
constexpr size_t kStoryCount = 7;
constexpr uint8_t kClxPrc = 1;
constexpr uint8_t kClxPcdt = 2;
constexpr uint32_t kCompressed = 0x40000000;
constexpr size_t kPcdSize = 8;
constexpr size_t kFldSize = 2;

std::string Rtf(const std::string &body)
{
    return "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}{\\f1 Times New Roman;}}{\\stylesheet{\\s0 "
           "Normal;}}" +
           body + "}";
}

// The text of the whole CP space as the piece table gives it, with the FC of each CP.
struct PieceText
{
    std::u16string text;
    std::vector<uint32_t> fcs;
};

PieceText ReadPieces(const DocWritten &w)
{
    PieceText out;
    const std::string clx = w.Block(fbClx);
    size_t at = 0;
    while (at < clx.size() && static_cast<uint8_t>(clx[at]) == kClxPrc)
        at += 3 + U16At(clx, at + 1);
    EXPECT_TRUE(at < clx.size() && static_cast<uint8_t>(clx[at]) == kClxPcdt);
    if (at + 5 > clx.size())
        return out;
    const std::string plc = clx.substr(at + 5, U32At(clx, at + 1));
    const size_t pieces = (plc.size() - 4) / (4 + kPcdSize);
    for (size_t p = 0; p < pieces; ++p) {
        const uint32_t fcField = U32At(plc, 4 * (pieces + 1) + kPcdSize * p + 2);
        const bool compressed = (fcField & kCompressed) != 0;
        const uint32_t fc = compressed ? (fcField & ~kCompressed) / 2 : fcField;
        for (uint32_t cp = U32At(plc, 4 * p), i = 0; cp < U32At(plc, 4 * (p + 1)); ++cp, ++i) {
            const uint32_t charFc = fc + (compressed ? i : 2 * i);
            out.fcs.push_back(charFc);
            out.text += compressed ? static_cast<char16_t>(static_cast<uint8_t>(w.main[charFc]))
                                   : static_cast<char16_t>(U16At(w.main, charFc));
        }
    }
    return out;
}

// The stories' CP counts, plus the one closing mark when a story follows the main text.
uint32_t StoryCps(const DocWritten &w)
{
    uint32_t total = 0;
    for (size_t s = 0; s < kStoryCount; ++s)
        total += U32At(w.main, kFirstStoryCcp + 4 * s);
    return total + (total > U32At(w.main, kCcpText) ? 1 : 0);
}

// One letter per paragraph run of the main text: 'R' a row end (in-table flag and row
// flag), 'T' another table paragraph, '-' a paragraph without the in-table flag, '0' one
// that names the flag with another value than 1.
std::string TableFlags(const DocWritten &w, const PieceText &pieces)
{
    const uint32_t mainEnd = pieces.fcs[U32At(w.main, kCcpText) - 1];
    std::string flags;
    for (const DocWrittenRun &run : w.Runs(true)) {
        if (run.start > mainEnd)
            break;
        const auto inTable = SprmOperand(run.block, kSprmPFInTable);
        if (!inTable)
            flags += '-';
        else if (*inTable != std::string(1, '\1'))
            flags += '0';
        else
            flags += SprmOperand(run.block, kSprmPFTtp) ? 'R' : 'T';
    }
    return flags;
}

struct FieldMark
{
    uint32_t cp;
    uint8_t character;
};

std::vector<FieldMark> FieldTable(const DocWritten &w)
{
    const std::string plc = w.Block(fbPlcfFldMom);
    std::vector<FieldMark> marks;
    if (plc.size() < 4)
        return marks;
    const size_t n = (plc.size() - 4) / (4 + kFldSize);
    for (size_t i = 0; i < n; ++i)
        marks.push_back(
            {U32At(plc, 4 * i),
             static_cast<uint8_t>(static_cast<uint8_t>(plc[4 * (n + 1) + kFldSize * i]) & 0x1F)});
    return marks;
}

// The field characters of the main text, each with its CP.
std::vector<FieldMark> FieldChars(const DocWritten &w, const PieceText &pieces)
{
    std::vector<FieldMark> marks;
    for (uint32_t cp = 0; cp < U32At(w.main, kCcpText); ++cp)
        if (pieces.text[cp] >= 0x13 && pieces.text[cp] <= 0x15)
            marks.push_back({cp, static_cast<uint8_t>(pieces.text[cp])});
    return marks;
}

bool operator==(const FieldMark &a, const FieldMark &b)
{
    return a.cp == b.cp && a.character == b.character;
}

const char *const kRow = "\\trowd\\cellx2000\\cellx4000\\pard\\intbl a\\cell b\\cell\\row";

class DocReadersWriteTest : public DocWriteTest
{
};

} // namespace

TEST_F(DocReadersWriteTest, TablesKeepTheirStructureForOtherReaders)
{
    const struct
    {
        const char *what;
        std::string body;
        bool styleInTable; // the style names the in-table flag, as read DOC styles can
        const char16_t *text;
        const char *flags;
    } cases[] = {
        {"paragraphs around a table",
         std::string("\\pard before\\par") + kRow + "\\pard after\\par", false,
         u"before\ra\ab\a\aafter\r", "-TTR-"},
        {"a style with the in-table flag",
         std::string("\\pard before\\par") + kRow + "\\pard after\\par", true,
         u"before\ra\ab\a\aafter\r", "-TTR-"},
        {"a cell of two paragraphs",
         "\\trowd\\cellx2000\\cellx4000\\pard\\intbl a\\par b\\cell c\\cell\\row\\pard after\\par",
         false, u"a\rb\ac\a\aafter\r", "TTTR-"},
        {"a table that ends the text", kRow, false, u"a\ab\a\a\r", "TTR-"},
        {"two rows that end the text", std::string(kRow) + kRow, false, u"a\ab\a\aa\ab\a\a\r",
         "TTRTTR-"},
    };
    for (const auto &c : cases) {
        auto doc = Rtf(::Rtf(c.body));
        if (c.styleInTable)
            SetParAttr(doc->Styles()[0].ParAttrs, pfInTable, 1);
        const DocWritten w = Save(*doc);
        const PieceText pieces = ReadPieces(w);
        ASSERT_EQ(pieces.text.size(), StoryCps(w)) << c.what;
        EXPECT_EQ(pieces.text.substr(0, U32At(w.main, kCcpText)), std::u16string(c.text)) << c.what;
        EXPECT_EQ(TableFlags(w, pieces), c.flags) << c.what;
    }
}

TEST_F(DocReadersWriteTest, FieldCharactersMatchTheFieldTable)
{
    const struct
    {
        const char *what;
        std::string body;
        const char16_t *text;
    } cases[] = {
        {"a field", "\\pard a{\\field{\\*\\fldinst PAGE }{\\fldrslt 7}}b\\par",
         u"a\x13 PAGE \x14"
         u"7\x15"
         u"b\r"},
        {"a field in a form field's result",
         "\\pard a{\\field{\\*\\fldinst FORMTEXT }{\\fldrslt {\\field{\\*\\fldinst PAGE "
         "}{\\fldrslt "
         "7}}}}b\\par",
         u"a\x13 FORMTEXT \x14\x13 PAGE \x14"
         u"7\x15\x15"
         u"b\r"},
        {"a symbol character in a form field's result",
         "\\pard a{\\field{\\*\\fldinst FORMTEXT }{\\fldrslt {\\field{\\*\\fldinst SYMBOL 8194 "
         "\\\\f \"Times New Roman\" \\\\u}{\\fldrslt \\u8194?}}}}b\\par",
         u"a\x13 FORMTEXT \x14\u2002\x15"
         u"b\r"},
        {"a symbol among the marks keeps its field",
         "\\pard a{\\field{\\*\\fldinst SYMBOL 33 \\\\f \"Arial\"}{\\fldrslt !}}b\\par",
         u"a\x13 SYMBOL 33 \\f \"Arial\" \x14!\x15"
         u"b\r"},
        {"a symbol with a size keeps its field",
         "\\pard a{\\field{\\*\\fldinst SYMBOL 65 \\\\f \"Arial\" \\\\s 12}{\\fldrslt A}}b\\par",
         u"a\x13 SYMBOL 65 \\f \"Arial\" \\s 12 \x14"
         u"A\x15"
         u"b\r"},
    };
    for (const auto &c : cases) {
        auto doc = Rtf(::Rtf(c.body));
        const DocWritten w = Save(*doc);
        const PieceText pieces = ReadPieces(w);
        EXPECT_EQ(pieces.text.substr(0, U32At(w.main, kCcpText)), std::u16string(c.text)) << c.what;
        EXPECT_EQ(FieldTable(w), FieldChars(w, pieces)) << c.what;
        auto back = ReadBack();
        EXPECT_EQ(DumpDocumentText(*back), DumpDocumentText(*doc)) << c.what;
    }
}

TEST_F(DocReadersWriteTest, ASymbolCharacterIsWrittenAsWordWritesSymbols)
{
    auto doc = Rtf(::Rtf("\\pard a{\\field{\\*\\fldinst SYMBOL 8194 \\\\f \"Times New Roman\" "
                         "\\\\u}{\\fldrslt \\u8194?}}b\\par"));
    const DocWritten w = Save(*doc);
    const PieceText pieces = ReadPieces(w);
    ASSERT_EQ(pieces.text.substr(0, 4), u"a\u2002b\r");
    std::string chpx;
    for (const DocWrittenRun &run : w.Runs(false))
        if (run.start <= pieces.fcs[1] && pieces.fcs[1] < run.end)
            chpx = run.block;
    EXPECT_EQ(SprmOperand(chpx, kSprmCFSpec), std::string(1, '\1'));
    const auto symbol = SprmOperand(chpx, kSprmCSymbol);
    ASSERT_TRUE(symbol);
    EXPECT_EQ(U16At(*symbol, 0), 0u) << "Times New Roman is font 0";
    EXPECT_EQ(U16At(*symbol, 2), 0x2002u);
    auto back = ReadBack();
    ASSERT_NE(back->Field(1), nullptr);
    EXPECT_EQ(back->Field(1)->CodeText, doc->Field(1)->CodeText);
    EXPECT_EQ(DumpDocumentText(*back), DumpDocumentText(*doc));
}

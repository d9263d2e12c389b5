/*
 * Checks what the RTF reader turns small inputs into: text, inline codes, paragraphs and state
 * flags. The inputs are loaded from memory, apart from one case that also goes through a file. The
 * fixture replaces the handler of one formatting word in the shared handler table while a test
 * runs, so that bold leaves a visible code in the dump. Read() compares the first paragraph with
 * its codes, Text() the plain text of the whole document.
 */
#include "LoadTestSupport.h"

#include "document/TInlineCode.h"
#include "files/rtf/RtfHandlerTable.h"
#include "files/rtf/RtfReader.h"

namespace {

// Bold as the formatting words set it, swapped in for the cases that need a format: the
// reader's own format changes with a code in the text.
void BoldHandler(RtfReader &reader, const TRtfToken &token, int32_t, TCharAttrs &chars, TParAttrs &)
{
    // A bare \b counts as 1, while a number after the word is taken as it stands.
    chars[caBold] = RtfParamOrOne(token);
    // The handler can be given a set of attributes other than the reader's current format. Such a
    // set changes without leaving a code in the paragraph.
    if (&chars == &reader.Chars)
        reader.Context.Par->AppendCode(caBold, static_cast<uint32_t>(chars[caBold]));
}

class RtfReaderTest : public LoadTest
{
protected:
    // The old handler has to be copied here, before the body overwrites the same table entry.
    RtfReaderTest() : saved_(RtfHandlers().Words[RtfKeyword("b")])
    {
        RtfHandlers().Words[RtfKeyword("b")] = BoldHandler;
    }
    // The table outlives the fixture, so without this the replacement would leak into later tests.
    ~RtfReaderTest() override { RtfHandlers().Words[RtfKeyword("b")] = saved_; }

    // The first paragraph without its font codes: the font table's own codes are not
    // what these cases check.
    std::string Read(const std::string &rtf)
    {
        std::string par = FirstPar(*LoadMemory(rtf));
        // The count includes the closing brace: in "{font=2}x" the brace is at 7, so 7 + 1 - 0 = 8
        // characters go and "x" stays.
        for (size_t at; (at = par.find("{font=")) != std::string::npos;)
            par.erase(at, par.find('}', at) + 1 - at);
        return par;
    }
    std::string Text(const std::string &rtf) { return DumpDocumentText(*LoadMemory(rtf)); }

private:
    RtfWordHandler saved_;
};

TEST_F(RtfReaderTest, ExamplesGiveTheirCodes)
{
    struct Case
    {
        const char *rtf;
        const char *par;
    };
    const Case cases[] = {
        {"{\\rtf1 a{\\b bold}c}", "a{bold=1}bold{bold=0}c"},
        {"{\\rtf1 a{plain}c}", "aplainc"},
        {"{\\rtf1 a\tb\r\nc}", "a{tab}bc"},
        {"{\\rtf1 a\\\nb}", "a{par}"},
        {"{\\rtf1\\uc1 \\u233?x}", "\u00e9x"},
        {"{\\rtf1\\uc1 \\u233\\'e9x}", "\u00e9x"},
        {"{\\rtf1\\uc0 \\u233 x}", "\u00e9x"},
        {"{\\rtf1 {\\uc1 \\u233}x}", "\u00e9x"},
        {"{\\rtf1{\\fonttbl{\\f0\\fcharset2 Symbol;}}\\f0\\u61623?}", "\u00b7"},
        {"{\\rtf1 a{\\*\\unknownword {x\\}y} z}b}", "ab"},
        {"{\\rtf1 a\\'4", "a"},
        {"{\\rtf1{\\fonttbl{\\f1\\fcharset238 X;}}\\f1\\'a5}", "\u0104"},
        {"{\\rtf1\\'a5}", "\u00a5"},
        {"{\\rtf1\\ansicpg1251\\'e0}", "\u00e0"},
        {"{\\rtf1 a{\\deleted b}c}", "ac"},
        {"{\\rtf1\\~\\-\\_\\\\\\{}", "{nbsp}{opthyphen}{nbhyphen}\\u005C\\u007B"},
        {"{\\rtf1 \\u0 \\u1 \\'00\\'01x}", "x"},
        {"{\\rtf1 \\u-10179?\\u-8704?}", "\U0001F600"},
        {"{\\rtf1{\\fonttbl{\\f0\\fcharset128 M;}}\\f0\\'82\\'a0\\'95\\'5c}", "\u3042\u8868"},
        {"{\\rtf1{\\fonttbl{\\f0\\fcharset134 M;}}\\f0\\'c4\\'e3}", "\u4f60"},
        // The Mac sets: Japanese as the Windows set of the same encoding, Roman as itself.
        {"{\\rtf1\\mac\\ansicpg10001{\\fonttbl{\\f0\\fcharset78 H;}}\\f0\\'82\\'a8\\'93\\'c7}",
         "\u304a\u8aad"},
        {"{\\rtf1\\mac{\\fonttbl{\\f0\\fcharset77 H;}}\\f0\\'8e}", "\u00e9"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(Read(c.rtf), c.par) << c.rtf;
}

TEST_F(RtfReaderTest, ParagraphsCarryTheCharacterFormat)
{
    const auto doc = LoadMemory("{\\rtf1 \\b a\\par b}");
    ASSERT_EQ(doc->MainCount(), 2);
    EXPECT_EQ(FirstPar(*doc), "{bold=1}a{par}");
    // The leading spaces and the line end pin the whole dump line, so the second paragraph must
    // repeat the bold code although \b stands only in the first.
    EXPECT_NE(DumpDocumentModel(*doc).find("  {bold=1}b\n"), std::string::npos);
}

TEST_F(RtfReaderTest, TableCellsAndRowsInText)
{
    EXPECT_EQ(Text("{\\rtf1 \\intbl A\\cell B\\cell\\row after\\par}"), "A\tB\nafter\n");
}

TEST_F(RtfReaderTest, MissingClosingBracesReadToTheEnd)
{
    bool ok = false;
    const auto doc = LoadMemory("{\\rtf1 one\\par two{\\i three", &ok);
    EXPECT_TRUE(ok);
    EXPECT_EQ(DumpDocumentText(*doc), "one\ntwothree\n");
}

TEST_F(RtfReaderTest, TextAfterTheDocumentIsNotRead)
{
    EXPECT_EQ(Text("{\\rtf1 in}out"), "in\n");
}

TEST_F(RtfReaderTest, DeepNestingFailsCleanly)
{
    // Starts as true, so the load itself has to report the failure.
    bool ok = true;
    const std::string deep = "{\\rtf1 a" + std::string(100000, '{');
    const auto doc = LoadMemory(deep, &ok);
    EXPECT_FALSE(ok);
    // Within the limit the same shape reads.
    const std::string fine = "{\\rtf1 a" + std::string(kMaxRtfGroupDepth - 2, '{') + "b";
    // The opening brace plus kMaxRtfGroupDepth - 2 more leave one level to spare.
    EXPECT_EQ(Text(fine), "ab\n");
}

TEST_F(RtfReaderTest, ClipboardCollectorMarkOnlyFromMemory)
{
    EXPECT_TRUE(LoadMemory("{\\rtf1\\revovezedu x}")->StateFlag(sfRevoveZedu));
    TDocOpeningOptions options;
    options.Format = dfDetect;
    bool ok = false;
    const auto doc = LoadFile(WriteFile("{\\rtf1\\revovezedu x}"), options, &ok);
    EXPECT_TRUE(ok);
    EXPECT_FALSE(doc->StateFlag(sfRevoveZedu));
}

TEST_F(RtfReaderTest, DestinationsReadAsGroupsOrSkipped)
{
    EXPECT_EQ(Text("{\\rtf1{\\field{\\*\\fldinst HYPERLINK x}{\\fldrslt link}} "
                   "{\\info{\\title T}}{\\pict 0a0b}{\\upr{bad}{\\*\\ud{\\fldrslt good}}}}"),
              "link good\n");
}

} // namespace

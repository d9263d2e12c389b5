// RTF from outside that is damaged or made to harm: the reader ends with a clear failure
// or reads what it can, and never crashes, hangs or reads past the data.
#include "FontRegistryEnvironment.h"
#include "LoadTestSupport.h"

#include "document/TPar.h"
#include "files/ReaderToolkit.h"
#include "files/rtf/RtfReader.h"
#include "foundation/TFontManager.h"

#include <filesystem>

namespace {

namespace fs = std::filesystem;

std::string Repeat(const std::string &piece, int times)
{
    std::string text;
    text.reserve(piece.size() * static_cast<size_t>(times));
    for (int i = 0; i < times; ++i)
        text += piece;
    return text;
}

class RtfHostileInputTest : public LoadTest
{
protected:
    RtfHostileInputTest() { FontRegistryEnvironment::Ensure(); }

    std::unique_ptr<TDoc> LoadPath(const std::string &path, bool &ok)
    {
        TDocOpeningOptions options;
        options.Format = dfRtf;
        return LoadFile(path, options, &ok);
    }
};

// Groups are read by recursion, through every kind of destination: nesting beyond the
// limit fails as a damaged file instead of exhausting the stack, while the same shape
// within the limit reads.
TEST_F(RtfHostileInputTest, DeepNestingThroughEveryDestinationFails)
{
    struct Case
    {
        const char *head;
        const char *piece; // repeated after the head
    };
    const Case cases[] = {
        {"", "{"},
        {"", "{\\*\\list "},
        {"", "{\\*\\info "},
        {"", "{\\fldrslt "},
        {"", "{\\*\\ud "},
        {"", "{\\listlevel "},
        {"", "{\\pn "},
        {"", "{\\stylesheet{\\s1{\\*\\stloverrides "},
        {"{\\*\\leveltext ", "{"},
        {"{\\fonttbl{\\f0 ", "{"},
    };
    for (const Case &c : cases) {
        bool ok = true;
        LoadMemory("{\\rtf1 " + std::string(c.head) + Repeat(c.piece, 200000) + "x", &ok);
        EXPECT_FALSE(ok) << c.head << c.piece;
        LoadMemory("{\\rtf1 " + std::string(c.head) + Repeat(c.piece, 100) + "x", &ok);
        EXPECT_TRUE(ok) << c.head << c.piece;
    }
}

// \bin N is followed by N bytes that are no RTF: they are stepped over wherever the
// word stands, so their braces and backslashes close nothing.
TEST_F(RtfHostileInputTest, BinaryDataIsNeverReadAsRtf)
{
    struct Case
    {
        const char *rtf;
        const char *text;
    };
    const Case cases[] = {
        {"{\\rtf1 a{\\*\\unknown\\bin2 }}b}c}", "ac\n"},
        {"{\\rtf1{\\colortbl\\bin1 }}x}", "x\n"},
        {"{\\rtf1{\\fonttbl{\\f0\\bin2 }} Arial;}}x}", "x\n"},
        {"{\\rtf1{\\stylesheet{\\s1\\bin2 }} Head;}}x}", "x\n"},
        {"{\\rtf1{\\*\\listtable{\\list{\\listlevel\\bin2 }}}}}x}", "x\n"},
        {"{\\rtf1\\uc1\\u233\\bin2 }}?y}", "\u00e9y\n"},
        {"{\\rtf1 a{\\bin1 }b}c}", "abc\n"},
        {"{\\rtf1 a\\bin-5 b}", "ab\n"},
        {"{\\rtf1 a\\bin0 b}", "ab\n"},
        {"{\\rtf1 a\\bin2000000000 b}", "a\n"}, // bounded by what remains
    };
    for (const Case &c : cases) {
        bool ok = false;
        const auto doc = LoadMemory(c.rtf, &ok);
        EXPECT_TRUE(ok) << c.rtf;
        EXPECT_EQ(DumpDocumentText(*doc), c.text) << c.rtf;
    }
}

TEST_F(RtfHostileInputTest, BinaryDataFixtures)
{
    struct Case
    {
        const char *file;
        const char *text;
    };
    const Case cases[] = {
        {"rtf-bin-in-picture.rtf", "before  after\n"},
        {"rtf-bin-in-text.rtf", "one two\nthree\n"},
    };
    for (const Case &c : cases) {
        bool ok = false;
        const auto doc = LoadPath(QM_TEST_DATA_DIR "/" + std::string(c.file), ok);
        EXPECT_TRUE(ok) << c.file;
        EXPECT_EQ(DumpDocumentText(*doc), c.text) << c.file;
    }
}

// Binary data longer than the read buffer is stepped over across its refills.
TEST_F(RtfHostileInputTest, BinaryDataAcrossBufferRefills)
{
    const int32_t size = 3 * LoaderChunkSize + 17;
    const std::string rtf = "{\\rtf1 a\\bin" + std::to_string(size) + " " +
                            Repeat("}{\\", size / 3 + 1).substr(0, size) + "b}";
    bool ok = false;
    const auto doc = LoadPath(WriteFile(rtf), ok);
    EXPECT_TRUE(ok);
    EXPECT_EQ(DumpDocumentText(*doc), "ab\n");
}

// Readers look only at the bytes before the end of the data: what follows in memory
// (here text that would lengthen the last word) is not part of the document.
TEST_F(RtfHostileInputTest, NothingPastTheEndOfTheDataIsRead)
{
    struct Case
    {
        std::string data; // the document is the part before "|"
        const char *text;
    };
    const Case cases[] = {
        {"{\\rtf1 a\\par|d b}", "a\n\n"}, {"{\\rtf1 a\\|par b}", "a\n"},
        {"{\\rtf1 a{|\\*\\x}b}", "a\n"},  {"{\\rtf1 a{\\*|\\x}b}", "a\n"},
        {"{\\rtf1 a{\\*\\|x}b}", "a\n"},  {"{\\rtf1 a\\'4|1b}", "a\n"},
        {"{\\rtf1 a\\u98|99 b}", "ab\n"}, {"{\\rtf1{\\fonttbl{\\f0 A|rial;}}b}", "\n"},
    };
    for (const Case &c : cases) {
        const size_t end = c.data.find('|');
        std::string bytes = c.data.substr(0, end) + c.data.substr(end + 1);
        auto doc = NewDocumentWithoutWindow();
        TDocOpeningOptions options;
        TLoadContext context(*doc, options);
        context.ReadPos = reinterpret_cast<uint8_t *>(bytes.data());
        context.End = context.RefillMark = context.ReadPos + end;
        context.SourceExhausted = true;
        context.Par = doc->ParagraphAt(0);
        context.DefaultCharAttrs = DefaultCharAttrs();
        EXPECT_TRUE(ReadRtf(context)) << c.data;
        EXPECT_EQ(DumpDocumentText(*doc), c.text) << c.data;
    }
}

// A font table of many distinct faces reads at once, and adds at most the cap of faces
// to the program's font registry, which never shrinks; the fonts past the cap select the
// default entry.
TEST_F(RtfHostileInputTest, AHugeFontTableIsCapped)
{
    const int faces = 160000;
    std::string rtf = "{\\rtf1{\\fonttbl";
    for (int i = 0; i < faces; ++i)
        rtf += "{\\f" + std::to_string(i) + " Hostile Face " + std::to_string(i) + ";}";
    rtf += "}\\f5 five\\par\\f" + std::to_string(faces - 1) + " last}";
    const ObjectHandle before = FontManager().GetFont(u"Probe Before", 1);
    bool ok = false;
    const auto doc = LoadMemory(rtf, &ok);
    const ObjectHandle after = FontManager().GetFont(u"Probe After", 1);
    EXPECT_TRUE(ok);
    EXPECT_LE(after - before - 1, static_cast<ObjectHandle>(MaxRtfFontEntries));
    EXPECT_EQ(DumpDocumentText(*doc), "five\nlast\n");
    const std::string model = DumpDocumentModel(*doc);
    EXPECT_NE(model.find("{font=\"Hostile Face 5\"}five"), std::string::npos) << model;
    EXPECT_NE(model.find("{font=\"Hostile Face 0\"}last"), std::string::npos) << model;
}

} // namespace

// RTF from outside that is damaged or made to harm: the reader ends with a clear failure
// or reads what it can, and never crashes, hangs or reads past the data.
#include "FontRegistryEnvironment.h"
#include "LoadTestSupport.h"
#include "embedded/UITextIds.h"

#include "document/TAutoList.h"
#include "document/TPar.h"
#include "document/styles/TStyle.h"
#include "editing/DocumentEditingAnswers.h"
#include "files/FileFailures.h"
#include "files/ReaderToolkit.h"
#include "files/rtf/RtfReader.h"
#include "foundation/fonts/TFontManager.h"

namespace {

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
        {"{\\stylesheet{\\s1{\\*\\stloverrides ", "{\\*\\info "},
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
    // Opened as a file, the document is reported as damaged.
    bool ok = true;
    LoadPath(WriteFile("{\\rtf1 " + Repeat("{\\*\\list ", 200000)), ok);
    EXPECT_FALSE(ok);
    ASSERT_TRUE(lastLoad.Failure.has_value());
    EXPECT_EQ(lastLoad.Failure->textId, kTextDocumentCannotBeOpenedBecauseTheFileIsDamaged);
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
    const int32_t size = 3 * kLoaderChunkSize + 17;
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
    EXPECT_LE(after - before - 1, static_cast<ObjectHandle>(kMaxRtfFontEntries));
    EXPECT_EQ(DumpDocumentText(*doc), "five\nlast\n");
    const std::string model = DumpDocumentModel(*doc);
    EXPECT_NE(model.find("{font=\"Hostile Face 5\"}five"), std::string::npos) << model;
    EXPECT_NE(model.find("{font=\"Hostile Face 0\"}last"), std::string::npos) << model;
}

// A style sheet of many styles in one long chain of based-on styles reads at once: the
// styles past the cap are skipped, the chain is cut at its limit, and a second style
// sheet adds nothing.
TEST_F(RtfHostileInputTest, AHugeStyleSheetIsCapped)
{
    const int styles = 20000;
    std::string rtf = "{\\rtf1{\\stylesheet";
    for (int i = 1; i <= styles; ++i)
        rtf += "{\\s" + std::to_string(i) + "\\sbasedon" + std::to_string(i - 1) + " Chained " +
               std::to_string(i) + ";}";
    rtf += "}{\\stylesheet{\\s1 Later;}}x}";
    bool ok = false;
    const auto doc = LoadMemory(rtf, &ok);
    EXPECT_TRUE(ok);
    EXPECT_EQ(DumpDocumentText(*doc), "x\n");
    const TStyleList &list = doc->Styles();
    EXPECT_LE(list.Count(), kMaxRtfStyles);
    EXPECT_GT(list.Count(), kMaxRtfStyleBaseDepth);
    for (int32_t i = 0; i < list.Count(); ++i) {
        EXPECT_NE(list[i].Name, u"Later");
        int32_t depth = 0;
        for (int32_t at = list[i].Base; at >= 0 && depth <= kMaxRtfStyleBaseDepth;
             at = list[at].Base)
            ++depth;
        EXPECT_LT(depth, kMaxRtfStyleBaseDepth) << i;
    }
}

// Many lists, overrides and paragraphs that name them read at once; overrides past the
// cap make no list, so the paragraphs naming them keep theirs.
TEST_F(RtfHostileInputTest, HugeListTablesAreCapped)
{
    const int lists = 20000;
    std::string rtf = "{\\rtf1{\\*\\listtable";
    for (int i = 1; i <= lists; ++i)
        rtf += "{\\list\\listid" + std::to_string(i) + "{\\listlevel\\levelnfc0}}";
    rtf += "}{\\*\\listoverridetable";
    for (int i = 1; i <= lists; ++i)
        rtf += "{\\listoverride\\listid" + std::to_string(i) + "\\ls" + std::to_string(i) + "}";
    rtf += "}";
    for (int i = lists; i >= 1; --i)
        rtf += "\\ls" + std::to_string(i) + " p\\par ";
    rtf += "}";
    bool ok = false;
    const auto doc = LoadMemory(rtf, &ok);
    EXPECT_TRUE(ok);
    ASSERT_EQ(doc->MainCount(), lists);
    const auto listOf = [&](int ls) { return doc->ParagraphAt(lists - ls)->Attrs().List; };
    EXPECT_NE(listOf(1), kNoHandle);
    EXPECT_NE(listOf(kMaxRtfListOverrides), kNoHandle);
    EXPECT_NE(listOf(1), listOf(kMaxRtfListOverrides));
    EXPECT_EQ(listOf(kMaxRtfListOverrides + 1), kNoHandle);
    EXPECT_EQ(listOf(lists), kNoHandle);
}

// An override number names the last of the document lists that take it, also when an
// earlier list takes it after a later one was made for it.
TEST_F(RtfHostileInputTest, AnOverrideNumberNamesTheLastListTakingIt)
{
    const auto doc = LoadMemory(
        "{\\rtf1{\\*\\listtable{\\list\\listid7{\\listlevel\\levelnfc0}}}"
        "{\\*\\listoverridetable{\\listoverride\\listid7\\listoverridestartat\\ls1}"
        "{\\listoverride\\listid7\\listoverridestartat\\ls2}{\\listoverride\\listid7\\ls2}}"
        "\\ls1 a\\par\\ls2 b\\par}");
    const ObjectHandle first = doc->ParagraphAt(0)->Attrs().List;
    const ObjectHandle second = doc->ParagraphAt(1)->Attrs().List;
    EXPECT_NE(first, kNoHandle);
    EXPECT_NE(second, kNoHandle);
    EXPECT_NE(first, second);
}

// Lists made to harm: a list read 100,000 times over with start values, levels outside
// the nine, a level text of a megabyte. The document loads with its lists capped and
// every label bounded.
TEST_F(RtfHostileInputTest, HostileListsLoadWithBoundedLabels)
{
    const std::string megabyte(1 << 20, 'x');
    std::string rtf = "{\\rtf1{\\*\\listtable{\\list\\listid1{\\listlevel\\levelnfc0"
                      "{\\leveltext \\'02\\'00" +
                      megabyte +
                      ";}}{\\listlevel\\levelnfc0{\\leveltext \\'02\\'01.;}}}}"
                      "{\\*\\listoverridetable";
    rtf += Repeat("{\\listoverride\\listid1\\listoverridestartat{\\lfolevel\\levelstartat5}"
                  "\\ls1}",
                  100000);
    rtf += "}\\ls1 a\\par\\ls1\\ilvl400 b\\par\\ls1\\ilvl-5 c\\par\\ls99999 d\\par}";
    bool ok = false;
    const auto doc = LoadMemory(rtf, &ok);
    ASSERT_TRUE(ok);
    EXPECT_LE(doc->ListHandleCount(), kMaxRtfListOverrides);
    DocumentEditingAnswers labels;
    {
        ScopedService<ParagraphGroups> installed(ParagraphGroupsSlot(), labels);
        doc->UpdateListLabelsIfStale();
    }
    for (int32_t i = 0; i < doc->MainCount(); ++i) {
        const TPar &par = *doc->ParagraphAt(i);
        ASSERT_NE(par.Attrs().List, kNoHandle) << i;
        ASSERT_TRUE(par.HasListLabel()) << i;
        EXPECT_LE(par.LabelPar()->Length(), 256 + 16) << i; // the cut text, a number, a tab
        EXPECT_LE(par.EffectiveListLevel, kListLevelCount - 1) << i;
    }
}

} // namespace

namespace {

// Stories and sections made to harm: each loads with a clear result, sections stay
// bounded, and no story's text or field leaks into another story.
TEST_F(RtfHostileInputTest, HostileSectionsAndStoriesLoad)
{
    struct Case
    {
        std::string body;
        size_t sections;
        std::array<int32_t, 3> stories; // footnote, endnote, header/footer paragraphs
    } cases[] = {
        {Repeat("a\\sect ", 100000), size_t(kMaxRtfSections), {0, 0, 0}},
        {"{\\header a{\\header b}c\\par}x\\par", 1, {0, 0, 1}},
        {"{\\header a{\\footnote b}c\\par}x\\par", 1, {0, 0, 1}},
        {"{\\footnote a{\\footnote b}c}x\\par", 1, {1, 0, 0}},
        {"x{\\footnote open{\\field{\\*\\fldinst PAGE}{\\fldrslt 1", 1, {1, 0, 0}},
        // A header ending in a table keeps the paragraph after its last cell.
        {"x{\\header open\\trowd\\cellx100 a\\cell", 1, {0, 0, 2}},
        {"\\cols-5\\colno99\\colw-100\\colsr2000000000 a\\sect\\cols999999\\colno-3\\colw5 b\\par",
         2,
         {0, 0, 0}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.body.substr(0, 80));
        bool ok = false;
        auto doc = LoadMemory("{\\rtf1 " + c.body, &ok);
        EXPECT_TRUE(ok);
        EXPECT_EQ(doc->Sections().size(), c.sections);
        EXPECT_EQ(doc->StoryCount(spFootnotes), c.stories[0]);
        EXPECT_EQ(doc->StoryCount(spEndnotes), c.stories[1]);
        EXPECT_EQ(doc->StoryCount(spHeadersFooters), c.stories[2]);
        for (const TSection *section : doc->Sections()) {
            EXPECT_GE(section->Format.ColumnCount, 1);
            EXPECT_LE(section->Format.ColumnCount, kMaxColumns);
        }
        // Every field ends in the story it begins in.
        const std::string dump = DumpDocumentModel(*doc);
        EXPECT_EQ(dump.find("-open"), std::string::npos) << dump;
    }
}

// The fixture of the fuzz seeds reads as the same hostile cases do.
TEST_F(RtfHostileInputTest, HostileStoriesFixture)
{
    bool ok = false;
    TDocOpeningOptions options;
    options.Format = dfRtf;
    auto doc = LoadFile(QM_TEST_DATA_DIR "/rtf-hostile-stories.rtf", options, &ok);
    EXPECT_TRUE(ok);
    EXPECT_EQ(doc->StoryCount(spHeadersFooters), 1);
    // Two notes: the first's \sect ends a paragraph, the second is left open.
    EXPECT_EQ(doc->StoryCount(spFootnotes), 3);
    EXPECT_EQ(doc->Sections().size(), 3u);
}

} // namespace

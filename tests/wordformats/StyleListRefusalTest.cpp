// A paragraph that switches its style's numbering off (a heading whose number is typed
// text) stays without a list: after loading, and through DOC, DOCX and RTF files.
#include "tests/wordformats/DocFileBuilder.h"
#include "tests/wordformats/DocWriterTestSupport.h"

#include "document/StyleListRefusal.h"
#include "document/TAutoList.h"
#include "editing/lists/ListLabels.h"
#include "files/WriterRegistry.h"
#include "files/rtf/RtfWriter.h"
#include "tests/support/Corpus.h"

namespace {

constexpr uint16_t kSprmPIlvl = 0x260A;
constexpr uint16_t kSprmPIlfo = 0x460B;
constexpr uint16_t kHeading2 = 1; // the style's number in the fixture

class StyleListRefusalTest : public DocWriteTest
{
protected:
    StyleListRefusalTest() { RegisterRtfWriter(); }
    ~StyleListRefusalTest() override { RegisterWriter(weRtf, nullptr); }

    // "Heading 2" carries level 2 of a numbered list; the first heading takes it, the
    // second switches it off and types its number.
    static DocFileSpec Headings()
    {
        DocFileSpec spec;
        spec.pieces = {{"Numbered\r1.1\tTyped\r", false, 0, {}}};
        spec.styles = {
            {0, 1, 4095, 0, u"Normal", {}, {}},
            {2, 1, 0, 0, u"Heading 2", Sprm(kSprmPIlvl, Byte(1)) + Sprm(kSprmPIlfo, Le16(1)), {}}};
        spec.parRuns = {{0, 9, {}, kHeading2},
                        {9, 19, Sprm(kSprmPIlvl, Byte(0)) + Sprm(kSprmPIlfo, Le16(0)), kHeading2}};
        DocListSpec numbered{3, false, {}};
        for (int i = 0; i < kListLevelCount; ++i)
            numbered.levels.push_back(
                {1, 0, 0, {}, {}, std::u16string(1, u'\0') + u"." + std::u16string(1, u'\1')});
        spec.lists = {numbered};
        spec.overrides = {{3, {}}};
        return spec;
    }

    std::unique_ptr<TDoc> LoadSpec(const DocFileSpec &spec)
    {
        TDocOpeningOptions options;
        options.Format = dfDetect;
        bool ok = false;
        auto doc = LoadFile(WriteFile(BuildDocFile(spec)), options, &ok);
        EXPECT_TRUE(ok);
        return doc;
    }

    static bool StartsWith(const TPar &par, std::u16string_view text)
    {
        for (size_t i = 0; i < text.size(); ++i)
            if (static_cast<int32_t>(i) >= par.Length() ||
                par.CharAt(static_cast<int32_t>(i)) != text[i])
                return false;
        return true;
    }

    static void ExpectOnlyFirstNumbered(TDoc &doc)
    {
        ASSERT_GE(doc.ParagraphCount(), 2);
        const TParAttrs &numbered = doc.ParagraphAt(0)->Attrs();
        const TParAttrs &typed = doc.ParagraphAt(1)->Attrs();
        EXPECT_NE(doc.List(numbered.List), nullptr);
        EXPECT_EQ(numbered.ListLevel, 1);
        EXPECT_EQ(typed.List, 0);
        EXPECT_TRUE(RefusesStyleList(typed));
        EXPECT_EQ(typed.Style, numbered.Style);
        UpdateListLabels(doc);
        EXPECT_TRUE(doc.ParagraphAt(0)->HasListLabel());
        EXPECT_FALSE(doc.ParagraphAt(1)->HasListLabel());
    }
};

TEST_F(StyleListRefusalTest, HeadingKeepsItsTypedNumberAfterLoading)
{
    auto doc = LoadSpec(Headings());
    ExpectOnlyFirstNumbered(*doc);
}

TEST_F(StyleListRefusalTest, RefusalSurvivesEveryWriter)
{
    const struct
    {
        TDocFormat format;
        const char *extension;
    } formats[] = {{dfDoc, ".doc"}, {dfDocx, ".docx"}, {dfRtf, ".rtf"}};
    auto doc = LoadSpec(Headings());
    for (const auto &[format, extension] : formats) {
        SCOPED_TRACE(extension);
        auto read = Through(*doc, format, extension);
        ExpectOnlyFirstNumbered(*read);
        auto again = Through(*read, format, extension);
        ExpectOnlyFirstNumbered(*again);
    }
}

// Without a list in the style there is nothing to refuse: the paragraph is plain.
TEST_F(StyleListRefusalTest, NothingToRefuseWithoutAStyleList)
{
    DocFileSpec spec = Headings();
    spec.styles[1].parSprms.clear();
    auto doc = LoadSpec(spec);
    EXPECT_EQ(doc->ParagraphAt(1)->Attrs().List, 0);
    EXPECT_FALSE(RefusesStyleList(doc->ParagraphAt(1)->Attrs()));
}

// Headings that switch "Heading 2"'s outline numbering off and type "1.1" themselves show
// only the typed number.
TEST_F(StyleListRefusalTest, RealHeadingsShowTheirTypedNumbersOnce)
{
    const auto path = std::filesystem::path(QM_CORPUS_DIR) / "poi" / "watermark.doc";
    if (!CorpusPresent(path))
        GTEST_SKIP();
    TDocOpeningOptions options;
    options.Format = dfDetect;
    bool ok = false;
    auto doc = LoadFile(path.string(), options, &ok);
    ASSERT_TRUE(ok);
    UpdateListLabels(*doc);
    int typed = 0;
    for (int32_t i = 0; i < doc->ParagraphCount(); ++i) {
        const TPar &par = *doc->ParagraphAt(i);
        if (!StartsWith(par, u"1.1\t") && !StartsWith(par, u"1.2\t") && !StartsWith(par, u"2.1\t"))
            continue;
        ++typed;
        EXPECT_FALSE(par.HasListLabel()) << i;
    }
    EXPECT_EQ(typed, 3);
}

} // namespace

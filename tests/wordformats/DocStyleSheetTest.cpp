// The style sheet and fonts of DOC files: names, built-in numbers, bases, empty slots,
// alternate font names and the toggles resolved against the base styles.
#include "tests/wordformats/DocTestFiles.h"

#include "document/styles/ResolveStyleFormat.h"
#include "document/styles/TStyle.h"
#include "foundation/fonts/TFontManager.h"

namespace {

class DocStyleSheetTest : public DocFileTest
{
protected:
    // The paragraph runs of "one\rtwo\r" take styles 1 and 2 of the file.
    static DocFileSpec TwoParagraphs(std::vector<DocStyleSpec> styles, bool word97 = true)
    {
        DocFileSpec spec = OnePiece("one\rtwo\r", word97);
        spec.styles = std::move(styles);
        spec.parRuns = {{0, 4, {}, 1}, {4, 8, {}, 2}};
        return spec;
    }

    static const TStyle *Named(const TDoc &doc, const std::u16string &name)
    {
        const int32_t i = doc.Styles().FindByName(name);
        return i >= 0 ? &doc.Styles()[i] : nullptr;
    }
};

TEST_F(DocStyleSheetTest, NamesAndBuiltInNumbers)
{
    for (bool word97 : {true, false}) {
        auto doc = Load(TwoParagraphs({{0, 1, 4095, 0, u"Standard", {}, {}},
                                       {1, 1, 0, 0, u"\u00DCberschrift 1", {}, {}},
                                       {4094, 1, 0, 2, u"Quote,Q", {}, {}},
                                       {},
                                       {4094, 1, 0, 4, u",Lead", {}, {}},
                                       {91, 1, 0, 5, u"Ninety-one", {}, {}}},
                                      word97));
        ASSERT_TRUE(Named(*doc, u"Normal")) << word97;
        const TStyle *heading = Named(*doc, u"Heading 1");
        ASSERT_TRUE(heading) << word97;
        EXPECT_EQ(heading->BuiltInId, bsHeading1);
        const TStyle *quote = Named(*doc, u"Quote");
        ASSERT_TRUE(quote) << word97;
        EXPECT_EQ(quote->BuiltInId, kUserStyleId);
        ASSERT_TRUE(Named(*doc, u",Lead")) << word97;
        const TStyle *user = Named(*doc, u"Ninety-one");
        ASSERT_TRUE(user) << word97;
        EXPECT_EQ(user->BuiltInId, kUserStyleId);
        // The paragraphs name their styles by file number: the empty slot 3 is skipped.
        EXPECT_EQ(doc->Styles()[doc->ParagraphAt(0)->Attrs().Style].Name, u"Heading 1");
        EXPECT_EQ(doc->Styles()[doc->ParagraphAt(1)->Attrs().Style].Name, u"Quote");
    }
}

TEST_F(DocStyleSheetTest, BasesTogglesAndMissingSheet)
{
    // Style 1 is based on the later style 2, which is bold and keeps with next; style 1
    // turns both round (129).
    auto doc = Load(TwoParagraphs(
        {{0, 1, 4095, 0, u"Normal", {}, {}},
         {4094, 1, 2, 1, u"Derived", Sprm(0x2406, Byte(129)), Sprm(0x0835, Byte(129))},
         {4094, 1, 0, 2, u"Base", Sprm(0x2406, Byte(1)) + Sprm(0x2403, Byte(2)),
          Sprm(0x0835, Byte(1))}}));
    const TStyle *derived = Named(*doc, u"Derived");
    const TStyle *base = Named(*doc, u"Base");
    ASSERT_TRUE(derived && base);
    EXPECT_EQ(&doc->Styles()[derived->Base], base);
    TCharAttrs chars;
    TParAttrs par;
    ResolveStyleFormat(*derived, &chars, &par, 0);
    EXPECT_EQ(chars[caBold], 0);
    EXPECT_EQ(par.KeepWithNext, 0);
    EXPECT_EQ(par.Alignment, 2);                    // from the base, read in the first pass
    EXPECT_EQ(FirstPar(*doc), "{size=20}one{par}"); // Normal without size: 10 points

    auto plain = Load(OnePiece("text\r"));
    ASSERT_EQ(plain->Styles().Count(), 1);
    EXPECT_EQ(plain->Styles()[0].Name, u"Normal");
}

TEST_F(DocStyleSheetTest, RecordsThatLeaveTheirBlockEndTheTable)
{
    DocFileSpec spec = TwoParagraphs({{0, 1, 4095, 0, u"Normal", {}, {}},
                                      {4094, 1, 0, 1, u"Kept", {}, {}},
                                      {4094, 1, 0, 2, u"Cut", {}, {}}});
    bool ok = false;
    const std::string file = BuildDocFile(spec);
    // The last STD claims a name longer than its record.
    std::string damaged = file;
    const size_t at = damaged.find(std::string("\x03\x00"
                                               "C\0u\0t\0",
                                               8));
    ASSERT_NE(at, std::string::npos);
    damaged[at] = 60;
    TDocOpeningOptions options;
    options.Format = dfDetect;
    auto doc = LoadFile(WriteFile(damaged), options, &ok);
    ASSERT_TRUE(ok);
    EXPECT_TRUE(Named(*doc, u"Kept"));
    EXPECT_EQ(DumpDocumentText(*doc), "one\ntwo\n");
}

TEST_F(DocStyleSheetTest, FontsTakeTheirInstalledAlternate)
{
    DocFileSpec spec = OnePiece("ab");
    spec.fonts = {{"No Such Face Qm", 0, "DejaVu Sans"},
                  {"DejaVu Serif", 0, "No Such Face Qm"},
                  {"Other Missing Qm", 0, "Missing Too Qm"}};
    spec.charRuns = {{0, 1, Sprm(0x4A4F, Le16(0))}, {1, 2, Sprm(0x4A4F, Le16(1))}};
    EXPECT_EQ(FirstPar(*Load(spec)), "{font=\"DejaVu Sans\"}{size=20}a{font=\"DejaVu Serif\"}b");
    spec.charRuns = {{0, 2, Sprm(0x4A4F, Le16(2))}};
    EXPECT_EQ(FirstPar(*Load(spec)), "{font=\"Other Missing Qm\"}{size=20}ab");
}

} // namespace

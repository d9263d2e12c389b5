// Packages with thousands of lists and with a long chain of based-on styles: every
// paragraph keeps its own list and style, through the reader and through every writer,
// and styles inherit along their chains as in a short one; paragraph styles past what a
// paragraph's style field can name are left out rather than standing for others.
#include "tests/wordformats/DocWriterTestSupport.h"
#include "tests/wordformats/DocxBodyTestSupport.h"

#include "document/TAutoList.h"
#include "document/styles/ResolveStyleFormat.h"
#include "document/styles/TStyle.h"
#include "files/StyleInheritance.h"
#include "files/WriterRegistry.h"
#include "files/rtf/RtfWriter.h"
#include "wordformats/docx/DocxStyles.h"

#include <set>

namespace {

constexpr int32_t kLists = 4000;
constexpr int32_t kChainStyles = 6000;
constexpr int32_t kIndentStep = 5; // twips of left indent per style of the chain
// The start number of the second definition of id 0, which the lists of that id take.
constexpr int32_t kRedefinedStart = 999;

std::string ListDefinition(int32_t id, int32_t start)
{
    const std::string level = "<w:lvl w:ilvl=\"0\"><w:start w:val=\"" + std::to_string(start) +
                              "\"/><w:numFmt w:val=\"decimal\"/><w:lvlText w:val=\"%1.\"/></w:lvl>";
    return "<w:abstractNum w:abstractNumId=\"" + std::to_string(id) + "\">" + level +
           "</w:abstractNum>";
}

// Definition n starts at n + 1 and list n + 1 is made of it, the instances written from the
// last; paragraph n is numbered by list n + 1.
DocxTestPackage ManyLists()
{
    DocxTestPackage package;
    for (int32_t n = 0; n < kLists; ++n)
        package.Numbering += ListDefinition(n, n + 1);
    package.Numbering += ListDefinition(0, kRedefinedStart);
    for (int32_t n = kLists - 1; n >= 0; --n)
        package.Numbering += "<w:num w:numId=\"" + std::to_string(n + 1) +
                             "\"><w:abstractNumId w:val=\"" + std::to_string(n) + "\"/></w:num>";
    for (int32_t n = 0; n < kLists; ++n)
        package.Body += WPar(WText("Item " + std::to_string(n)),
                             "<w:numPr><w:ilvl w:val=\"0\"/><w:numId w:val=\"" +
                                 std::to_string(n + 1) + "\"/></w:numPr>");
    return package;
}

int32_t ExpectedStart(int32_t paragraph)
{
    return paragraph == 0 ? kRedefinedStart : paragraph + 1;
}

// Style n is based on style n - 1; the even ones set their own left indent, the odd ones
// bold, which in a style means the opposite of what it inherits. Paragraph n has style n.
DocxTestPackage StyleChain()
{
    DocxTestPackage package;
    for (int32_t n = 0; n < kChainStyles; ++n) {
        const std::string id = std::to_string(n);
        package.Styles += "<w:style w:type=\"paragraph\" w:styleId=\"S" + id +
                          "\"><w:name w:val=\"Chain " + id + "\"/>";
        if (n > 0)
            package.Styles += "<w:basedOn w:val=\"S" + std::to_string(n - 1) + "\"/>";
        package.Styles += n % 2 == 0 ? "<w:pPr><w:ind w:left=\"" + std::to_string(n * kIndentStep) +
                                           "\"/></w:pPr>"
                                     : std::string("<w:rPr><w:b/></w:rPr>");
        package.Styles += "</w:style>";
        package.Body += WPar(WText(id), "<w:pStyle w:val=\"S" + id + "\"/>");
    }
    return package;
}

class DocxManyListsAndStylesTest : public DocWriteTest
{
protected:
    DocxManyListsAndStylesTest() { RegisterRtfWriter(); }
    ~DocxManyListsAndStylesTest() override { RegisterWriter(weRtf, nullptr); }

    std::unique_ptr<TDoc> Open(const DocxTestPackage &package)
    {
        const std::string path = PathOf("many" + std::to_string(++saves) + ".docx");
        EXPECT_TRUE(WriteZipPackage(path, package.Entries()));
        TDocOpeningOptions options;
        options.Format = dfDetect;
        bool ok = false;
        auto doc = LoadFile(path, options, &ok);
        EXPECT_TRUE(ok);
        return doc;
    }

    // Each main-text paragraph's list start number; every paragraph on a list of its own.
    static std::vector<int32_t> ListStarts(const TDoc &doc)
    {
        std::vector<int32_t> starts;
        std::set<int32_t> lists;
        for (int32_t i = 0; i < doc.MainCount(); ++i) {
            const int32_t list = GetParAttr(doc.ParagraphAt(i)->Attrs(), pfList);
            const TAutoList *found = list > 0 ? doc.List(list) : nullptr;
            if (!found)
                continue;
            EXPECT_TRUE(lists.insert(list).second) << "paragraph " << i << " shares its list";
            starts.push_back(found->Levels[0].StartNumber);
        }
        return starts;
    }
};

TEST_F(DocxManyListsAndStylesTest, ThousandsOfListsKeepTheirDefinitionsThroughEveryFormat)
{
    auto doc = Open(ManyLists());
    std::vector<int32_t> expected;
    for (int32_t n = 0; n < kLists; ++n)
        expected.push_back(ExpectedStart(n));
    // The read: each instance of the last definition of its id, each paragraph of its list.
    ASSERT_EQ(ListStarts(*doc), expected);
    for (int32_t n = 0; n < kLists; ++n)
        EXPECT_EQ(doc->List(GetParAttr(doc->ParagraphAt(n)->Attrs(), pfList))->ListId, n + 1);
    // Every writer numbers each paragraph's list as its list table does.
    const std::pair<TDocFormat, const char *> formats[] = {
        {dfDocx, ".docx"}, {dfRtf, ".rtf"}, {dfDoc, ".doc"}};
    for (const auto &[format, extension] : formats)
        EXPECT_EQ(ListStarts(*Through(*doc, format, extension)), expected) << extension;
}

TEST_F(DocxManyListsAndStylesTest, ALongChainOfStylesInheritsAlongItsLinks)
{
    auto doc = Open(StyleChain());
    const TStyleList &styles = doc->Styles();
    std::vector<int32_t> chainStyle(static_cast<size_t>(kChainStyles), -1);
    for (int32_t i = 0; i < styles.Count(); ++i) {
        const std::u16string &name = styles[i].Name;
        if (name.rfind(u"Chain ", 0) == 0)
            chainStyle[std::stoul(platform::WideToUtf8(name.substr(6)))] = i;
    }
    // Every paragraph has the style its id names.
    ASSERT_GE(doc->MainCount(), kChainStyles);
    for (int32_t n = 0; n < kChainStyles; ++n) {
        ASSERT_GE(chainStyle[n], 0) << n;
        EXPECT_EQ(doc->ParagraphAt(n)->Attrs().Style, chainStyle[n]) << n;
    }
    // Each style keeps its base, except where the chain would grow longer than the limit:
    // from the last style, every chain is as long as the limit allows.
    int32_t roots = 0;
    for (int32_t n = 0; n < kChainStyles; ++n) {
        const int32_t base = styles[chainStyle[n]].Base;
        if (base < 0) {
            ++roots;
            EXPECT_TRUE(n == 0 || (kChainStyles - n) % kMaxStyleBaseDepth == 0) << n;
        } else {
            EXPECT_EQ(base, chainStyle[n - 1]) << n;
        }
    }
    EXPECT_EQ(roots, (kChainStyles + kMaxStyleBaseDepth - 1) / kMaxStyleBaseDepth);
    // An odd style takes its base's indent and shows the opposite of its base's bold; an
    // even one has its own indent and its base's bold.
    for (int32_t n = 1; n < kChainStyles; ++n) {
        const TStyle &style = styles[chainStyle[n]];
        if (style.Base < 0)
            continue;
        TCharAttrs chars, baseChars;
        TParAttrs pars, basePars;
        ResolveStyleFormat(style, &chars, &pars, 0);
        ResolveStyleFormat(styles[style.Base], &baseChars, &basePars, 0);
        const int32_t baseBold = baseChars[caBold] == 1 ? 1 : 0;
        if (n % 2 == 1) {
            EXPECT_EQ(pars.LeftIndent, basePars.LeftIndent) << n;
            EXPECT_EQ(chars[caBold], 1 - baseBold) << n;
        } else {
            EXPECT_EQ(pars.LeftIndent, n * kIndentStep) << n;
            EXPECT_EQ(chars[caBold] == 1 ? 1 : 0, baseBold) << n;
        }
    }
}

TEST_F(DocxManyListsAndStylesTest, StylesPastWhatAParagraphCanNameAreLeftOut)
{
    DocxTestPackage package;
    const int32_t count = INT16_MAX + 100; // past the indices a paragraph's style can hold
    for (int32_t n = 0; n < count; ++n)
        package.Styles += "<w:style w:type=\"paragraph\" w:styleId=\"S" + std::to_string(n) +
                          "\"><w:name w:val=\"Flat " + std::to_string(n) + "\"/></w:style>";
    const int32_t kept = kMaxDocxStyles / 2;
    for (const int32_t n : {kept, count - 1})
        package.Body += WPar(WText("styled"), "<w:pStyle w:val=\"S" + std::to_string(n) + "\"/>");
    package.Body += WPar(WText("unstyled"));
    auto doc = Open(package);
    const TStyleList &styles = doc->Styles();
    EXPECT_LE(styles.Count(), INT16_MAX + 1);
    for (int32_t i = 0; i < styles.Count(); ++i)
        ASSERT_EQ(styles[i].ParAttrs.Style, i);
    // A style kept is found; a paragraph of a style left out is as one that names none.
    EXPECT_EQ(styles[doc->ParagraphAt(0)->Attrs().Style].Name,
              u"Flat " + platform::Utf8ToWide(std::to_string(kept)));
    EXPECT_EQ(doc->ParagraphAt(1)->Attrs().Style, doc->ParagraphAt(2)->Attrs().Style);
}

} // namespace

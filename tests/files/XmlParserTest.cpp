// Parsing XML into trees: text pieces, trimming, references, attributes, comments,
// malformed and hostile input.
#include "XmlTreeDump.h"

#include "files/xml/TXmlPass.h"
#include "files/xml/XmlDepthError.h"
#include "files/xml/XmlSizeError.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <span>
#include <vector>

namespace {

constexpr std::string_view kWordUri =
    "http://schemas.openxmlformats.org/wordprocessingml/2006/main";
constexpr TXmlNamespace kPrefixes[] = {{kWordUri, "w"}};

enum Mode
{
    kPlain,
    kTrim,
    kTextNodes,
    kOdf,
    kPrefixed, // customary prefixes set
};

class XmlParserTest : public ::testing::Test
{
protected:
    XmlParserTest() { InitXmlUnit(); }

    static std::string Parse(std::string_view bytes, Mode mode)
    {
        TXmlPass pass;
        XmlOptions options{
            .TrimText = mode == kTrim, .TextNodes = mode == kTextNodes, .OdfSpaces = mode == kOdf};
        if (mode == kPrefixed)
            options.CustomaryPrefixes = kPrefixes;
        return XmlDump(TXML::LoadFromBytes(bytes, pass.ReleaseList(), options));
    }
};

TEST_F(XmlParserTest, TreesFromBytes)
{
    using namespace std::string_view_literals;
    const struct
    {
        const char *name;
        std::string_view xml;
        Mode mode;
        const char *tree;
    } cases[] = {
        {"text pieces join", "<a>x<b/>y</a>", kPlain, "a'xy'[b]"},
        {"text pieces as nodes", "<a>x<b/>y</a>", kTextNodes, "a[content:qmr'x',b,content:qmr'y']"},
        {"untrimmed", "<a>  a  </a>", kPlain, "a'  a  '"},
        {"trimmed", "<a>  a  </a>", kTrim, "a'a'"},
        {"preserved with descendants", "<a xml:space=\"preserve\">  a  <b>  c </b></a>", kTrim,
         "a(xml:space=preserve)'  a  '[b'  c ']"},
        {"default ends preserving",
         "<a xml:space=\"preserve\"><b xml:space=\"default\"> c </b></a>", kTrim,
         "a(xml:space=preserve)[b(xml:space=default)'c']"},
        {"line breaks and references to controls vanish", "<a>a\nb&#10;c&#9;d\te\r</a>", kPlain,
         "a'abcdU+0009e'"},
        {"entities", "<a>&lt;&gt;&amp;&apos;&quot;&nbsp;&#65;&#x42;&#xZ;</a>", kPlain,
         "a'<>&'\"AB'"},
        {"apostrophes dropped, later quotes kept", "<a x='1' y=\"2\"/>", kPlain, "a(y=2)"},
        {"duplicates kept, attribute values never trimmed", "<a x=\" 1 \" x = \"2\"/>", kTrim,
         "a(x= 1 ,x=2)"},
        {"own property comment", "<a><!-- qmr:caretPosPar=12 --></a>", kPlain,
         "a[qmr:caretPosPar'12']"},
        {"own property with empty value", "<a><!-- qmr:tcRelativeWidth= --></a>", kPlain,
         "a[qmr:tcRelativeWidth]"},
        {"comment without spaces skipped", "<a><!--qmr:caretPosPar=12--></a>", kPlain, "a"},
        {"comment outside the root ignored", "<!-- qmr:x=1 --><a/>", kPlain, "a"},
        {"comment with markup", "<a>x<!-- <b> --> y</a>", kPlain, "a'x y'"},
        {"declarations skipped",
         "\xEF\xBB\xBF<?xml version=\"1.0\"?><!DOCTYPE a [<!ENTITY e \"x\">]><a>t</a>", kPlain,
         "a't'"},
        {"CDATA lost", "<a>x<![CDATA[<y>]]>z</a>", kPlain, "a'xz'"},
        {"what follows the root ignored", "<a/><b/>", kPlain, "a"},
        {"no element", "just text", kPlain, "(empty)"},
        {"unclosed elements end with the input", "<a><b>t", kPlain, "a[b't']"},
        {"a mismatched end tag closes the innermost", "<a><b></c>x</a>", kPlain, "a'x'[b]"},
        {"a zero byte ends the input", "<a>x\0y</a>"sv, kPlain, "a'x'"},
        {"four-byte sequence", "<a>\xF0\x9F\x98\x80</a>", kPlain, "a'U+D83DU+DE00'"},
        {"reference above the plane", "<a>&#x1F600;&#128512;</a>", kPlain,
         "a'U+D83DU+DE00U+D83DU+DE00'"},
        {"three plus three bytes", "<a>\xED\xA0\xBD\xED\xB8\x80</a>", kPlain, "a'U+D83DU+DE00'"},
        {"malformed sequences keep what follows",
         "<a b=\"\xC3\">\xE2\x82<c/>\xF0\x9F\xC3\xA9\x80</a>", kPlain,
         "a(b=U+FFFD)'U+FFFDU+FFFDU+00E9U+FFFD'[c]"},
        {"overlong forms", "<a>\xC0\xBC\xE0\x80\xBC</a>", kPlain, "a'U+FFFDU+FFFDU+FFFD'"},
        {"an unescaped ampersand in an attribute", "<R><r T=\"x?a=1&b=2\"/><r T=\"c\"/></R>",
         kPlain, "R[r(T=x?a=1&b=2),r(T=c)]"},
        {"an ampersand at the end of a text", "<a>x & y<b>z;</b></a>", kPlain, "a'x & y'[b'z;']"},
        {"odf keeps spaces of paragraphs", "<text:p>  a  <text:s/></text:p>", kOdf,
         "text:p'  a  '[text:s]"},
        {"odf trims other elements and ignores xml:space",
         "<office:x xml:space=\"preserve\">  a  </office:x>", kOdf,
         "office:x(xml:space=preserve)'a'"},
        {"odf number text", "<number:text> a </number:text>", kOdf, "number:text' a '"},
        {"another prefix renamed",
         "<ns0:document xmlns:ns0=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\">"
         "<ns0:body ns0:x=\"1\" y=\"2\"/></ns0:document>",
         kPrefixed,
         "w:document(xmlns:ns0=http://schemas.openxmlformats.org/wordprocessingml/2006/main)"
         "[w:body(w:x=1,y=2)]"},
        {"a default namespace renamed",
         "<document xmlns=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\"><body/>"
         "<o:x xmlns:o=\"urn:other\"/></document>",
         kPrefixed,
         "w:document(xmlns=http://schemas.openxmlformats.org/wordprocessingml/2006/main)"
         "[w:body,o:x(xmlns:o=urn:other)]"},
        {"an inner rebinding wins",
         "<x:a xmlns:x=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\">"
         "<x:b xmlns:x=\"urn:other\"/><x:c/></x:a>",
         kPrefixed,
         "w:a(xmlns:x=http://schemas.openxmlformats.org/wordprocessingml/2006/main)"
         "[x:b(xmlns:x=urn:other),w:c]"},
        {"names kept without customary prefixes",
         "<ns0:a xmlns:ns0=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\"/>",
         kPlain, "ns0:a(xmlns:ns0=http://schemas.openxmlformats.org/wordprocessingml/2006/main)"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Parse(c.xml, c.mode), c.tree);
    }
}

TEST_F(XmlParserTest, DepthIsBounded)
{
    const auto nested = [](int depth) {
        std::string xml;
        for (int i = 0; i < depth; ++i)
            xml += "<a>";
        return xml + "x";
    };
    TXML::TrimNodePool();
    {
        TXmlPass pass;
        TXML *root = TXML::LoadFromBytes(nested(kMaxXmlDepth), pass.ReleaseList());
        int depth = 1;
        for (TXML *node = root; !node->Children.empty(); node = node->Children.front())
            ++depth;
        EXPECT_EQ(depth, kMaxXmlDepth);
    }
    for (int depth : {kMaxXmlDepth + 1, 100000}) {
        SCOPED_TRACE(depth);
        TXmlPass pass;
        EXPECT_THROW(TXML::LoadFromBytes(nested(depth), pass.ReleaseList()), XmlDepthError);
        // Every node made went back to the pool.
        EXPECT_GE(TXML::PooledNodeCount(), kMaxXmlDepth + 1);
    }
    TXML::TrimNodePool();
}

// The node budget counts elements and, when they are kept as nodes, text pieces; the
// parse stops at the first node past it, whatever follows, and gives every node back.
TEST_F(XmlParserTest, NodeCountIsBounded)
{
    const std::string fiveElements = "<r><a/><a/><a/><a/></r>";
    const std::string threeElementsTwoTexts = "<r><a>x</a><a>y</a></r>";
    std::string manyElements;
    for (int i = 0; i < 1000000; ++i)
        manyElements += "<a/>";
    const struct
    {
        const char *what;
        std::string bytes;
        bool textNodes;
        int64_t budget;
        bool refused;
    } cases[] = {
        {"elements at the budget", fiveElements, false, 5, false},
        {"elements past it", fiveElements, false, 4, true},
        {"texts are no nodes", threeElementsTwoTexts, false, 3, false},
        {"text nodes count", threeElementsTwoTexts, true, 4, true},
        {"text nodes at the budget", threeElementsTwoTexts, true, 5, false},
        {"a million elements stop early", "<r>" + manyElements + "</r>", false, 1000, true},
    };
    TXML::TrimNodePool();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        TXmlPass pass;
        const XmlOptions options{.TextNodes = c.textNodes, .MaxNodes = c.budget};
        if (c.refused) {
            EXPECT_THROW(TXML::LoadFromBytes(c.bytes, pass.ReleaseList(), options), XmlSizeError);
            EXPECT_LE(TXML::PooledNodeCount(), c.budget + 32) << "no more nodes made than allowed";
        } else
            EXPECT_NE(TXML::LoadFromBytes(c.bytes, pass.ReleaseList(), options), TXML::EmptyNode());
    }
    TXML::TrimNodePool();
}

// The children of the first parent of the name at the depth go to the handler whole, in
// order, with the elements around them, and leave the tree; nothing else does.
TEST_F(XmlParserTest, StreamedChildrenGoToTheHandlerAndLeaveTheTree)
{
    const struct
    {
        const char *what;
        std::string_view xml;
        const char *handed; // each child's dump after the names of its ancestors
        const char *tree;
    } cases[] = {
        {"children whole and in order", "<r><b><p a=\"1\"><t>x</t></p>  <q/></b><c/></r>",
         "r/b:p(a=1)[t'x'] r/b:q", "r[b'  ',c]"},
        {"only the first parent of the name", "<r><b><p/></b><b><q/></b></r>", "r/b:p",
         "r[b,b[q]]"},
        {"a parent at another depth keeps its children", "<r><x><b><p/></b></x></r>", "",
         "r[x[b[p]]]"},
        {"the root is never streamed", "<b><p/></b>", "", "b[p]"},
        {"an unended input hands over what it has", "<r><b><p>x<q/>", "r/b:p'x'[q]", "r[b]"},
        {"attributes of kept elements stay", "<r z=\"1\"><b><p a=\"2\"/></b><c y=\"3\"/></r>",
         "r/b:p(a=2)", "r(z=1)[b,c(y=3)]"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        TXmlPass pass;
        std::string handed;
        XmlOptions options;
        options.Streaming = {.ParentDepth = 2, .ParentName = "b"};
        options.Streaming.Handle = [&](TXML &child, std::span<TXML *const> ancestors, double) {
            for (const TXML *ancestor : ancestors)
                handed += ancestor->Name + (ancestor == ancestors.back() ? ":" : "/");
            handed += XmlDump(&child) + " ";
        };
        EXPECT_EQ(XmlDump(TXML::LoadFromBytes(c.xml, pass.ReleaseList(), options)), c.tree);
        if (!handed.empty())
            handed.pop_back();
        EXPECT_EQ(handed, c.handed);
    }
}

// A streamed child's attributes are dropped with it, but not where the handler has made
// a tree of its own that it keeps: that tree's attributes come after the child's. The
// share read grows to the whole input.
TEST_F(XmlParserTest, StreamingKeepsTheAttributesOfTreesTheHandlerKeeps)
{
    TXmlPass pass;
    std::vector<TXML *> kept;
    std::vector<double> shares;
    XmlOptions options;
    options.Streaming = {.ParentDepth = 2, .ParentName = "b"};
    options.Streaming.Handle = [&](TXML &child, std::span<TXML *const>, double done) {
        shares.push_back(done);
        if (TXML::AttributeEquals(&child, "a", "load"))
            kept.push_back(TXML::LoadFromBytes("<o k=\"kept\"/>", pass.ReleaseList()));
    };
    TXML *root =
        TXML::LoadFromBytes("<r><b><p a=\"1\"/><p a=\"load\"/><p a=\"3\"/><p a=\"4\"/></b></r>",
                            pass.ReleaseList(), options);
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(XmlDump(kept[0]), "o(k=kept)");
    EXPECT_EQ(XmlDump(root), "r[b]");
    ASSERT_EQ(shares.size(), 4u);
    EXPECT_TRUE(std::is_sorted(shares.begin(), shares.end()));
    EXPECT_GT(shares.front(), 0.0);
    EXPECT_LT(shares.back(), 1.0);
}

// A handler's failure ends the parse, and every node made goes back to the pool.
TEST_F(XmlParserTest, AFailingHandlerEndsTheParseAndReleasesTheTree)
{
    TXML::TrimNodePool();
    const int32_t pooled = TXML::PooledNodeCount();
    {
        TXmlPass pass;
        XmlOptions options;
        options.Streaming = {.ParentDepth = 2, .ParentName = "b"};
        options.Streaming.Handle = [](TXML &child, std::span<TXML *const>, double) {
            if (child.Name == "stop")
                throw ReaderFailure("handler");
        };
        EXPECT_THROW(TXML::LoadFromBytes("<r><b><p/><stop><q/></stop><p/></b></r>",
                                         pass.ReleaseList(), options),
                     ReaderFailure);
    }
    // The pass's list, r, b, stop and q: the first p, released once handled, became stop,
    // and the last p was never read.
    EXPECT_EQ(TXML::PooledNodeCount(), pooled + 5);
    TXML::TrimNodePool();
}

TEST_F(XmlParserTest, FilesKeepTheirNameAndMissingFilesGiveTheEmptyNode)
{
    const std::string path = testing::TempDir() + "xml-parser-test.xml";
    {
        TXmlPass pass;
        TXML *root = TXML::NewNode();
        root->Name = "w:document";
        root->FileName = std::u16string(path.begin(), path.end()); // ASCII
        TXML::AddWordElement(root, "body");
        ASSERT_TRUE(TXML::SaveToFile(root, "<?xml version=\"1.0\"?>\r\n"));
        TXML::ReleaseNode(root);
    }
    TXmlPass pass;
    TXML *root = TXML::LoadFromFile(std::u16string(path.begin(), path.end()), pass.ReleaseList());
    EXPECT_EQ(XmlDump(root), "w:document[w:body]");
    EXPECT_EQ(root->FileName, std::u16string(path.begin(), path.end()));
    EXPECT_EQ(pass.ReleaseList()->Children, std::vector<TXML *>{root});
    EXPECT_EQ(TXML::LoadFromFile(u"/nonexistent/x.xml", pass.ReleaseList()), TXML::EmptyNode());
    std::remove(path.c_str());
}

// An empty part of a package, which is read as no bytes at all, is no tree.
TEST_F(XmlParserTest, AnEmptyFileGivesTheEmptyNode)
{
    const std::string path = testing::TempDir() + "xml-parser-empty.xml";
    std::ofstream(path).close();
    TXmlPass pass;
    EXPECT_EQ(TXML::LoadFromFile(std::u16string(path.begin(), path.end()), pass.ReleaseList()),
              TXML::EmptyNode());
    EXPECT_EQ(TXML::LoadFromBytes(std::string_view(), pass.ReleaseList()), TXML::EmptyNode());
    std::remove(path.c_str());
}

} // namespace

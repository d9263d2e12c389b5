// The HTML reader on CF_HTML: the entry, the tokenizer's tolerance of unclosed and
// misnested markup, character references, UTF-8 and white space, seen in the paragraphs
// it makes.
#include "HtmlTestSupport.h"

#include "document/fields/TField.h"
#include "document/tables/TTableRow.h"

namespace {

// Checks how markup turns into paragraphs by loading small bodies and comparing the ShowParagraphs
// notation of the result. Tables of cases cover element and white space handling, attribute
// values, the CF_HTML header and UTF-8 decoding. Most go through LoadBody, which adds the page
// around the body; the header cases and the truncated character use LoadBytes, because there the
// exact bytes at the start or end matter.
class HtmlReaderTest : public HtmlLoadTest
{
};

// Shared by the markup and UTF-8 tests; paragraphs holds the expected ShowParagraphs text, with
// codes in decimal.
struct TextCase
{
    const char *name;
    std::string body;
    std::string paragraphs;
};

TEST_F(HtmlReaderTest, MarkupBecomesParagraphs)
{
    // In the expected text <4> ends a cell, <5> ends a row in a paragraph of its own, <7> is a
    // line break and <11> a non-breaking space. Character 128512 is 0x1F600 and needs a surrogate
    // pair: less 0x10000 it leaves 0xF600, whose upper ten bits give 0xD83D (55357) and lower ten
    // 0xDE00 (56832). References that are not accepted stay in the text as typed.
    const TextCase cases[] = {
        {"p implied end", "<p>a<p>b</p>", "[a][b]"},
        {"unclosed li", "<ul><li>one<li>two</ul>", "[one][two]"},
        {"unclosed td", "<table><tr><td>a<td>b</table>", "[a<4>][b<4>][<5>]"},
        {"br", "x<br>y", "[x<7>y]"},
        {"br self-closing", "x<br/>y", "[x<7>y]"},
        {"br spaced", "x<br />y", "[x<7>y]"},
        {"self-closing b is empty", "<b/>x", "[x]"},
        {"unknown elements are spans", "<foo>a</foo><bar>b", "[ab]"},
        {"unmatched end tag ignored", "a</i>b", "[ab]"},
        {"comment and declaration", "a<!-- x -->b<!DOCTYPE html>c", "[abc]"},
        {"lone less-than", "a < b", "[a < b]"},
        {"script skipped", "a<script>var x;</script>b", "[ab]"},
        {"amp lt one pass", "&amp;lt;", "[&lt;]"},
        {"unknown entity kept", "&copy;", "[&copy;]"},
        {"control reference kept", "&#9;", "[&#9;]"},
        {"hexadecimal reference", "&#x41;", "[A]"},
        {"reference without semicolon", "&amp x", "[&amp x]"},
        {"nbsp", "a&nbsp;b", "[a<11>b]"},
        {"astral reference", "&#128512;", "[<55357><56832>]"},
        {"surrogate reference kept", "&#xD800;", "[&#xD800;]"},
        {"beyond unicode kept", "&#x110000;", "[&#x110000;]"},
        {"line end outside pre", "a  \r\n  b", "[a b]"},
        {"line end inside pre", "<pre>a\r\nb</pre>", "[a][b]"},
        {"spaces across elements", "<b>a </b> b", "[a b]"},
        {"spaces at block edges", "<p>  a  </p>", "[a]"},
        {"spaces around br", "a <br> b", "[a<7>b]"},
    };
    for (const TextCase &c : cases) {
        auto doc = LoadBody(c.body);
        EXPECT_TRUE(lastLoad.Succeeded) << c.name;
        EXPECT_EQ(ShowParagraphs(*doc), c.paragraphs) << c.name;
    }
}

TEST_F(HtmlReaderTest, AttributeValuesEndAsTheTokenizerSays)
{
    struct Case
    {
        const char *name;
        std::string body;
        std::u16string code; // of the hyperlink
        std::string paragraphs;
    };
    // A slash belongs to an unquoted value unless ">" follows. In the second case it closes the
    // link at once, so "t" lands after the link, with a space shown before it.
    const Case cases[] = {
        {"slash inside unquoted value", "<a href=x/y>t</a>", u"HYPERLINK \"x/y\"", "[t]"},
        {"slash-greater ends value and element", "<a href=x/>t", u"HYPERLINK \"x\"", "[ t]"},
        {"quoted value keeps spaces", "<a href=\"a b\">t</a>", u"HYPERLINK \"a b\"", "[t]"},
        {"references in values", "<a href=\"?a=1&amp;b=2\">t</a>", u"HYPERLINK \"?a=1&b=2\"",
         "[t]"},
    };
    for (const Case &c : cases) {
        auto doc = LoadBody(c.body);
        // Must stop the test on failure, since the next line dereferences field 1.
        ASSERT_EQ(doc->FieldHandleCount(), 1) << c.name;
        EXPECT_EQ(doc->Field(1)->CodeText, c.code) << c.name;
        EXPECT_EQ(ShowParagraphs(*doc), c.paragraphs) << c.name;
    }
}

TEST_F(HtmlReaderTest, HeaderDecidesWhatIsRead)
{
    struct Case
    {
        const char *name;
        std::string bytes;
        std::string paragraphs;
    };
    const std::string html = "<html><body>x</body></html>";
    // A missing or unusable StartHTML still counts as a successful load and gives one empty
    // paragraph. The last case shows that reading begins at StartHTML and not at the fragment
    // marker, so "before" is kept.
    const Case cases[] = {
        {"no StartHTML", "Version:0.9\r\n" + html, "[]"},
        {"offset past the end", "Version:0.9\r\nStartHTML:0000099999\r\n" + html, "[]"},
        {"offset not a number", "StartHTML:abc\r\n" + html, "[]"},
        {"offset at the html", CfHtml(html), "[x]"},
        {"whole document from StartHTML", CfHtml("<p>before</p><!--StartFragment-->x"),
         "[before][x]"},
    };
    for (const Case &c : cases) {
        auto doc = LoadBytes(c.bytes);
        EXPECT_TRUE(lastLoad.Succeeded) << c.name;
        EXPECT_EQ(ShowParagraphs(*doc), c.paragraphs) << c.name;
    }
}

TEST_F(HtmlReaderTest, Utf8KeepsEveryCharacterAndNeverReadsPastTheEnd)
{
    // A malformed sequence gives a single U+FFFD (65533), not one per byte: C0 AF and ED A0 80
    // each yield one. A lead byte does not swallow an ASCII character after it, so the "z" after
    // C3 remains.
    const TextCase cases[] = {
        {"two and three bytes", "\xC3\xA9\xE2\x82\xAC", "[<233><8364>]"},
        {"four bytes give a surrogate pair", "\xF0\x9F\x98\x80", "[<55357><56832>]"},
        {"stray continuation byte", "a\x80z", "[a<65533>z]"},
        {"lead byte before ASCII", "a\xC3z", "[a<65533>z]"},
        {"overlong form", "\xC0\xAF", "[<65533>]"},
        {"encoded surrogate", "\xED\xA0\x80", "[<65533>]"},
    };
    for (const TextCase &c : cases) {
        auto doc = LoadBody(c.body);
        EXPECT_EQ(ShowParagraphs(*doc), c.paragraphs) << c.name;
    }
    // Cut in the middle of a character at the very end of the input.
    auto doc = LoadBytes(CfHtml("ab\xE2\x82"));
    // E2 announces three bytes and two are present. LoadBytes is used because LoadBody would put
    // closing tags after them.
    EXPECT_TRUE(lastLoad.Succeeded);
    EXPECT_EQ(ShowParagraphs(*doc), "[ab<65533>]");
}

} // namespace

// CSS in the HTML reader: which rules apply, how values convert, and what lands in the
// character format and the paragraph.
#include "HtmlTestSupport.h"
#include "foundation/colors/BasicColors.h"
#include "foundation/settings/TOptionsHolder.h"

namespace {

// Adds nothing to its base; it gives the CSS tests a suite name of their own.
class HtmlCssTest : public HtmlLoadTest
{
};

struct CharCase
{
    const char *name;
    std::string head; // style sheet
    std::string body; // its first character is checked
    TCharAttr attr;
    // The unit depends on attr. Sizes are in half-points, so 10pt at 200% is 20pt and gives 40,
    // and 24 is the 12pt default. Colours hold red in the lowest byte, so #123456 becomes 0x563412
    // and yellow 0x00FFFF.
    int32_t expected;
};

TEST_F(HtmlCssTest, CharacterFormat)
{
    // Among matching rules the last one wins, even a plain element rule over an earlier class
    // rule. Values the reader does not accept, such as rgb(300,0,0) or #f00, leave the colour
    // automatic, and 1cm leaves the size at 24. White text turns automatic unless a background is
    // given with it. The parts of text-decoration are read in order: wavy counts after underline,
    // giving 11, but not before it, giving 1.
    const CharCase cases[] = {
        {"later rule wins", ".x{color:red} p{color:blue}", "<p class=x>x</p>", caColor, kBlue},
        {"element and class", "p{color:blue} p.x{color:red}", "<p class=x>x</p>", caColor, kRed},
        {"class of another element", "div.x{color:red}", "<p class=x>x</p>", caColor, kAutoColor},
        {"descendant never matches", "div p{color:red}", "<div><p>x</p></div>", caColor,
         kAutoColor},
        {"selector list, first", "p,h1{color:red}", "<p>x</p>", caColor, kRed},
        {"selector list, second", "p,h1{color:red}", "<h1>x</h1>", caColor, kRed},
        {"id selector ignores case", "#Top{color:red}", "<p id=top>x</p>", caColor, kRed},
        {"important stays in the value", "", "<p style=\"color:red !important\">x</p>", caColor,
         kAutoColor},
        {"percent of the parent", "",
         "<span style=\"font-size:10pt\"><span style=\"font-size:200%\">x</span></span>", caSize,
         40},
        {"centimetres ignored", "", "<span style=\"font-size:1cm\">x</span>", caSize, 24},
        {"larger steps from the nearest keyword", "", "<big>x</big>", caSize, 27},
        {"smaller below the scale", "", "<span style=\"font-size:7pt\"><small>x</small></span>",
         caSize, 10},
        {"keyword size", "", "<span style=\"font-size:x-large\">x</span>", caSize, 48},
        {"h1 preset", "", "<h1>x</h1>", caSize, 48},
        {"shorthand italic", "", "<p style=\"font:italic bold 12pt/1.5 arial\">x</p>", caItalic, 1},
        {"shorthand bold", "", "<p style=\"font:italic bold 12pt/1.5 arial\">x</p>", caBold, 1},
        {"shorthand size", "", "<p style=\"font:italic bold 9pt/1.5 arial\">x</p>", caSize, 18},
        {"lighter", "", "<b style=\"font-weight:lighter\">x</b>", caBold, 0},
        {"normal", "", "<b style=\"font-weight:normal\">x</b>", caBold, 0},
        {"weight 600", "", "<span style=\"font-weight:600\">x</span>", caBold, 1},
        {"rgb percentages", "", "<span style=\"color:rgb(100%,0,0)\">x</span>", caColor, kRed},
        {"rgb out of range", "", "<span style=\"color:rgb(300,0,0)\">x</span>", caColor,
         kAutoColor},
        {"three-digit hex is no colour", "", "<span style=\"color:#f00\">x</span>", caColor,
         kAutoColor},
        {"six-digit hex", "", "<span style=\"color:#123456\">x</span>", caColor, 0x563412},
        {"keyword in mixed case", "", "<span style=\"color:DarkSlateGray\">x</span>", caColor,
         0x4F4F2F},
        {"grey spelling unknown", "", "<span style=\"color:grey\">x</span>", caColor, kAutoColor},
        {"dark goldenrod unknown", "", "<span style=\"color:darkgoldenrod\">x</span>", caColor,
         kAutoColor},
        {"font element colour", "", "<font color=red>x</font>", caColor, kRed},
        {"white text on no background", "", "<span style=\"color:white\">x</span>", caColor,
         kAutoColor},
        {"white text on black", "", "<span style=\"color:white;background:black\">x</span>",
         caColor, 0xFFFFFF},
        {"background becomes highlight", "", "<span style=\"background:yellow\">x</span>",
         caHighlight, 0x00FFFF},
        {"underline style after underline", "",
         "<span style=\"text-decoration:underline wavy red\">x</span>", caUnderline, 11},
        {"underline colour", "", "<span style=\"text-decoration:underline wavy red\">x</span>",
         caUnderlineColor, kRed},
        {"style before underline", "", "<span style=\"text-decoration:wavy underline\">x</span>",
         caUnderline, 1},
        {"line-through", "", "<s style=\"text-decoration:line-through\">x</s>", caStrike, 1},
        {"uppercase", "", "<span style=\"text-transform:uppercase\">x</span>", caAllCaps, 1},
        {"subscript ancestor", "", "<sub><b>x</b></sub>", caVerticalPos, 2},
    };
    for (const CharCase &c : cases) {
        // The style element is added only when the case has rules, so the other cases are read
        // without any style sheet.
        auto doc = LoadBody(c.body, c.head.empty() ? "" : "<style>" + c.head + "</style>");
        EXPECT_EQ(FormatAt(*doc, 0, 0)[c.attr], c.expected) << c.name;
    }
}

// A pasted link takes the link format of the options, the page's own rules still win, and
// the text after the link, or an anchor without an address, takes none of it.
TEST_F(HtmlCssTest, LinksTakeTheOptionsLinkFormat)
{
    struct Case
    {
        const char *name;
        int32_t underline, color; // the options' link format
        std::string head, body;
        int32_t offset; // the character checked
        int32_t expectedUnderline, expectedColor;
    };
    // Offset 0 is the linked x and offset 1 the plain y after it, which lets one body check both
    // the link and where its format ends.
    const std::string link = "<a href=\"http://e.org\">x</a>y";
    // The automatic colour in the options must not put a colour on the link. An a without href is
    // only a bookmark, so it gets neither the underline nor the colour.
    const Case cases[] = {
        {"underlined red", 1, kRed, "", link, 0, 1, kRed},
        {"not underlined, blue", 0, kBlue, "", link, 0, 0, kBlue},
        {"automatic colour adds none", 1, kAutoColor, "", link, 0, 1, kAutoColor},
        {"text after the link", 1, kRed, "", link, 1, 0, kAutoColor},
        {"the page's rules win", 1, kRed, "<style>a{color:green;text-decoration:none}</style>",
         link, 0, 0, 0x008000},
        {"anchor without an address", 1, kRed, "", "<a id=\"n\">x</a>", 0, 0, kAutoColor},
    };
    TEditOptions &options = GetOptionsHolder().Edit;
    // A full copy, put back after the loop, because the options are shared with the rest of the
    // program.
    const TEditOptions saved = options;
    for (const Case &c : cases) {
        options.HLinkULine = c.underline;
        options.HLinkColor = c.color;
        auto doc = LoadBody(c.body, c.head);
        // The format is copied out, so both checks look at the same character.
        const TCharAttrs format = FormatAt(*doc, 0, c.offset);
        EXPECT_EQ(format[caUnderline], c.expectedUnderline) << c.name;
        EXPECT_EQ(format[caColor], c.expectedColor) << c.name;
    }
    options = saved;
}

TEST_F(HtmlCssTest, MonospaceFamilyGivesCourierNew)
{
    auto doc = LoadBody("<code>x</code>y<span style='font-family:\"Courier New\"'>z</span>");
    // Fonts are compared by the number kept in the format. The plain y between the two elements
    // serves as the default font to compare with.
    const int32_t courier = FormatAt(*doc, 0, 0)[caFont];
    EXPECT_NE(courier, FormatAt(*doc, 0, 1)[caFont]);
    // The last element must have the same font as y, because its style is cut off before the
    // family name is complete.
    EXPECT_EQ(FormatAt(*doc, 0, 2)[caFont], FormatAt(*doc, 0, 1)[caFont])
        << "single quotes are no attribute quotes, so the style ends at the blank";
}

struct ParCase
{
    const char *name;
    std::string body;
    // Spaces and indents are in twips, 20 to a point. With lineMultiple 1 the line spacing is in
    // 240ths of a line, and with 0 it is a height in twips. Alignment is 0 for left, 1 for centre
    // and 3 for justified.
    int32_t spaceBefore, spaceAfter, leftIndent, lineSpacing, lineMultiple, alignment;
};

TEST_F(HtmlCssTest, ParagraphAttributes)
{
    // At 12pt 1em is 240 twips, so a margin of 1em 2em gives 240 above and below and 480 at the
    // left. Padding is added to the preset margin: 200 + 240 = 440. A line height of 1.5 and one
    // of 18pt both give 360, and only lineMultiple tells them apart. A negative margin leaves the
    // preset in place, and a div has no preset spacing.
    const ParCase cases[] = {
        {"p preset", "<p>x</p>", 240, 240, 0, 240, 1, 0},
        {"margin two values", "<p style=\"margin:1em 2em\">x</p>", 240, 240, 480, 240, 1, 0},
        {"negative margin ignored", "<p style=\"margin-top:-5pt\">x</p>", 240, 240, 0, 240, 1, 0},
        {"padding adds", "<p style=\"padding:10pt 0 0 0\">x</p>", 440, 240, 0, 240, 1, 0},
        {"line height from the shorthand", "<p style=\"font:12pt/1.5 serif\">x</p>", 240, 240, 0,
         360, 1, 0},
        {"line height in points", "<p style=\"line-height:18pt\">x</p>", 240, 240, 0, 360, 0, 0},
        {"line height percent", "<p style=\"line-height:200%\">x</p>", 240, 240, 0, 480, 1, 0},
        {"align attribute", "<p align=center>x</p>", 240, 240, 0, 240, 1, 1},
        {"text-align", "<div style=\"text-align:justify\">x</div>", 0, 0, 0, 240, 1, 3},
    };
    for (const ParCase &c : cases) {
        auto doc = LoadBody(c.body);
        const TParAttrs &par = doc->ParagraphAt(0)->Attrs();
        // The casts bring the attributes to the type of the expected values, so the comparison and
        // the printed numbers are those of plain integers.
        EXPECT_EQ(int32_t(par.SpaceBefore), c.spaceBefore) << c.name;
        EXPECT_EQ(int32_t(par.SpaceAfter), c.spaceAfter) << c.name;
        EXPECT_EQ(int32_t(par.LeftIndent), c.leftIndent) << c.name;
        EXPECT_EQ(int32_t(par.LineSpacing), c.lineSpacing) << c.name;
        EXPECT_EQ(int32_t(par.LineMultiple), c.lineMultiple) << c.name;
        EXPECT_EQ(int32_t(par.Alignment), c.alignment) << c.name;
    }
}

} // namespace

// The HTML writer: one table of documents (read from RTF, some changed in the model where
// RTF cannot say it) and the fragments their pages must and must not hold, then pages
// written with their pictures, and the markup names from documents cannot break out of.
#include "FontRegistryEnvironment.h"
#include "HtmlPageChecks.h"
#include "LoadTestSupport.h"

#include "document/TInlineCode.h"
#include "document/TPar.h"
#include "document/fields/TField.h"
#include "document/shapes/TShape.h"
#include "files/SavingDriver.h"
#include "files/html/HtmlExportSettings.h"
#include "files/html/HtmlWriter.h"
#include "files/html/WebPageExport.h"
#include "foundation/fonts/TFontManager.h"
#include "foundation/pictures/TPNGImage.h"
#include "platform/Unicode.h"
#include "support/HeadlessDocumentServices.h"
#include "tests/support/HexText.h"

#include <QImage>

#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>

namespace {

namespace fs = std::filesystem;

// Checks written HTML by building small RTF texts, loading them, and searching the output for
// fragments that must or must not occur. Html writes to memory under given export settings, while
// Page writes a web page to a temporary folder so that its picture files can be checked too. What
// RTF cannot express is changed in the loaded model before writing. Several tests also pass the
// page to CheckHtmlStructure, which catches misnested or unquoted markup that a fragment search
// would miss. The fixture registers the HTML writer for the length of one test.
std::string PngHex(int32_t width, int32_t height)
{
    TBitmap bitmap(width, height, TPixelFormat::Bits24);
    return HexText(TPNGImage(bitmap).SaveToBytes());
}

// An inline picture of 1440 × 720 twips.
std::string Pict()
{
    // The bitmap is 4 × 2 pixels, but the goal size of 1440 × 720 twips is 1 × 0.5 inch, or 96 ×
    // 48 pixels at 96 per inch. A test expecting 96 × 48 therefore proves that the goal size is
    // used and not the bitmap's own.
    return "{\\pict\\pngblip\\picwgoal1440\\pichgoal720 " + PngHex(4, 2) + "}";
}

// The picture is nested as a property value of a shape with the same 1440 × 720 twips bounds,
// which is what makes it float instead of standing in the line.
std::string FloatingPict()
{
    return "{\\shp{\\*\\shpinst\\shpleft0\\shptop0\\shpright1440\\shpbottom720\\shpwr2"
           "{\\sp{\\sn shapeType}{\\sv 75}}{\\sp{\\sn pib}{\\sv " +
           Pict() + "}}}{\\shprslt x}}";
}

size_t Count(const std::string &text, const std::string &what)
{
    size_t n = 0;
    // The search moves on by one character, so overlapping matches count separately: "aa" occurs
    // twice in "aaa".
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
        ++n;
    return n;
}

std::string ReadAll(const fs::path &path)
{
    // Binary mode keeps the line ends as they were written.
    std::ifstream file(path, std::ios::binary);
    std::stringstream bytes;
    bytes << file.rdbuf();
    return bytes.str();
}

class HtmlWriterTest : public LoadTest
{
protected:
    // Members are constructed before this body runs, so services_ is an optional that emplace
    // fills after the fonts have been set up. The process id in the folder name keeps test
    // programs running side by side out of each other's files.
    HtmlWriterTest()
    {
        FontRegistryEnvironment::Ensure();
        services_.emplace();
        RegisterHtmlWriter();
        folder_ = fs::temp_directory_path() / ("qm-html-writer-" + std::to_string(::getpid()));
        fs::create_directories(folder_);
    }
    ~HtmlWriterTest() override
    {
        // A null writer takes the registration back, so it does not outlast the test. This runs
        // before the members are destroyed, while services_ still exists.
        RegisterWriter(weHtml, nullptr);
        fs::remove_all(folder_);
    }

    std::unique_ptr<TDoc> Load(const std::string &rtf)
    {
        bool ok = false;
        auto doc = LoadMemory(rtf, &ok);
        // EXPECT is used because ASSERT cannot return from a function that has a result; the
        // document is handed back even after a failed load.
        EXPECT_TRUE(ok) << rtf;
        return doc;
    }

    // The page written to memory, with the export settings given.
    static std::string Html(TDoc &doc, THtmlExportSettings settings = {})
    {
        // The settings reach the writer through this scope and not through the saving options, so
        // it has to stay alive until SaveDocument returns.
        const HtmlExportScope scope(std::move(settings));
        TMemory target;
        TDocSavingOptions options;
        options.Target = kSaveToMemory;
        options.TargetBuffer = &target;
        // The format says text; SaveFlagHtml is what asks for HTML.
        options.Format = dfText;
        options.Range = MainTextRange(doc);
        options.Flags = SaveFlagCopy | SaveFlagHtml;
        EXPECT_TRUE(SaveDocument(doc, options));
        // Copies the bytes by length into a string, as target ends with this function.
        return {reinterpret_cast<const char *>(target.Data()), static_cast<size_t>(target.Size())};
    }

    // The page written as a web page into the test's folder.
    std::string Page(TDoc &doc, const std::string &name = "Report.htm")
    {
        // Pictures go to a folder named after the page: Report.htm puts them in Report_files
        // beside it.
        const fs::path path = folder_ / name;
        EXPECT_TRUE(WriteWebPage(doc, platform::Utf8ToWide(path.string()), TSaveAsWebOptions()));
        return ReadAll(path);
    }

    std::optional<HeadlessDocumentServices> services_;
    fs::path folder_;
};

// A model change after loading, for what RTF cannot carry.
using Change = std::function<void(TDoc &)>;

// Puts a rule at the start of a paragraph as an inline shape. The percentage is in tenths, so 500
// means 50 %, and the width is in twips, so 3000 means 150 pt. Zero for either leaves that
// property unset.
void InsertHorizontalRule(TDoc &doc, int32_t par, int32_t pct, int32_t align, int32_t width)
{
    auto shape = std::make_unique<TShape>(&doc);
    if (pct)
        shape->Props.SetProp(kSpPctHR, pct);
    shape->Props.SetProp(kSpAlignHR, align);
    // 30 twips are the 1.5 pt height expected in the page.
    shape->Props.SetProp(kSpHeightHR, 30);
    if (width)
        shape->Props.SetProp(kSpWidthHR, width);
    shape->Props.SetProp(kSpFillColor, 0x808080);
    // The document takes over the shape here and the local pointer is empty afterwards, so the
    // properties are set first.
    const ObjectHandle handle = doc.AddShape(std::move(shape));
    TPar &p = *doc.ParagraphAt(par);
    // The inline code refers to the shape by handle. It is written into the paragraph's raw text,
    // which does not adjust the length, and an object takes one character position, so the length
    // is raised by hand before the codes are normalized.
    InsertInlineCode(p.MutableText(), 0, icObject, static_cast<uint32_t>(handle));
    p.SetLength(p.Length() + 1);
    p.NormalizeCodes();
}

// Each case is loaded, optionally changed, written once and searched. The longer formatting of a
// text becomes the page's base style, and the shorter run carries the markup: a bold word in plain
// text gets <b>, a plain word in bold text gets a span that sets the weight back to normal.
TEST_F(HtmlWriterTest, DocumentsGiveTheirFragments)
{
    // Both prefixes leave the outer RTF group open, so a case that uses one must end with a
    // closing brace. Size \fs24 is in half points, which gives 12 pt.
    const std::string arial = "{\\rtf1{\\fonttbl{\\f0 Arial;}{\\f1 Times New Roman;}}\\f0\\fs24 ";
    const std::string plain = "{\\rtf1{\\fonttbl{\\f0 Times New Roman;}}\\f0\\fs24 ";
    // Four identical sides of 15 twips, or 0.75 pt, which the writer is expected to merge into one
    // border declaration.
    const std::string box = "\\brdrt\\brdrs\\brdrw15\\brdrl\\brdrs\\brdrw15\\brdrb\\brdrs\\brdrw15"
                            "\\brdrr\\brdrs\\brdrw15 ";
    const struct
    {
        const char *name;
        // RTF lengths are in twips, 20 to the point: \li720 gives 36 pt. With \slmult1 the spacing
        // is a multiple of 240, so 360 gives 1.5, while the negative \sl-300 means exactly 15 pt.
        std::string rtf;
        // In the table grid case the rows have edges at 2000, 4000 and at 3000, 4000. Together
        // they make columns of 2000, 1000 and 1000 twips, so "b" and "c" span two columns and the
        // sizing row holds cells of 50 pt.
        std::vector<std::string> present;
        // This and the change have defaults, so a case can leave them out.
        std::vector<std::string> absent = {};
        Change change = {};
    } cases[] = {
        {"frame of a page",
         plain + "a}",
         {"<!DOCTYPE html>\r\n<html>\r\n<head>\r\n",
          "<meta name=\"Generator\" content=\"Quillmar Word Processor 4.4.3.7\">\r\n",
          "</head>\r\n<body>\r\n", "</body>\r\n</html>"},
         {"StartFragment", ", "}},
        {"title escaped",
         "{\\rtf1{\\info{\\title a  <b>}}x}",
         {"<title>a\xC2\xA0 &lt;b&gt;</title>"}},
        {"Arial 12 pt base rule, runs without span",
         arial + "Most of the text is here.}",
         {"font-family:Arial;font-size:12pt"},
         {"<span"}},
        {"left indent, multiple and exact spacing",
         plain + "base text one\\par base text two\\par base three\\par \\li720 in\\par "
                 "\\pard\\sl360\\slmult1 half\\par\\pard\\sl-300 exact\\par}",
         {"<p style=\"margin-left:36pt\">in</p>", "line-height:1.5\">half",
          "line-height:15pt\">exact"}},
        {"bold run in a plain base",
         plain + "plain text that is long {\\b bold} x}",
         {"<b>bold</b>"},
         {"font-weight"}},
        {"plain run in a bold base",
         plain + "\\b bold text that is long {\\b0 plain} x}",
         {"<span style=\"font-weight:normal\">plain</span>"},
         {"<b>"}},
        {"leading and double spaces",
         plain + "  a\\par a  b}",
         {"&nbsp;&nbsp;a</p>", "a\xC2\xA0 b</p>"}},
        {"two line breaks", plain + "a\\line\\line b}", {"a<br>&nbsp;<br>b"}},
        {"www address gets a scheme",
         plain + "{\\field{\\*\\fldinst HYPERLINK \"www.example.com\"}{\\fldrslt site}}}",
         {"<a href=\"http://www.example.com\"", ">site</a>"}},
        {"a link inside a link opens once",
         plain + "{\\field{\\*\\fldinst HYPERLINK \"http://a.example/\"}{\\fldrslt x "
                 "{\\field{\\*\\fldinst HYPERLINK \"http://b.example/\"}{\\fldrslt y}}}}}",
         {"<a href=\"http://a.example/\""},
         {"b.example"}},
        {"empty paragraph", plain + "a\\par\\par b}", {"<p>&nbsp;</p>"}},
        {"four equal borders, one declaration",
         plain + box + "boxed\\par}",
         {"<div style=\"border:0.75pt solid black;padding:"},
         {"border-left"}},
        {"dashed border", plain + "\\brdrb\\brdrdash\\brdrw15 under\\par}", {"dashed"}},
        {"a border group in one div",
         plain + box + "one\\par two\\par\\pard three\\par}",
         {"one</p>\r\n<p>two</p>\r\n</div>\r\n"}},
        {"centred 50 % rule",
         plain + "\\par after}",
         {"<hr style=\"width:50%;margin-left:25%;margin-right:25%;;height:1.5pt;"
          "background:gray;border:0\">"},
         {"<p><hr", "<p></p>"},
         [](TDoc &doc) { InsertHorizontalRule(doc, 0, 500, 1, 0); }},
        {"left rule of 3000 twips among text",
         plain + "before after}",
         {"<p>before after</p>", "width:150pt", ";text-align:left;margin-left:0\">"},
         {"<p><hr"},
         [](TDoc &doc) { InsertHorizontalRule(doc, 0, 0, 0, 3000); }},
        {"table grid with colspans and a sizing row",
         plain + "\\trowd\\cellx2000\\cellx4000\\pard\\intbl a\\cell b\\cell\\row"
                 "\\trowd\\cellx3000\\cellx4000\\pard\\intbl c\\cell d\\cell\\row\\pard z}",
         {"<td valign=\"top\" colspan=\"2\"", "<tr style=\"height:0;border:none\">",
          "<td style=\"width:50pt;border:none\"></td>"}},
        {"vertical merge",
         plain + "\\trowd\\clvmgf\\cellx2000\\cellx4000\\pard\\intbl a\\cell b\\cell\\row"
                 "\\trowd\\clvmrg\\cellx2000\\cellx4000\\pard\\intbl\\cell d\\cell\\row\\pard z}",
         {"rowspan=\"2\""}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        auto doc = Load(c.rtf);
        // The change has to come between loading and writing, as it edits the model and not the
        // RTF.
        if (c.change)
            c.change(*doc);
        const std::string html = Html(*doc);
        for (const std::string &fragment : c.present)
            EXPECT_NE(html.find(fragment), std::string::npos) << fragment << "\n" << html;
        for (const std::string &fragment : c.absent)
            EXPECT_EQ(html.find(fragment), std::string::npos) << fragment << "\n" << html;
        // Runs for the changed documents too, where a rule inside a paragraph would leave a block
        // element within <p>.
        EXPECT_EQ(CheckHtmlStructure(html), "") << html;
    }
}

TEST_F(HtmlWriterTest, ClipboardModeFramesTheFragment)
{
    auto doc = Load("{\\rtf1 a}");
    THtmlExportSettings clipboard;
    clipboard.ClipboardMode = true;
    const std::string html = Html(*doc, clipboard);
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    // It shows that the clipboard page has no DOCTYPE line, unlike the default page.
    EXPECT_EQ(html.rfind("<html>\r\n", 0), 0u);
    EXPECT_NE(html.find("<body>\r\n<!--StartFragment-->\r\n\r\n<p>"), std::string::npos);
    EXPECT_NE(html.find("</p>\r\n\r\n<!--EndFragment-->\r\n</body>\r\n</html>"), std::string::npos);
}

TEST_F(HtmlWriterTest, FootnoteAnchorsNameTheirFields)
{
    auto doc = Load("{\\rtf1 text{\\super\\chftn{\\footnote\\pard {\\super\\chftn} note}} more}");
    ObjectHandle reference = kNoHandle;
    // The document has a single note, so the loop finds one reference; its handle is needed
    // because the anchor names are built from handles.
    for (ObjectHandle h = 1; h <= doc->FieldHandleCount(); ++h)
        if (const TField *field = doc->Field(h); field && field->Kind == fkNoteReference)
            reference = h;
    ASSERT_NE(reference, kNoHandle);
    const std::string ref = std::to_string(reference);
    // Note links the reference to its counterpart in the note. The reference carries its own
    // handle as id and the note's handle as target, so the page can be followed from text to note.
    const std::string note = std::to_string(doc->Field(reference)->Note);
    const std::string html = Html(*doc);
    EXPECT_NE(html.find("<a id=\"_" + ref + "\"></a><a href=\"#_" + note + "\">"),
              std::string::npos)
        << html;
    EXPECT_NE(html.find("<hr align=\"left\" size=\"1\" width=\"33%\">"), std::string::npos);
    EXPECT_NE(html.find("<a id=\"_" + note + "\"></a>"), std::string::npos) << html;
    EXPECT_EQ(CheckHtmlStructure(html), "");
}

TEST_F(HtmlWriterTest, NamesFromTheDocumentStayInTheirPlaces)
{
    auto doc =
        Load("{\\rtf1{\\fonttbl{\\f0 Arial;}}\\f0 {\\*\\bkmkstart bm}text{\\*\\bkmkend bm} and "
             "more text here}");
    // The name holds the characters that could end a CSS string, a rule and the style element. It
    // is created through the font manager and then applied by an inline code.
    const ObjectHandle odd = FontManager().GetFont(u"x\";}</style><script>", 1);
    TPar &par = *doc->ParagraphAt(0);
    // A font code takes no character position, so the paragraph length stays as it is, unlike
    // after inserting an object.
    InsertInlineCode(par.MutableText(), par.ByteOffsetOfChar(0), caFont,
                     static_cast<uint32_t>(odd));
    par.NormalizeCodes();
    // For a bookmark field CodeText holds the name, which the writer turns into an anchor id.
    for (ObjectHandle h = 1; h <= doc->FieldHandleCount(); ++h)
        if (TField *field = doc->Field(h); field && field->Kind == fkBookmark)
            field->CodeText = u"a\"b<c";
    const std::string html = Html(*doc);
    // A count of exactly one shows that the font name neither closed the style sheet early nor
    // opened another.
    EXPECT_EQ(Count(html, "<style>"), 1u);
    EXPECT_EQ(Count(html, "</style>"), 1u);
    EXPECT_EQ(html.find("<script"), std::string::npos) << html;
    // In CSS a character is escaped as a backslash, its hexadecimal code and a space: the quote
    // becomes \22 and the semicolon \3b. The space ends the code, as a following digit or letter
    // from a to f would otherwise be read as part of it.
    EXPECT_NE(html.find("font-family:'x\\22 \\3b \\7d \\3c /style\\3e \\3c script\\3e '"),
              std::string::npos)
        << html;
    // The bookmark name stands in an HTML attribute, so character references are used here instead
    // of CSS escapes.
    EXPECT_NE(html.find("<a id=\"a&quot;b&lt;c\"></a>"), std::string::npos) << html;
    EXPECT_EQ(CheckHtmlStructure(html), "");
}

TEST_F(HtmlWriterTest, PicturesAreWrittenBesideThePage)
{
    const struct
    {
        const char *name;
        std::string rtf;
        std::vector<std::string> present;
        std::vector<std::string> files;
    } cases[] = {
        {"inline picture at its size",
         "{\\rtf1 a" + Pict() + "b}",
         {"<img alt=\"\" src=\"Report_files/Img000001.png\" width=\"96\" height=\"48\">"},
         {"Report_files/Img000001.png"}},
        {"picture in a footnote",
         "{\\rtf1 a{\\super\\chftn{\\footnote\\pard {\\super\\chftn} n" + Pict() + "}} b}",
         {"src=\"Report_files/Img000001.png\""},
         {"Report_files/Img000001.png"}},
        {"floating picture",
         "{\\rtf1 " + FloatingPict() + "text}",
         {"src=\"Report_files/Img000001.png\" style=\"float:left;margin:0 "},
         {"Report_files/Img000001.png"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        auto doc = Load(c.rtf);
        // Page is used instead of Html because the picture files are part of what is checked.
        const std::string html = Page(*doc);
        for (const std::string &fragment : c.present)
            EXPECT_NE(html.find(fragment), std::string::npos) << fragment << "\n" << html;
        for (const std::string &file : c.files)
            EXPECT_TRUE(fs::exists(folder_ / file)) << file;
        EXPECT_EQ(CheckHtmlStructure(html), "");
    }
}

TEST_F(HtmlWriterTest, EqualSymbolCharactersShareOnePicture)
{
    auto doc = Load("{\\rtf1{\\fonttbl{\\f0 Arial;}{\\f1\\fcharset2 Symbol;}}\\f0 x {\\f1 aa} y}");
    const std::string html = Page(*doc);
    // The two equal characters give two img elements; the search stops before the rest of the file
    // name, which is not fixed here.
    EXPECT_EQ(Count(html, "<img alt=\"\" src=\"Report_files/symbol"), 2u) << html;
    int pictures = 0;
    // Counts the files whose name starts with "symbol"; the comparison adds one or zero. One file
    // for two elements shows that the picture is shared.
    for (const auto &entry : fs::directory_iterator(folder_ / "Report_files"))
        pictures += entry.path().filename().string().rfind("symbol", 0) == 0;
    EXPECT_EQ(pictures, 1);
}

} // namespace

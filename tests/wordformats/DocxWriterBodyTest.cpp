// The DOCX writer's styles, numbering and body: style ids, lists, runs, fields, notes,
// sections, headers and footers, tables and drawings, as the parts hold them.
#include "DocxWriterTestSupport.h"

#include "document/shapes/TShape.h"
#include "foundation/pictures/TPNGImage.h"
#include "tests/support/HexText.h"

namespace {

using DocxWriterBodyTest = DocxWriteTest;

// Turns short RTF texts and fixture files into documents, saves them as DOCX and searches the XML
// of the saved parts. Rtf or Fixture gives the document and Save a map from part name to content;
// Document, Body and Element narrow that to the piece under test. Tables of Expectation rows go
// through Check, each row with a document of its own, while Pict, Sp and Shape build the RTF for
// pictures and floating shapes. The matches are literal, so they also fix attribute order and
// which elements stand side by side.
std::string Document(const DocxParts &parts)
{
    return parts.at("word/document.xml");
}

std::string Body(const DocxParts &parts)
{
    return Element(Document(parts), "w:body");
}

// The goal sizes are in twips: the default 1440 by 720 is 1 by 0.5 inch, the same 2:1 shape as the
// 4 by 2 pixel bitmap.
std::string Pict(int32_t width = 1440, int32_t height = 720)
{
    // Static, so the PNG is encoded once and every later call reuses its hex digits.
    static const std::string hex =
        HexText(TPNGImage(TBitmap(4, 2, TPixelFormat::Bits24)).SaveToBytes());
    // The space before the hex data ends the \pichgoal number; without it the first digits of the
    // picture would be read as part of the height.
    return "{\\pict\\pngblip\\picwgoal" + std::to_string(width) + "\\pichgoal" +
           std::to_string(height) + " " + hex + "}";
}

// The value may itself be a group: Shape passes a whole \pict as the value of pib.
std::string Sp(const std::string &name, const std::string &value)
{
    return "{\\sp{\\sn " + name + "}{\\sv " + value + "}}";
}

// The words follow the digits of \shpbottom720 directly, so they must start with a backslash or be
// empty. The frame is 1440 by 720 twips, the default size of Pict.
std::string Shape(const std::string &words, const std::string &props)
{
    return "{\\shp{\\*\\shpinst\\shpleft0\\shptop0\\shpright1440\\shpbottom720" + words +
           Sp("shapeType", "75") + props + Sp("pib", Pict()) + "}}";
}

struct Expectation
{
    const char *name;
    std::string rtf;
    std::string part;
    std::vector<std::string> present;
    // Defaulted, so that a row with nothing to forbid can leave it out.
    std::vector<std::string> absent = {};
};

// ASSERT_TRUE needs a function returning void and leaves just this function, so a missing part
// fails its row before at() can throw, and the caller goes on with the next row.
void Check(DocxWriterBodyTest &test, const Expectation &c, const DocxParts &parts)
{
    ASSERT_TRUE(parts.count(c.part)) << c.part;
    const std::string &xml = parts.at(c.part);
    for (const std::string &text : c.present)
        EXPECT_NE(xml.find(text), std::string::npos) << text << "\n" << xml;
    for (const std::string &text : c.absent)
        EXPECT_EQ(xml.find(text), std::string::npos) << text;
    (void)test;
}

// The text's font and size are the style's, so runs carry only what differs.
const std::string kHead = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Liberation Serif;}}";
// The space at the end closes \fs20, so text starting with a digit would not join the number. The
// outer group is still open here and in kHead; each case adds the final brace.
const std::string kStyled = kHead + "{\\stylesheet{\\f0\\fs20 Normal;}}\\fs20 ";

// An id keeps the letters and digits of the name, so "Heading 1" and "Heading-1" both reduce to
// Heading1; the later one keeps it and the earlier gets a made id. Child repeats the bold of
// Parent and writes no w:rPr, while Plain Child turns it off and must write w:val="0".
TEST_F(DocxWriterBodyTest, StylesGetIdsAndWriteOnlyWhatTheyChange)
{
    // Two styles here need a made id, the clashing Heading 1 and style 3, whose name has no usable
    // character; hence both Style0 and Style1 are expected.
    const std::string sheet =
        "{\\stylesheet{\\s0 Normal;}{\\s1 Heading 1;}{\\s2 Heading-1;}{\\s3 \\u1234?\\u1235?;}"
        "{\\s4\\b Parent;}{\\s5\\b\\sbasedon4 Child;}{\\s6\\b0\\sbasedon4 Plain Child;}}";
    const Expectation cases[] = {
        {"a clash gives the earlier style a made id",
         kHead + sheet + "\\s1 a\\par}",
         "word/styles.xml",
         {"w:styleId=\"Heading1\"><w:name w:val=\"Heading-1\"/>", "w:styleId=\"Style"}},
        {"no letters or digits",
         kHead + sheet + "a\\par}",
         "word/styles.xml",
         {"w:styleId=\"Style0\"", "w:styleId=\"Style1\""}},
        {"a repeated toggle is pruned",
         kHead + sheet + "a\\par}",
         "word/styles.xml",
         {"w:styleId=\"Child\"><w:name w:val=\"Child\"/><w:basedOn w:val=\"Parent\"/></w:style>",
          "<w:basedOn w:val=\"Parent\"/><w:rPr><w:b w:val=\"0\"/></w:rPr>"}},
        {"style 0 is the default",
         kHead + sheet + "a\\par}",
         "word/styles.xml",
         {"<w:style w:type=\"paragraph\" w:default=\"1\" w:styleId=\"Normal\">"}},
        {"a paragraph in style 0 names none",
         kHead + sheet + "a\\par}",
         "word/document.xml",
         {"<w:t>a</w:t>"},
         {"w:pStyle"}},
    };
    for (const Expectation &c : cases) {
        // Check reports from the same few lines for every row, so the trace is what tells which
        // row failed.
        SCOPED_TRACE(c.name);
        auto doc = Rtf(c.rtf);
        // The map from Save is a temporary that lives until Check returns, which is long enough
        // for the references Check takes into it.
        Check(*this, c, Save(*doc));
    }
}

// The numbers of \ls become the numbering ids, and the numberings are written in descending order:
// 2 stands before 1, both among the w:abstractNum and among the w:num elements.
TEST_F(DocxWriterBodyTest, ListsBecomeNumberingsLastFirst)
{
    const std::string lists =
        "{\\*\\listtable{\\list\\listsimple{\\listlevel\\levelnfc0\\levelstartat1"
        "{\\leveltext\\'02\\'01.;}{\\levelnumbers\\'01;}}\\listid7}"
        "{\\list\\listsimple{\\listlevel\\levelnfc24\\levelstartat3{\\leveltext\\'01\\u8226?;}"
        "{\\levelnumbers;}}\\listid8}}{\\*\\listoverridetable"
        "{\\listoverride\\listid7\\listoverridecount0\\ls1}"
        "{\\listoverride\\listid8\\listoverridecount0\\ls2}}";
    auto doc = Rtf(kHead + lists + "\\pard\\ls1 One\\par\\pard\\ls2 Two\\par}");
    const DocxParts parts = Save(*doc);
    const std::string &numbering = parts.at("word/numbering.xml");
    // npos is the largest value, so this also fails when numbering 2 is missing altogether.
    EXPECT_LT(numbering.find("w:abstractNumId=\"2\""), numbering.find("w:abstractNumId=\"1\""));
    EXPECT_LT(numbering.find("<w:num w:numId=\"2\">"), numbering.find("<w:num w:numId=\"1\">"));
    const std::string first = Element(numbering, "w:abstractNum", "w:abstractNumId=\"1\"");
    EXPECT_NE(first.find("<w:numFmt w:val=\"decimal\"/>"), std::string::npos) << first;
    // The placeholder byte in \leveltext counts levels from 0 and w:lvlText counts from 1, so \'01
    // becomes %2. The leading \'02 is the length of the text and is not written.
    EXPECT_NE(first.find("<w:lvlText w:val=\"%2.\"/>"), std::string::npos) << first;
    const std::string second = Element(numbering, "w:abstractNum", "w:abstractNumId=\"2\"");
    EXPECT_NE(second.find("<w:start w:val=\"3\"/>"), std::string::npos) << second;
    // The second list has \levelnfc24, for which no w:numFmt is expected, whereas \levelnfc0 gives
    // decimal above.
    EXPECT_EQ(second.find("w:numFmt"), std::string::npos) << second;
    EXPECT_NE(Document(parts).find("<w:numId w:val=\"2\"/></w:numPr>"), std::string::npos);
}

// Expected strings that span several elements show that nothing stands between them: the special
// characters all share one run, and the field's begin, instruction and separator share another,
// with the result and the end mark in runs of their own.
TEST_F(DocxWriterBodyTest, TextBecomesRunsFieldsAndMarks)
{
    // RTF writes UTF-16 units as signed 16-bit numbers: -10179 is D83D and -8704 is DE00, a pair
    // that joins to U+1F600, in UTF-8 F0 9F 98 80. Unit 11 is a control character XML forbids and
    // -10240 is D800, a surrogate without its partner; neither may reach the part. The literals
    // are split after \xA0 and \x80 because a following d or b would be taken as another hex
    // digit.
    const Expectation cases[] = {
        {"runs for a, bold b, c",
         kStyled + "a{\\b b}c\\par}",
         "word/document.xml",
         {"<w:r><w:t>a</w:t></w:r><w:r><w:rPr><w:b/></w:rPr><w:t>b</w:t></w:r><w:r><w:t>c</w:t>"
          "</w:r>"},
         {"<w:r/>", "<w:r><w:rPr><w:b/></w:rPr></w:r>"}},
        {"a PAGE field",
         kStyled + "{\\field{\\*\\fldinst PAGE}{\\fldrslt 7}}\\par}",
         "word/document.xml",
         {"<w:r><w:fldChar w:fldCharType=\"begin\"/><w:instrText xml:space=\"preserve\"> PAGE "
          "</w:instrText><w:fldChar w:fldCharType=\"separate\"/></w:r><w:r><w:t>7</w:t></w:r>"
          "<w:r><w:fldChar w:fldCharType=\"end\"/></w:r>"}},
        {"a bookmark",
         kStyled + "{\\*\\bkmkstart here}x{\\*\\bkmkend here}\\par}",
         "word/document.xml",
         {"w:name=\"here\"/><w:r><w:t>x</w:t></w:r><w:bookmarkEnd w:id="}},
        {"special characters",
         kStyled + "a\\tab b\\line c\\~d\\_e\\-f\\page\\par}",
         "word/document.xml",
         {"<w:t>a</w:t><w:tab/><w:t>b</w:t><w:br w:type=\"textWrapping\"/><w:t>c\xC2\xA0"
          "d</w:t>"
          "<w:noBreakHyphen/><w:t>e</w:t><w:softHyphen/><w:t>f</w:t><w:br w:type=\"page\"/>"}},
        {"characters XML forbids and beyond the BMP",
         kStyled + "a\\u-10179?\\u-8704?b\\u11?c\\u-10240?d\\par}",
         "word/document.xml",
         {"<w:t>a\xF0\x9F\x98\x80"
          "b"},
         {"\x0B", "\xED\xA0\x80"}},
    };
    for (const Expectation &c : cases) {
        SCOPED_TRACE(c.name);
        auto doc = Rtf(c.rtf);
        Check(*this, c, Save(*doc));
    }
}

// Ids 0 and 1 belong to the separator and the continuation separator, so the first real note gets
// 2. Footnotes and endnotes count separately, which is why both parts hold an id 2.
TEST_F(DocxWriterBodyTest, NotesGoToTheirPartsFromId2)
{
    auto doc = Fixture("sections-headers-notes.rtf");
    const DocxParts parts = Save(*doc);
    const std::string &footnotes = parts.at("word/footnotes.xml");
    EXPECT_NE(footnotes.find("w:type=\"separator\" w:id=\"0\""), std::string::npos);
    EXPECT_NE(footnotes.find("w:type=\"continuationSeparator\" w:id=\"1\""), std::string::npos);
    EXPECT_NE(footnotes.find("<w:footnote w:id=\"2\">"), std::string::npos);
    EXPECT_NE(footnotes.find("<w:footnote w:id=\"3\">"), std::string::npos);
    EXPECT_NE(parts.at("word/endnotes.xml").find("<w:endnote w:id=\"2\">"), std::string::npos);
    // Document returns a copy; binding it to a const reference keeps that copy alive to the end of
    // the test.
    const std::string &document = Document(parts);
    EXPECT_NE(document.find("<w:footnoteReference w:id=\"2\"/>"), std::string::npos);
    // The second footnote has a mark of its own in the text, so its reference says that a custom
    // mark follows.
    EXPECT_NE(document.find("<w:footnoteReference w:customMarkFollows=\"1\" w:id=\"3\"/>"),
              std::string::npos);
    EXPECT_NE(document.find("<w:rStyle w:val=\"FootnoteReference\"/>"), std::string::npos);
    // The runs above name this character style, so the styles part has to define it.
    EXPECT_NE(parts.at("word/styles.xml")
                  .find("w:styleId=\"FootnoteReference\"><w:name "
                        "w:val=\"footnote reference\"/>"),
              std::string::npos);
    EXPECT_NE(parts.at("word/settings.xml").find("<w:footnotePr><w:footnote w:id=\"0\"/>"),
              std::string::npos);
}

// A section's break type is written in the properties of the section it starts: \sbkodd in the
// second section gives oddPage there. \linestarts1 becomes w:start="0", one less than the RTF
// number.
TEST_F(DocxWriterBodyTest, SectionsCarryTheirPropertiesAndHeaders)
{
    const std::string twoSections = kHead + "\\linemod1\\linestarts1 {\\header a\\par}one\\sect"
                                            "\\sectd\\sbkodd{\\header b\\par}two\\par}";
    const Expectation cases[] = {
        {"the last section closes the body",
         twoSections,
         "word/document.xml",
         {"</w:sectPr></w:body>", "<w:type w:val=\"oddPage\"/>",
          "<w:lnNumType w:countBy=\"1\" w:start=\"0\"/>"}},
        {"a header part per section",
         twoSections,
         "word/_rels/document.xml.rels",
         {"Target=\"header1.xml\"", "Target=\"header2.xml\""}},
        {"the break before a section without headers",
         kHead + "one\\sect\\sectd\\sbknone two\\sect\\sectd three\\par}",
         "word/document.xml",
         {"<w:type w:val=\"continuous\"/>"}},
    };
    for (const Expectation &c : cases) {
        SCOPED_TRACE(c.name);
        auto doc = Rtf(c.rtf);
        const DocxParts parts = Save(*doc);
        Check(*this, c, parts);
        // Element gives the first w:sectPr, that of the first section. None of these texts sets a
        // break type for that section, so it must carry none even when a later section does.
        const std::string first = Element(Document(parts), "w:sectPr");
        EXPECT_EQ(first.find("<w:type"), std::string::npos) << first;
    }
    auto doc = Rtf(twoSections);
    TTextRange inside;
    // A saved range that ends inside the first section takes no section properties along, unlike
    // the whole document above.
    MakeRange(0, 0, 0, 2, inside);
    EXPECT_EQ(Body(Save(*doc, &inside)).find("w:sectPr"), std::string::npos);
}

// The grid is the union of the cell edges of all rows. With \trleft500 the edges are 0, 500, 2000
// and 4000, so the indented row skips one column 500 wide. In the last case the cell from 2000 to
// 6000 covers the columns ending at 4000 and 6000, hence a span of 2.
TEST_F(DocxWriterBodyTest, TablesGetOneGridFromAllTheirRows)
{
    // Edges are absolute positions in twips, not widths. Each edge gets one cell with text, so the
    // cell count matches the row's definition.
    const auto row = [](const std::string &words, std::vector<int> edges) {
        std::string text = "\\trowd" + words;
        for (int edge : edges)
            text += "\\cellx" + std::to_string(edge);
        for (size_t i = 0; i < edges.size(); ++i)
            text += "\\intbl x\\cell";
        return text + "\\row";
    };
    // A row without \trrh has height 0 and rule auto; a negative \trrh means an exact height, so
    // -400 becomes 400 with rule exact. The closing \pard\par ends the table with a paragraph
    // outside it.
    const Expectation cases[] = {
        {"equal edges",
         kHead + row("", {2000, 4000}) + row("", {2000, 4000}) + "\\pard\\par}",
         "word/document.xml",
         {"<w:tblGrid><w:gridCol w:w=\"2000\"/><w:gridCol w:w=\"2000\"/></w:tblGrid>",
          "<w:trHeight w:val=\"0\" w:hRule=\"auto\"/>"},
         {"w:gridBefore", "w:gridAfter", "w:gridSpan"}},
        {"an indented row",
         kHead + row("", {2000, 4000}) + row("\\trleft500", {2000, 4000}) + "\\pard\\par}",
         "word/document.xml",
         {"<w:gridBefore w:val=\"1\"/>", "<w:wBefore w:type=\"dxa\" w:w=\"500\"/>"}},
        {"a short row",
         kHead + row("", {2000, 4000}) + row("", {2000}) + "\\pard\\par}",
         "word/document.xml",
         {"<w:gridAfter w:val=\"1\"/>"}},
        {"a spanning cell",
         kHead + row("", {2000, 4000, 6000}) + row("\\trrh-400", {2000, 6000}) + "\\pard\\par}",
         "word/document.xml",
         {"<w:gridSpan w:val=\"2\"/>", "<w:trHeight w:val=\"400\" w:hRule=\"exact\"/>",
          "<w:tblLayout w:type=\"fixed\"/>"}},
    };
    for (const Expectation &c : cases) {
        SCOPED_TRACE(c.name);
        auto doc = Rtf(c.rtf);
        Check(*this, c, Save(*doc));
    }
}

// The range takes two of the three cells. The output has two w:tc elements, but the grid keeps the
// column of the cell left out.
TEST_F(DocxWriterBodyTest, TwoCopiedCellsKeepTheGridOfTheirRow)
{
    auto doc = Rtf(kHead + "\\trowd\\cellx2000\\cellx4000\\cellx6000\\intbl a\\cell\\intbl b\\cell"
                           "\\intbl c\\cell\\row\\pard\\par}");
    TTextRange cells;
    MakeRange(0, 0, 1, 2, cells);
    const std::string body = Body(Save(*doc, &cells));
    // The closing bracket keeps w:tcPr and other longer names out of the count.
    EXPECT_EQ(CountOf(body, "<w:tc>"), 2u) << body;
    EXPECT_EQ(CountOf(body, "<w:gridCol "), 3u) << body;
}

// DrawingML measures in EMU, 635 to the twip: 1440 gives 914400 and 720 gives 457200. The rule's
// height of 40 twips is 2 pt at 20 twips to the point.
TEST_F(DocxWriterBodyTest, PicturesBecomeDrawings)
{
    // A centred shape must use wp:align in place of an offset, so the offset form is forbidden
    // there. The default polygon is the full 21600 square, and its last point returns to the start
    // to close it.
    const Expectation cases[] = {
        {"inline extents",
         kHead + Pict() + "\\par}",
         "word/document.xml",
         {"<wp:extent cx=\"914400\" cy=\"457200\"/>", "<a:ext cx=\"914400\" cy=\"457200\"/>",
          "<wp:docPr id=\"1\" name=\"\"/>"}},
        {"anchored, centred on the page",
         kHead + Shape("\\shpwr3", Sp("posh", "2") + Sp("posrelh", "1")) + "a\\par}",
         "word/document.xml",
         {"<wp:positionH relativeFrom=\"page\"><wp:align>center</wp:align></wp:positionH>",
          "<wp:wrapNone/>"},
         {"<wp:positionH relativeFrom=\"page\"><wp:posOffset>"}},
        {"the default wrap polygon",
         kHead + Shape("\\shpwr4", "") + "a\\par}",
         "word/document.xml",
         {"<wp:wrapPolygon edited=\"0\"><wp:start x=\"0\" y=\"0\"/><wp:lineTo x=\"21600\" y=\"0\"/>"
          "<wp:lineTo x=\"21600\" y=\"21600\"/><wp:lineTo x=\"0\" y=\"21600\"/><wp:lineTo x=\"0\" "
          "y=\"0\"/></wp:wrapPolygon>"}},
        {"a 2 pt rule",
         kHead + "{\\pict{\\*\\picprop" + Sp("dxHeightHR", "40") + Sp("fHorizRule", "1") +
             "}}\\par}",
         "word/document.xml",
         {"<v:rect style=\"height:2pt\""}},
        {"two drawings, two ids",
         kHead + Pict() + Pict(720, 720) + "\\par}",
         "word/document.xml",
         {"<wp:docPr id=\"1\"", "<wp:docPr id=\"2\""}},
    };
    for (const Expectation &c : cases) {
        SCOPED_TRACE(c.name);
        auto doc = Rtf(c.rtf);
        Check(*this, c, Save(*doc));
    }
}

// The blip itself embeds a PNG, which readers without SVG support can show, and an extension
// inside it embeds the SVG.
TEST_F(DocxWriterBodyTest, AnSvgPictureIsStoredTwice)
{
    auto doc = Fixture("pictures.rtf");
    const DocxParts parts = Save(*doc);
    const std::string &document = Document(parts);
    // Group 1 is the relationship id of the PNG and group 2 that of the SVG. The braces of the uri
    // are escaped because a regular expression reads them as a repeat count.
    static const std::regex svg("<a:blip r:embed=\"(rId[0-9]+)\"><a:extLst><a:ext uri=\""
                                "\\{96DAC541-7B7A-43D3-8B79-37D633B846F1\\}\"><asvg:svgBlip "
                                "xmlns:asvg=\"[^\"]+\" r:embed=\"(rId[0-9]+)\"/>");
    // The match holds iterators into document, which therefore has to outlive it. The search is
    // asserted because the lines below use both groups.
    std::smatch match;
    ASSERT_TRUE(std::regex_search(document, match, svg)) << document;
    EXPECT_NE(match[1], match[2]);
    const std::string &rels = parts.at("word/_rels/document.xml.rels");
    // The quote after the extension ties it to the end of an attribute value.
    EXPECT_NE(Element(rels, "Relationship", "Id=\"" + match[2].str() + "\"").find(".svg\""),
              std::string::npos);
    EXPECT_NE(Element(rels, "Relationship", "Id=\"" + match[1].str() + "\"").find(".png\""),
              std::string::npos);
}

} // namespace

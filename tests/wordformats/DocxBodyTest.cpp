// The DOCX body read through the loading driver: text, fields, bookmarks, notes, headers
// and footers, text boxes, sections and drop caps.
#include "DocxBodyTestSupport.h"

#include "document/TSection.h"
#include "foundation/fonts/TFontManager.h"
#include "tests/editing/MeasuringFonts.h"

namespace {

// Adds nothing to its base class and only gives these tests a suite name of their own.
class DocxBodyTest : public DocxLoadTest
{
};

// Each field mark gets a run to itself, so a complex field is put together by joining begin,
// instruction, separate, result and end.
std::string FieldChar(const std::string &type)
{
    return WRun("<w:fldChar w:fldCharType=\"" + type + "\"/>");
}

// The text goes into the XML as it is, so it must not hold characters that need escaping.
std::string Instruction(const std::string &text)
{
    return WRun("<w:instrText>" + text + "</w:instrText>");
}

// A check-box form field with the check box's settings and no result, as files hold it.
std::string CheckBoxField(const std::string &box)
{
    // There is no separate mark and no result, so the state of the box can only come from the
    // settings passed in.
    return WRun("<w:fldChar w:fldCharType=\"begin\"><w:ffData><w:name w:val=\"Check1\"/>"
                "<w:checkBox><w:sizeAuto/>" +
                box + "</w:checkBox></w:ffData></w:fldChar>") +
           Instruction(" FORMCHECKBOX ") + FieldChar("end");
}

// Each further field begins after the separate mark of the one before, so it lies in that field's
// result. A depth of 2 gives begin, PAGE, separate, begin, PAGE, separate, x, end, end.
std::string Nested(int depth)
{
    std::string runs;
    for (int i = 0; i < depth; ++i)
        runs += FieldChar("begin") + Instruction("PAGE") + FieldChar("separate");
    runs += WText("x");
    for (int i = 0; i < depth; ++i)
        runs += FieldChar("end");
    return runs;
}

// Gives an empty string if n is 0 or less.
std::string Repeat(const std::string &text, int n)
{
    std::string out;
    for (int i = 0; i < n; ++i)
        out += text;
    return out;
}

// The expected strings show structure as text. Braces enclose a range, with its kind as the first
// letter: f for a field, b for a bookmark, d for a drop cap. A field's type number comes next and
// then its result, so {f337} is type 33 with the result 7. A paragraph mark is ¶, and names or
// numbers in angle brackets stand for special characters.
TEST_F(DocxBodyTest, TextAndFieldsOfTheMainText)
{
    // Unknown or stray field parts lose their marks but keep their text: the NOSUCH field leaves
    // 7. A field begun inside another's instruction has its result put before the outer field,
    // hence 9{f335}. Of 18 nested fields one loses its marks, yet the x inside survives. A check
    // box uses its checked setting first, then its default, where an element without a value means
    // on, and is otherwise unchecked.
    const struct
    {
        const char *name;
        // Paragraphs of a text box are read into the main text where the box stands, so a box with
        // b and c between a and d gives ab¶c¶d¶. A paragraph placed directly inside another one is
        // dropped, and so are deleted text and a symbol that names no font.
        std::string body;
        // A bookmark that ends at the start of the next paragraph is expected to close before the
        // mark of the previous one. Names differing only in case count as the same bookmark, so
        // the second is ignored, as is an end whose id was never started.
        std::string expected;
    } cases[] = {
        {"simple field without result", WPar("<w:fldSimple w:instr=\" PAGE \"/>"), "{f33 }¶"},
        {"simple field with result",
         WPar("<w:fldSimple w:instr=\"PAGE\">" + WText("7") + "</w:fldSimple>"), "{f337}¶"},
        {"unknown simple field",
         WPar("<w:fldSimple w:instr=\"NOSUCH\">" + WText("7") + "</w:fldSimple>"), "7¶"},
        {"complex field",
         WPar(FieldChar("begin") + Instruction(" PAGE ") + FieldChar("separate") + WText("3") +
              FieldChar("end")),
         "{f333}¶"},
        {"complex field without separate",
         WPar(FieldChar("begin") + Instruction("PAGE") + FieldChar("end")), "{f33}¶"},
        {"field begun inside an instruction",
         WPar(FieldChar("begin") + Instruction("PAGE ") + FieldChar("begin") +
              Instruction("NUMPAGES") + FieldChar("separate") + WText("9") + FieldChar("end") +
              FieldChar("separate") + WText("5") + FieldChar("end")),
         "9{f335}¶"},
        {"check box checked by default", WPar(CheckBoxField("<w:default/>")), "{f71\u2612}¶"},
        {"check box whose state overrides its default",
         WPar(CheckBoxField("<w:default w:val=\"1\"/><w:checked w:val=\"0\"/>")), "{f71\u2610}¶"},
        {"check box without default", WPar(CheckBoxField("")), "{f71\u2610}¶"},
        {"18 nested fields keep 17", WPar(Nested(18)),
         Repeat("{f33", 17) + "x" + Repeat("}", 17) + "¶"},
        {"end and separate without begin",
         WPar(FieldChar("separate") + WText("a") + FieldChar("end")), "a¶"},
        {"page number", WPar(WRun("<w:pgNum/>")), "{f331}¶"},
        {"breaks, tab and hyphens",
         WPar(WRun("<w:t>a</w:t><w:br/><w:br w:type=\"page\"/><w:br w:type=\"column\"/><w:tab/>"
                   "<w:noBreakHyphen/><w:softHyphen/>")),
         "a<line><page><column><tab><12><15>¶"},
        {"deleted and inserted text",
         WPar("<w:del>" + WRun("<w:delText>gone</w:delText>") + "</w:del><w:ins>" + WText("new") +
              "</w:ins>"),
         "new¶"},
        {"bookmark",
         WPar("<w:bookmarkStart w:id=\"1\" w:name=\"m\"/>" + WText("b") +
              "<w:bookmarkEnd w:id=\"1\"/>"),
         "{bb}¶"},
        {"bookmark ending at the next paragraph's start",
         WPar("<w:bookmarkStart w:id=\"2\" w:name=\"m\"/>" + WText("b")) +
             WPar("<w:bookmarkEnd w:id=\"2\"/>" + WText("c")),
         "{bb}¶c¶"},
        {"second bookmark of a name and an end without start",
         WPar("<w:bookmarkStart w:id=\"1\" w:name=\"m\"/><w:bookmarkStart w:id=\"2\" "
              "w:name=\"M\"/>" +
              WText("b") + "<w:bookmarkEnd w:id=\"7\"/><w:bookmarkEnd w:id=\"1\"/>"),
         "{bb}¶"},
        {"hyperlink without result", WPar("<w:hyperlink w:anchor=\"m\"/>"), "{f88 }¶"},
        {"symbol", WPar(WRun("<w:sym w:font=\"Symbol\" w:char=\"F0B7\"/>")), "\uF0B7¶"},
        {"symbol without font", WPar(WRun("<w:sym w:char=\"F0B7\"/>")), "¶"},
        {"drop cap continued by the next paragraph",
         WPar(WText("O"), "<w:framePr w:dropCap=\"drop\" w:lines=\"3\"/>") + WPar(WText("nce")),
         "{dO}nce¶"},
        {"text box in a run",
         WPar(WText("a") +
              WRun("<mc:AlternateContent><mc:Choice/><mc:Fallback><w:pict><v:shape><v:textbox>"
                   "<w:txbxContent>" +
                   WPar(WText("b")) + WPar(WText("c")) +
                   "</w:txbxContent></v:textbox></v:shape></w:pict></mc:Fallback>"
                   "</mc:AlternateContent>") +
              WText("d")),
         "ab¶c¶d¶"},
        {"VML text box outside alternate content",
         WPar(WText("a") +
              WRun("<w:pict><v:shape><v:textbox><w:txbxContent>" + WPar(WText("b")) +
                   WPar(WText("c")) + "</w:txbxContent></v:textbox></v:shape></w:pict>") +
              WText("d")),
         "ab¶c¶d¶"},
        {"VML rectangle with a text box",
         WPar(WRun("<w:pict><v:rect><v:textbox><w:txbxContent>" + WPar(WText("b")) +
                   "</w:txbxContent></v:textbox></v:rect></w:pict>")),
         "b¶¶"},
        {"drawing given only as alternate content",
         WPar(WText("a") + WRun("<mc:AlternateContent><mc:Choice><w:drawing/></mc:Choice>"
                                "</mc:AlternateContent>")),
         "a¶"},
        {"paragraph inside a paragraph", WPar(WText("a") + WPar(WText("b"))), "a¶"},
        {"ruby keeps its base text without the annotation above it",
         WPar(WText("か") +
              WRun("<w:ruby><w:rubyPr><w:rubyAlign w:val=\"distributeSpace\"/><w:hps "
                   "w:val=\"10\"/><w:lid w:val=\"ja-JP\"/></w:rubyPr><w:rt>" +
                   WText("かん") + "</w:rt><w:rubyBase>" + WText("漢") + "</w:rubyBase></w:ruby>") +
              WText("字")),
         "か漢字¶"},
    };
    // The trace puts the case name into any failure message. A wrong text lets the remaining cases
    // run, but a document that fails to load ends the whole test.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        bool ok = false;
        auto doc = OpenBody(c.body, &ok);
        ASSERT_TRUE(ok);
        EXPECT_EQ(MainText(*doc), c.expected);
    }
}

// One branch of alternate content is read, never two: a choice whose required prefixes
// all name namespaces the reader reads, else the fallback.
TEST_F(DocxBodyTest, AlternateContentTakesOneBranch)
{
    // Serves as the namespace the reader does not read; the cases below depend on that.
    const std::string shapes =
        "xmlns:wps=\"http://schemas.microsoft.com/office/word/2010/wordprocessingShape\"";
    // Serves as the namespace the reader does read, so a choice that requires only this one can be
    // taken.
    const std::string drawing =
        "xmlns:wp14=\"http://schemas.microsoft.com/office/word/2010/wordprocessingDrawing\"";
    // The letters a and z around the alternate content show that the text on both sides survives,
    // whichever branch is taken and even if none is.
    const auto alternate = [](const std::string &choices, const std::string &fallback) {
        return WPar(WText("a") + "<mc:AlternateContent>" + choices + fallback +
                    "</mc:AlternateContent>" + WText("z"));
    };
    // The attributes carry both the required prefixes and, where a case needs them, their
    // namespace declarations. Leaving out the declaration gives the undeclared prefix case.
    const auto choice = [](const std::string &attributes, const std::string &text) {
        return "<mc:Choice " + attributes + ">" + WText(text) + "</mc:Choice>";
    };
    const std::string fallback = "<mc:Fallback>" + WText("f") + "</mc:Fallback>";
    // The letter between a and z tells which branch was read: c or d for a choice, f for the
    // fallback, n for a nested choice. Choices are tried in order, and one unread prefix among
    // several rules a choice out. A fallback holding a VML text box is the exception: it wins even
    // over a choice that could be read, so that case expects t from the box and no c.
    const struct
    {
        const char *name;
        std::string body;
        std::string expected;
    } cases[] = {
        {"choice of a read namespace",
         alternate(choice("Requires=\"wp14\" " + drawing, "c"), fallback), "acz¶"},
        {"choice of an unread namespace",
         alternate(choice("Requires=\"wps\" " + shapes, "c"), fallback), "afz¶"},
        {"choice needing a read and an unread namespace",
         alternate(choice("Requires=\"wp14 wps\" " + drawing + " " + shapes, "c"), fallback),
         "afz¶"},
        {"undeclared prefix", alternate(choice("Requires=\"wp14\"", "c"), fallback), "afz¶"},
        {"read prefix declared on the alternate content",
         WPar("<mc:AlternateContent " + drawing + ">" + choice("Requires=\"wp14\"", "c") +
              fallback + "</mc:AlternateContent>"),
         "c¶"},
        {"second choice read",
         alternate(choice("Requires=\"wps\" " + shapes, "c") +
                       choice("Requires=\"wp14\" " + drawing, "d"),
                   fallback),
         "adz¶"},
        {"unread choice without fallback", alternate(choice("Requires=\"wps\" " + shapes, "c"), ""),
         "az¶"},
        {"fallback with a VML text box over a read choice",
         WPar(WText("a") +
              WRun("<mc:AlternateContent><mc:Choice Requires=\"wp14\" " + drawing +
                   "><w:t>c</w:t></mc:Choice><mc:Fallback><w:pict><v:shape><v:textbox>"
                   "<w:txbxContent>" +
                   WPar(WText("t")) +
                   "</w:txbxContent></v:textbox></v:shape></w:pict></mc:Fallback>"
                   "</mc:AlternateContent>") +
              WText("z")),
         "at¶z¶"},
        {"nested alternate content",
         alternate("<mc:Choice Requires=\"wps\" " + shapes + ">" + WText("c") +
                       "</mc:Choice><mc:Fallback><mc:AlternateContent>" +
                       choice("Requires=\"wp14\" " + drawing, "n") + fallback +
                       "</mc:AlternateContent></mc:Fallback>",
                   ""),
         "anz¶"},
        {"whole paragraphs as alternate content in the body",
         "<mc:AlternateContent>" + choice("Requires=\"wps\" " + shapes, "c") + "<mc:Fallback>" +
             WPar(WText("f")) + WPar(WText("g")) + "</mc:Fallback></mc:AlternateContent>" +
             WPar(WText("z")),
         "f¶g¶z¶"},
        {"body alternate content reading a prefix the root declares",
         WPar(WText("a")) + "<mc:AlternateContent><mc:Choice Requires=\"wp\">" + WPar(WText("c")) +
             "</mc:Choice>" + fallback + "</mc:AlternateContent>" + WPar(WText("z")),
         "a¶c¶z¶"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        bool ok = false;
        // The last case declares no namespace itself and relies on the document root that OpenBody
        // puts around the body to declare the prefix wp.
        auto doc = OpenBody(c.body, &ok);
        ASSERT_TRUE(ok);
        EXPECT_EQ(MainText(*doc), c.expected);
    }
}

// The font of a symbol must hold for that one character only, so the text after it needs a second
// font code that leads away from Symbol.
TEST_F(DocxBodyTest, SymbolSwitchesToItsFontAndBack)
{
    EnsureMeasuringFonts();
    auto doc = OpenBody(
        WPar(WText("a") + WRun("<w:sym w:font=\"Symbol\" w:char=\"F0B7\"/>") + WText("b")));
    const TPar &par = *doc->ParagraphAt(0);
    std::vector<std::string> fonts;
    ParTextItem item;
    // NextTextItem moves pos forward itself, which is why the loop has no step of its own.
    for (int32_t pos = 0; NextTextItem(par.Text(), pos, item);)
        if (item.IsCode && item.Code == caFont) {
            // The value of a font code is a handle into the font manager. A handle without a font
            // is recorded as an empty name, so the order and number of the codes stay intact.
            const TRegFont *font = FontManager().Font(static_cast<ObjectHandle>(item.Value));
            fonts.push_back(font ? platform::WideToUtf8(font->name) : "");
        }
    // Other font codes may come before the symbol, so the checks count from the end. This one
    // stops the test before size() - 2 could wrap around.
    ASSERT_GE(fonts.size(), 2u);
    EXPECT_EQ(fonts[fonts.size() - 2], "Symbol");
    EXPECT_NE(fonts.back(), "Symbol");
    ReleaseMeasuringFonts();
}

TEST_F(DocxBodyTest, SectionsFromParagraphProperties)
{
    // The same section properties are used in a body paragraph and in a table cell, with values
    // that are easy to recognise in the result.
    const std::string sectPr =
        "<w:sectPr><w:pgSz w:w=\"15840\" w:h=\"12240\" w:orient=\"landscape\"/>"
        "<w:cols w:num=\"2\" w:space=\"300\"/></w:sectPr>";
    // A section cannot end inside a cell, so here the properties must not split the document; the
    // case expects c|# and a single section.
    const std::string cell = "<w:tc>" + WPar(WText("c"), sectPr) + "</w:tc>";
    const struct
    {
        const char *name;
        std::string body;
        std::string expected;
        size_t sections;
        // The break is looked up on the section before it. In the second case the continuous type
        // stands in the properties of the last section, yet the first section is expected to carry
        // the flag.
        uint8_t firstBreak;
    } cases[] = {
        {"section break", WPar(WText("a"), sectPr) + WPar(WText("b")), "a§b¶", 2, sbNewPage},
        {"continuous second section",
         WPar(WText("a"), sectPr) + WPar(WText("b")) +
             "<w:sectPr><w:type w:val=\"continuous\"/></w:sectPr>",
         "a§b¶", 2, sbContinuous},
        {"inside a table a paragraph mark",
         "<w:tbl><w:tblGrid><w:gridCol w:w=\"2000\"/></w:tblGrid><w:tr>" + cell + "</w:tr></w:tbl>",
         "c|#", 1, sbNewPage},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        auto doc = OpenBody(c.body);
        EXPECT_EQ(MainText(*doc), c.expected);
        ASSERT_EQ(doc->Sections().size(), c.sections);
        const TSection &first = *doc->Sections().front();
        EXPECT_EQ(first.Format.BreakFlag, c.firstBreak);
        // With one section, the properties from the cell have been ignored, so there are no page
        // or column values to compare.
        if (c.sections > 1) {
            // Sizes and gaps are expected in the units of the file, without conversion.
            EXPECT_EQ(first.PageSetup.PageWidth, 15840);
            EXPECT_EQ(first.PageSetup.Orientation, poLandscape);
            EXPECT_EQ(first.Format.ColumnCount, 2);
            EXPECT_EQ(first.Format.ColumnGap, 300);
        }
    }
}

// With unequal widths the number of columns comes from the usable entries and not from the num
// attribute. Here num says 5 and three entries are given, but the one of width 0 is skipped, which
// leaves 2.
TEST_F(DocxBodyTest, UnequalColumnsCountTheEntriesOfAWidth)
{
    auto doc =
        OpenBody(WPar(WText("a")) +
                 "<w:sectPr><w:cols w:equalWidth=\"0\" w:num=\"5\"><w:col w:w=\"2000\" "
                 "w:space=\"100\"/><w:col w:w=\"0\"/><w:col w:w=\"3000\"/></w:cols></w:sectPr>");
    // Section properties at the end of the body describe the last section.
    const TSectionFormat &format = doc->Sections().back()->Format;
    EXPECT_EQ(format.EqualWidths, 0);
    EXPECT_EQ(format.ColumnCount, 2);
    EXPECT_EQ(format.Columns[0].Width, 2000);
    EXPECT_EQ(format.Columns[0].Gap, 100);
    // The third entry moves up to index 1, because the skipped one leaves no gap in the array.
    EXPECT_EQ(format.Columns[1].Width, 3000);
}

// Only limits are checked, not exact results: a column count of two billion has to come out no
// higher than kMaxColumns, and a width of -5 has to become positive.
TEST_F(DocxBodyTest, HostileSectionValuesStayInTheirRecords)
{
    auto doc = OpenBody(WPar(WText("a")) + "<w:sectPr><w:cols w:num=\"2000000000\"/>"
                                           "<w:pgSz w:w=\"-5\" w:h=\"99999999\"/></w:sectPr>");
    const TSection &section = *doc->Sections().back();
    EXPECT_LE(section.Format.ColumnCount, kMaxColumns);
    EXPECT_GT(section.PageSetup.PageWidth, 0);
}

// Note 1 holds n, a page break and o, and note 2 exists but is empty. No other ids are defined, so
// a body that refers to id 9 tests a missing note.
DocxTestPackage NotesPackage(const std::string &body)
{
    DocxTestPackage package;
    package.Body = body;
    package.Footnotes = "<w:footnote w:id=\"1\">" +
                        WPar(WText("n") + WRun("<w:br w:type=\"page\"/>") + WText("o")) +
                        "</w:footnote><w:footnote w:id=\"2\"/>";
    return package;
}

// In the main text {r...} encloses a reference, and <note#> is its automatic number. In the notes
// the first letter after the brace marks the note, so {nn<line>o¶} is a note with the text n, a
// line break and o. The page break has become a line break.
TEST_F(DocxBodyTest, FootnotesWithAutomaticAndCustomMarks)
{
    // A custom mark is the text after the reference: of the following * and b, only the * moves
    // into the braces. An attribute value of 0 means an automatic number. An empty note and a
    // missing one look alike, each a single paragraph with a space, so every reference still has
    // its note.
    const struct
    {
        const char *name;
        std::string body;
        std::string main;
        std::string notes;
    } cases[] = {
        {"automatic number",
         WPar(WText("a") + WRun("<w:footnoteReference w:id=\"1\"/>") + WText("b")), "a{r<note#>}b¶",
         "{nn<line>o¶}"},
        {"custom mark",
         WPar(WText("a") + WRun("<w:footnoteReference w:customMarkFollows=\"1\" w:id=\"1\"/>") +
              WText("*") + WText("b")),
         "a{r*}b¶", "{nn<line>o¶}"},
        {"custom mark off",
         WPar(WRun("<w:footnoteReference w:customMarkFollows=\"0\" w:id=\"1\"/>")), "{r<note#>}¶",
         "{nn<line>o¶}"},
        {"note without text and missing note",
         WPar(WRun("<w:footnoteReference w:id=\"2\"/><w:footnoteReference w:id=\"9\"/>")),
         "{r<note#>}{r<note#>}¶", "{n ¶}{n ¶}"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        auto doc = Open(NotesPackage(c.body));
        EXPECT_EQ(MainText(*doc), c.main);
        EXPECT_EQ(StoryText(*doc, spFootnotes), c.notes);
    }
}

// Two of the four references lead to a part and must fill their slots, while the other two must
// leave theirs empty without disturbing the rest.
TEST_F(DocxBodyTest, HeadersAndFootersGoToTheirSectionSlots)
{
    DocxTestPackage package;
    package.Body = WPar(WText("a")) +
                   "<w:sectPr><w:headerReference w:type=\"default\" r:id=\"h1\"/>"
                   "<w:footerReference w:type=\"first\" r:id=\"f1\"/>"
                   "<w:headerReference w:type=\"even\" r:id=\"missing\"/>"
                   "<w:headerReference w:type=\"first\" r:id=\"outside\"/></w:sectPr>";
    package.DocumentRels = {
        {"h1", "header1.xml"}, {"f1", "footer1.xml"}, {"outside", "../../x.xml"}};
    package.Parts = {
        {"word/header1.xml", DocxRoot("hdr", WPar(WText("h") + WRun("<w:br w:type=\"page\"/>") +
                                                  "<w:bookmarkStart w:id=\"1\" w:name=\"hb\"/>"))},
        {"word/footer1.xml", DocxRoot("ftr", WPar(WText("f")))},
    };
    auto doc = Open(package);
    // In each pair of braces the leading h marks the story and the rest is its text, so {hf¶} is
    // the footer with f. The header's page break becomes a line break, and its bookmark, which is
    // never ended, leaves no trace.
    EXPECT_EQ(StoryText(*doc, spHeadersFooters), "{hh<line>¶}{hf¶}");
    const TSection &section = *doc->Sections().back();
    // The default type goes to the odd slot.
    EXPECT_NE(section.HeaderFooter[hfOddHeader], kNoHandle);
    EXPECT_NE(section.HeaderFooter[hfFirstFooter], kNoHandle);
    // This reference uses an id that has no relationship.
    EXPECT_EQ(section.HeaderFooter[hfEvenHeader], kNoHandle);
    // The relationship exists, but its target climbs two levels from the word folder and so leaves
    // the package.
    EXPECT_EQ(section.HeaderFooter[hfFirstHeader], kNoHandle);
}

} // namespace

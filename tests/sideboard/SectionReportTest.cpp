// The section report as whole texts for documents of one and two sections loaded from
// small RTF texts: the groups of a single section, the continuous break's notes, the
// first section's missing headers with their Create links, and a collapsed group.
#include "sideboard/reveal/SectionReport.h"
#include "document/TSection.h"
#include "foundation/MeasureUnits.h"
#include "tests/files/FontRegistryEnvironment.h"
#include "tests/files/LoadTestSupport.h"
#include "tests/sideboard/ReadableMarkup.h"

namespace {

// Each test loads a small RTF body through Load, asks Report for one section and compares the
// marked-up text with a string put together from the helpers and constants below. Those pieces are
// cut where sections differ, so a changed wording in one of them moves several expectations at
// once. Load has to come before Report, which dereferences the document it leaves behind. Measures
// come out in inches because the fixture installs that unit for its whole lifetime.
class SectionReportTest : public LoadTest
{
protected:
    SectionReportTest() { FontRegistryEnvironment::Ensure(); }

    // The body goes inside an outer group that already holds the font table, so it must keep its
    // own braces balanced. The result lands in a member because gtest's fatal assertions need a
    // function returning void.
    void Load(const std::string &body)
    {
        bool ok = false;
        doc = LoadMemory(R"({\rtf1\ansi\deff0{\fonttbl{\f0 Times New Roman;}})" + body + "}", &ok);
        ASSERT_TRUE(ok);
        doc->UpdateSectionRanges();
    }
    // The section index counts from zero, so Report(1) is the text about "Section 2". Default
    // settings leave every group expanded. The expected raw strings hold a backslash and an r as
    // two characters, which is what the second argument spells.
    std::string Report(int32_t section, TSectionReportSettings settings = {})
    {
        return ReadableMarkup(BuildSectionReport(*doc, section, settings), "\\r");
    }

    // Declared before installedUnit, which is built from it and is destroyed first.
    FixedMeasureUnit inches{TMeasureUnit::Inch};
    ScopedService<MeasureUnitSource> installedUnit{MeasureUnitSourceSlot(), inches};
    std::unique_ptr<TDoc> doc;
};

// The group number appears twice, as in Heading(2, "Column Settings"):
// \r\r{17}\r{1}{2}2{3}{6}{1}{12}{5}{2}2{3}Column Settings:{12}{5}. The group that opens the report
// has nothing to be separated from, so it starts with a single \r. This is the expanded form only;
// a collapsed heading has {7} for {6} and no colon.
std::string Heading(int32_t group, const std::string &title, bool first = false)
{
    const std::string n = std::to_string(group);
    return std::string(first ? R"(\r)" : R"(\r\r{17}\r)") + "{1}{2}" + n + "{3}{6}{1}{12}{5}{2}" +
           n + "{3}" + title + ":{12}{5}";
}

std::string Change(int32_t link)
{
    return "{1}{2}" + std::to_string(link) + "{3}Change...{1}";
}

// Letter paper with the default margins; no columns, page numbers or line numbers.
const std::string kPageSettings =
    R"(\r\rPaper format: US Letter, 8 1/2 x 11 in, portrait orientation. )" + Change(10) +
    R"(\r\rMargins: left 1", top 1", right 1", bottom 1", header 0.5", footer 0.5". )" + Change(11);
// Kept apart from kPageSettings because the note about shared page settings goes between the two
// in a section that follows a continuous break.
const std::string kMirror = R"(\r\r{1}{2}12{3}{8}{1}Mirror margins in all the document sections)";
// Stops at the heading of group 5: what follows it depends on the headers the section has.
const std::string kMiddleGroups =
    Heading(2, "Column Settings") + R"(\r\r1 column. )" + Change(9) + Heading(3, "Page Numbering") +
    R"(\r\rDefault number format: 1, 2, 3, 4, 5, ...; numbering continues from previous section. )" +
    Change(16) + Heading(4, "Line Numbers") + R"(\r\rNo line numbers. )" + Change(17) +
    Heading(5, "Headers/Footers");
// Not part of kLastFourKinds, since a section after a continuous break shows this line without the
// list of kinds.
const std::string kOddEven =
    R"(\r\r{1}{2}43{3}{8}{1}Different headers/footers on odd and even pages in all the document sections)";
// The last group; its closing \r\r ends the whole report.
const std::string kNotes =
    Heading(6, "Footnotes/Endnotes") +
    R"(\r\rFootnote location: bottom of page; number format: 1, 2, 3, 4, 5, ...; footnote numbering starts at: 1; )"
    R"(numbering continues from previous section. )" +
    Change(44) +
    R"(\r\rEndnote location: end of document; number format: i, ii, iii, iv, v, ...; endnote numbering starts at: i; )"
    R"(numbering continues from previous section. )" +
    Change(45) + R"(\r\r{1}{2}13{3}{9}{1}Suppress endnotes)" +
    R"(\r\r{1}{2}14{3}{9}{1}Footnote separators in all the document sections)" +
    R"(\r\r{1}{2}15{3}{9}{1}Endnote separators in all the document sections\r\r)";

// Adds no line breaks of its own, so callers put \r\r in front.
std::string NoOwn(const std::string &kind, int32_t link)
{
    return "No own " + kind + ". {1}{2}" + std::to_string(link) + "{3}Create{1}";
}

// The two Odd Page kinds are left out because the tests vary them. Create links step by four from
// kind to kind: 18, 22, 26, 30, 34, 38. For the Odd Page header 22 is Create, 23 View / Edit, 24
// Create own and 25 Delete.
const std::string kLastFourKinds =
    R"(\r\r)" + NoOwn("Even Page header", 18) + R"(\r\r)" + NoOwn("Even Page footer", 26) +
    R"(\r\r)" + NoOwn("First Page header", 34) + R"(\r\r)" + NoOwn("First Page footer", 38) +
    R"(\r\r{1}{2}42{3}{8}{1}Different header and footer on the first page of Section 1)";

// One section: no Breaks group; the missing headers of the first section each offer
// Create, never the text about an earlier section's.
TEST_F(SectionReportTest, OneSectionHasNoBreaksGroup)
{
    Load(R"(\pard one\par)");
    EXPECT_EQ(Report(0), Heading(1, "Page Settings", true) + kPageSettings + kMirror +
                             kMiddleGroups + R"(\r\r)" + NoOwn("Odd Page header", 22) + R"(\r\r)" +
                             NoOwn("Odd Page footer", 30) + kLastFourKinds + kOddEven + kNotes);
}

// Two sections after a continuous break: the first names the break after it; the
// second the break before it, whose page settings its pages use, and that its headers
// are the first section's.
TEST_F(SectionReportTest, AContinuousBreakSharesPageSettingsAndHeaders)
{
    // \sbknone stands after \sect and so describes how the second section starts, yet both reports
    // name it: the first as the break after it (link 8), the second as the break before it (link
    // 7).
    Load(R"({\header\pard Head\par}\pard one\par\sect\sbknone\pard two\par)");
    // The plain \header counts as the Odd Page header, so only that kind changes from Create to
    // View / Edit and Delete.
    EXPECT_EQ(
        Report(0),
        Heading(0, "Breaks", true) + R"(\r{1}{2}8{3}continuous section break{1} after.)" +
            Heading(1, "Page Settings") + kPageSettings + kMirror + kMiddleGroups +
            R"(\r\rOdd Page header. {1}{2}23{3}View{nbsp}/{nbsp}Edit{1} or {1}{2}25{3}Delete{1})"
            R"(\r\r)" +
            NoOwn("Odd Page footer", 30) + kLastFourKinds + kOddEven + kNotes);
    // One sentence replaces the whole list of header kinds here, so neither NoOwn nor
    // kLastFourKinds appears.
    EXPECT_EQ(
        Report(1),
        Heading(0, "Breaks", true) + R"(\r{1}{2}7{3}continuous section break{1} before.)" +
            Heading(1, "Page Settings") + kPageSettings +
            R"(\r\rThe pages of Section 2 use the page settings of {1}{2}46{3}Section 1{1}, because )"
            R"({1}{2}46{3}Section 1{1} is followed by a continuous section break. )"
            R"({1}{2}7{3}Click here to change break type.{1})" +
            kMirror + kMiddleGroups +
            R"(\r\rThe document pages of Section 2 use headers and footers of previous section because )"
            R"(Section 2 is separated from previous section by a {12}Continuous{12} Section Break.)" +
            kOddEven + kNotes);
}

// A second section after a page break that has no own header uses the first's; a
// bottom-aligned footnotes note names the next section.
TEST_F(SectionReportTest, ALaterSectionUsesTheHeaderOfAnEarlierOne)
{
    Load(R"({\header\pard Head\par}\pard one\par\sect\sbkpage\pard two\par)");
    TSectionReportSettings settings;
    // One bit per group; a group whose bit is clear shrinks to its heading.
    settings.ExpandedGroups = (1 << sgBreaks) | (1 << sgHeadersFooters);
    // True for the first section only, yet the note is expected in the second section's report,
    // beside the break that follows those footnotes.
    settings.BottomAlignedFootnotes = [](const TSection &section) { return section.Index == 0; };
    // Saying no for every header brings out the "none of the document pages use this header" note
    // checked last.
    settings.PageUsesHeaderFooter = [](ObjectHandle) { return false; };
    const std::string report = Report(1, settings);
    // The break line and the note are searched as one string, so their order and spacing are
    // checked too.
    EXPECT_NE(
        report.find(
            R"(\r{1}{2}7{3}next page section break{1} before.\r\r{12}Note:{12} {1}{2}46{3}Section 1{1} )"
            R"(includes bottom-aligned footnotes on its last page.)"),
        std::string::npos)
        << report;
    EXPECT_NE(
        report.find(
            R"(\r\rSection 2 has no defined individual Odd Page header. The Odd pages of Section 2 are )"
            R"(currently using the Odd Page header of {1}{2}46{3}Section 1{1}. {1}{2}24{3}Create own )"
            R"(Odd Page header for Section 2{1}.)"),
        std::string::npos)
        << report;
    EXPECT_NE(
        Report(0, settings)
            .find(
                R"(\r{15}{12}Note:{12} currently, none of the document pages use this header.{15})"),
        std::string::npos)
        << "the first section's header that no page uses";
}

TEST_F(SectionReportTest, ACollapsedGroupKeepsOnlyItsHeading)
{
    Load(R"(\pard one\par)");
    TSectionReportSettings settings;
    // Only the columns group keeps its body; the separators between the collapsed headings stay as
    // they are.
    settings.ExpandedGroups = 1 << sgColumns;
    EXPECT_EQ(Report(0, settings),
              R"(\r{1}{2}1{3}{7}{1}{12}{5}{2}1{3}Page Settings{12}{5})" +
                  Heading(2, "Column Settings") + R"(\r\r1 column. )" + Change(9) +
                  R"(\r\r{17}\r{1}{2}3{3}{7}{1}{12}{5}{2}3{3}Page Numbering{12}{5})"
                  R"(\r\r{17}\r{1}{2}4{3}{7}{1}{12}{5}{2}4{3}Line Numbers{12}{5})"
                  R"(\r\r{17}\r{1}{2}5{3}{7}{1}{12}{5}{2}5{3}Headers/Footers{12}{5})"
                  R"(\r\r{17}\r{1}{2}6{3}{7}{1}{12}{5}{2}6{3}Footnotes/Endnotes{12}{5}\r\r)");
}

// A standard paper is named, turned with a landscape page; any other size is custom.
TEST_F(SectionReportTest, PaperIsNamedFromTheStandardSizes)
{
    struct Case
    {
        const char *page;
        const char *paper;
    };
    // RTF gives paper sizes in twips, 1440 to the inch: 11906 x 16838 is 210 x 297 mm, 15840 x
    // 12240 is 11 x 8.5 inches, and 12000 / 1440 = 8.33 with 15000 / 1440 = 10.42 matches no
    // standard paper.
    const Case cases[] = {
        {R"(\paperw11906\paperh16838)", "A4, 210 x 297 mm, portrait"},
        {R"(\paperw15840\paperh12240\landscape)", "US Letter, 11 x 8 1/2 in, landscape"},
        {R"(\paperw12000\paperh15000)", R"(custom, 8.33 x 10.42", portrait)"},
    };
    for (const Case &c : cases) {
        // Each pass replaces the fixture's document.
        Load(std::string(c.page) + R"(\pard one\par)");
        EXPECT_NE(Report(0).find(std::string("Paper format: ") + c.paper), std::string::npos)
            << c.page;
    }
}

} // namespace

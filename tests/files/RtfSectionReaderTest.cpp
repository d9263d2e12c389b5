// Sections, headers, footers, notes and document settings read from RTF.
#include "FontRegistryEnvironment.h"
#include "LoadTestSupport.h"

#include "document/TInlineCode.h"
#include "document/TPar.h"
#include "document/fields/TField.h"
#include "document/notes/NoteNumberText.h"
#include "foundation/text/LocalDateTime.h"

#include <cmath>
#include <functional>

namespace {

class RtfSectionReaderTest : public LoadTest
{
protected:
    RtfSectionReaderTest() { FontRegistryEnvironment::Ensure(); }

    // Wraps the body in an RTF header and its closing brace, so a case holds just the words it is
    // about. A failed load is reported with the body but does not stop the test.
    std::unique_ptr<TDoc> Read(const std::string &body)
    {
        bool ok = false;
        auto doc = LoadMemory("{\\rtf1\\ansi " + body + "}", &ok);
        EXPECT_TRUE(ok) << body;
        return doc;
    }
    // The reference points into the document, which must stay alive while it is used.
    static const TSection &SectionAt(const TDoc &doc, size_t i) { return *doc.Sections().at(i); }
    static bool Has(const TDoc &doc, const std::string &line)
    {
        return DumpDocumentModel(doc).find(line) != std::string::npos;
    }
};

TEST_F(RtfSectionReaderTest, SectionWords)
{
    // Each case pairs a body with its own check, since the cases look at different parts of the
    // document.
    struct Case
    {
        const char *body;
        std::function<void(const TDoc &)> check;
    } cases[] = {
        // The break kind read after \sect belongs to the section the break ends.
        {"a\\sect\\sbkodd b\\par",
         [](const TDoc &doc) {
             // Inside a lambda ASSERT_EQ returns from the lambda alone: it guards the lines below
             // it, and the loop goes on with the next case.
             ASSERT_EQ(doc.Sections().size(), 2u);
             EXPECT_EQ(SectionAt(doc, 0).Format.BreakFlag, sbOddPage);
             EXPECT_EQ(doc.ParagraphAt(0)->LastChar(), kSectionBreakChar);
         }},
        {"\\sbknone a\\par",
         [](const TDoc &doc) {
             ASSERT_EQ(doc.Sections().size(), 1u);
             // There is no \sect here, so no break for \sbknone to describe, and the kind stays at
             // its default.
             EXPECT_EQ(SectionAt(doc, 0).Format.BreakFlag, sbNewPage);
         }},
        {"\\cols3\\colno2\\colw3000 a\\par",
         [](const TDoc &doc) {
             const TSectionFormat &format = SectionAt(doc, 0).Format;
             EXPECT_EQ(format.ColumnCount, 3);
             // \colno counts from 1 and the array from 0, so \colno2 fills Columns[1]. Giving that
             // column a width also turns equal widths off.
             EXPECT_EQ(format.Columns[1].Width, 3000);
             EXPECT_EQ(format.EqualWidths, 0);
         }},
        {"\\cols100 a\\par",
         [](const TDoc &doc) { EXPECT_EQ(SectionAt(doc, 0).Format.ColumnCount, kMaxColumns); }},
        // Before the first \colno no column is named: the widths stay equal.
        {"\\cols2\\colw3000\\colsr500 a\\par",
         [](const TDoc &doc) {
             const TSectionFormat &format = SectionAt(doc, 0).Format;
             EXPECT_EQ(format.ColumnCount, 2);
             EXPECT_EQ(format.EqualWidths, 1);
             EXPECT_EQ(format.Columns[0].Width, 0);
             EXPECT_EQ(format.BreakFlag, sbNewPage);
         }},
        {"\\margl2000\\sectd a\\par",
         [](const TDoc &doc) { EXPECT_EQ(SectionAt(doc, 0).PageSetup.LeftMargin, 2000); }},
        // \sectd in a later section: defaults, the first section's page, its own notes.
        {"\\paperw10000\\margl2000 a\\sect\\cols2\\margl3000\\sftnnrlc\\titlepg\\sectd b\\par",
         [](const TDoc &doc) {
             const TSection &second = SectionAt(doc, 1);
             // \sectd undoes the \cols2, \margl3000 and \titlepg before it. The margin goes back
             // to the first section's 2000, not to a built-in default, and the note format set by
             // \sftnnrlc survives.
             EXPECT_EQ(second.Format.ColumnCount, 1);
             EXPECT_EQ(second.PageSetup.LeftMargin, 2000);
             EXPECT_EQ(second.PageSetup.PageWidth, 10000);
             EXPECT_EQ(second.PageSetup.DifferentFirstPage, 0);
             EXPECT_EQ(second.Footnotes.NumberFormat, nfLowerRoman);
         }},
        {"\\linemod150\\linestarts0\\linex40000\\linecont a\\par",
         [](const TDoc &doc) {
             const TPageSetup &page = SectionAt(doc, 0).PageSetup;
             // Out-of-range line numbering values fall back to defaults instead of to the nearest
             // limit: a step of 150 becomes 0 and a distance of 40000 becomes 0. This differs from
             // \cols100 above, which is cut to kMaxColumns.
             EXPECT_EQ(page.LineNumberStep, 0);
             EXPECT_EQ(page.LineNumberStart, 1);
             EXPECT_EQ(page.LineNumberDistance, 0);
             EXPECT_EQ(page.LineNumberRestart, lrContinuous);
         }},
        {"\\linemod5\\linestarts3\\linerestart a\\par",
         [](const TDoc &doc) {
             const TPageSetup &page = SectionAt(doc, 0).PageSetup;
             EXPECT_EQ(page.LineNumberStep, 5);
             EXPECT_EQ(page.LineNumberStart, 3);
             EXPECT_EQ(page.LineNumberRestart, lrEachSection);
         }},
        {"\\pgnucrm\\pgnstarts4 a\\sect\\pgncont\\pgnlcltr b\\par",
         [](const TDoc &doc) {
             EXPECT_EQ(SectionAt(doc, 0).PageNumberFormat, nfUpperRoman);
             EXPECT_EQ(SectionAt(doc, 0).PageNumberStart, 4);
             EXPECT_EQ(SectionAt(doc, 1).PageNumberFormat, nfLowerLetter);
             // -1 means that the section has no start number of its own and the count runs on from
             // the section before.
             EXPECT_EQ(SectionAt(doc, 1).PageNumberStart, -1);
         }},
        {"\\ftntj\\ftnnauc\\ftnstart20000\\ftnrstpg\\aendnotes\\aftnnchi\\aftnstart0 a\\par",
         [](const TDoc &doc) {
             const TSection &section = SectionAt(doc, 0);
             EXPECT_EQ(section.Footnotes.Position, npBeneathText);
             EXPECT_EQ(section.Footnotes.NumberFormat, nfUpperLetter);
             // Start numbers are limited at both ends: 20000 comes down to 16383, and the
             // endnotes' 0 further down comes up to 1.
             EXPECT_EQ(section.Footnotes.StartNumber, 16383);
             EXPECT_EQ(section.Footnotes.Restart, 2);
             EXPECT_EQ(section.Endnotes.Position, npEndOfSection);
             EXPECT_EQ(section.Endnotes.NumberFormat, nfNoteSymbols);
             EXPECT_EQ(section.Endnotes.StartNumber, 1);
         }},
        // Mirror margins and facing pages are the first section's, whichever section
        // names them; negative margins become 0.
        {"a\\sect\\margmirror\\facingp\\margtsxn-500\\landscape b\\par",
         [](const TDoc &doc) {
             // The word stands in the second section, yet the first one must show it too.
             EXPECT_EQ(SectionAt(doc, 0).PageSetup.MirrorMargins, 1);
             EXPECT_EQ(SectionAt(doc, 1).PageSetup.MirrorMargins, 1);
             EXPECT_EQ(SectionAt(doc, 1).PageSetup.DifferentOddEven, 1);
             EXPECT_EQ(SectionAt(doc, 1).PageSetup.TopMargin, 0);
             EXPECT_EQ(SectionAt(doc, 1).PageSetup.Orientation, poLandscape);
         }},
        // Inside a table cell and inside a note the break only ends the paragraph.
        {"{\\footnote x\\sect y}\\par",
         [](const TDoc &doc) { EXPECT_EQ(doc.Sections().size(), 1u); }},
        {"\\trowd\\cellx1000\\intbl a\\sect b\\cell\\row",
         [](const TDoc &doc) { EXPECT_EQ(doc.Sections().size(), 1u); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.body);
        auto doc = Read(c.body);
        c.check(*doc);
    }
}

// Positions in the dump are paragraph:offset, and a range's end counts the paragraph's end
// character. "Head" has 4 letters and ends at 1:5, "#Note" has 5 characters and ends at 1:6. The
// story paragraphs follow the main text, so with one main paragraph the first story starts at
// paragraph 1.
TEST_F(RtfSectionReaderTest, HeadersFootersAndNotes)
{
    struct Case
    {
        const char *body;
        std::vector<std::string> lines; // in the model's dump
        // The order must match the three StoryCount checks at the end of the loop. Paragraphs are
        // counted, not stories: "Foot" with the two-paragraph first header gives 3.
        std::array<int32_t, 3> stories; // footnote, endnote, header/footer paragraphs
    } cases[] = {
        {"{\\header Head}a\\par",
         {"headerfooter 1 1:0-1:5 \"Head\"", "slots evenheader=- header=1 "},
         {0, 0, 1}},
        // The empty paragraph after the header's last \par is dropped.
        {"{\\footerl Foot\\par}{\\headerf First\\par Line\\par}a\\par",
         {"slots evenheader=- header=- evenfooter=1 footer=- firstheader=2 ",
          "\"First\\u000ALine\""},
         {0, 0, 3}},
        // A header inside a note is skipped with the text it holds.
        {"a{\\footnote n{\\header h}}\\par", {"notes 1", "text=1:0-1:2 \"n\""}, {1, 0, 0}},
        {"Text\\chftn{\\footnote\\chftn Note}\\par",
         {"note footnote reference=0:4-0:5 \"#\" auto text=1:0-1:6 \"#Note\""},
         {1, 0, 0}},
        {"Text*{\\footnote *Note}\\par",
         {"note footnote reference=0:4-0:5 \"*\" text=1:0-1:6 \"*Note\""},
         {1, 0, 0}},
        // An empty paragraph gets an automatic number for the reference to enclose.
        {"{\\footnote\\ftnalt End}\\par",
         {"note endnote reference=0:0-0:1 \"#\" auto text=1:0-1:4"},
         {0, 1, 0}},
        {"a{\\footnote one}b{\\footnote two}\\par", {"notes 2", "\"one\"", "\"two\""}, {2, 0, 0}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.body);
        auto doc = Read(c.body);
        const std::string dump = DumpDocumentModel(*doc);
        // The pieces are looked for independently, so their order in the dump is not checked.
        for (const std::string &line : c.lines)
            EXPECT_NE(dump.find(line), std::string::npos) << line << "\n" << dump;
        // The exact counts catch a leftover or doubled paragraph that the substring search would
        // miss.
        EXPECT_EQ(doc->StoryCount(spFootnotes), c.stories[0]);
        EXPECT_EQ(doc->StoryCount(spEndnotes), c.stories[1]);
        EXPECT_EQ(doc->StoryCount(spHeadersFooters), c.stories[2]);
    }
}

// A file's note text repeats the number with a bare \chftn, outside any mark field: it
// shows the number its reference shows.
TEST_F(RtfSectionReaderTest, TheNumberInANotesTextIsItsReferences)
{
    auto doc = Read("Text\\chftn{\\footnote\\chftn Note}\\par");
    // Handles start at 1, and a handle may have no field behind it, hence the test before the use.
    for (ObjectHandle field = 1; field <= doc->FieldHandleCount(); ++field)
        if (doc->Field(field) && doc->Field(field)->Kind == fkNoteReference)
            doc->Field(field)->MarkText = u"7";
    // Offset 4 is the reference just after the four letters of "Text". The next check asks for the
    // bare number at the start of the note's own paragraph, and both must give the text set above.
    EXPECT_EQ(NoteNumberTextAt(*doc, *doc->ParagraphAt(0), 4), u"7");
    EXPECT_EQ(NoteNumberTextAt(*doc, *doc->ParagraphAt(1), 0), u"7");
    EXPECT_EQ(NoteNumberTextAt(*doc, *doc->ParagraphAt(0), 0), u"") << "outside the reference";
}

// NoteSeparators behaves as two bits, both set by default: 1 for footnotes, 2 for endnotes. A
// separator group without its separator character clears its bit, so an empty \ftnsep leaves 3 - 1
// = 2. In the second case \ftnsep holds \chftnsep and keeps its bit, while the empty \aftnsep
// leaves 1.
TEST_F(RtfSectionReaderTest, SeparatorsAndDocumentSettings)
{
    struct Case
    {
        const char *body;
        std::function<void(const TDoc &)> check;
    } cases[] = {
        {"{\\*\\ftnsep\\pard\\plain\\par}a\\par",
         [](const TDoc &doc) { EXPECT_EQ(doc.NoteSeparators, 2); }},
        {"{\\*\\ftnsep\\chftnsep\\par}{\\*\\aftnsep\\par}a\\par",
         [](const TDoc &doc) { EXPECT_EQ(doc.NoteSeparators, 1); }},
        {"a\\par", [](const TDoc &doc) { EXPECT_EQ(doc.NoteSeparators, 3); }},
        {"\\deftab0\\hyphauto\\hyphcaps0\\hyphhotz200\\hyphconsec2\\widowctrl a\\par",
         [](const TDoc &doc) {
             // A tab width of 0 is not taken over; 720 stands in its place.
             EXPECT_EQ(doc.DefaultTabWidth, 720);
             EXPECT_EQ(doc.Hyphenation.Automatic, 1);
             EXPECT_EQ(doc.Hyphenation.Capitals, 0);
             EXPECT_EQ(doc.Hyphenation.Zone, 200);
             EXPECT_EQ(doc.Hyphenation.ConsecutiveLimit, 2);
             // \widowctrl is written among the document's words but shows up as an attribute of
             // the paragraph.
             EXPECT_EQ(doc.ParagraphAt(0)->Attrs().WidowControl, 1);
         }},
        {"\\wrttargtype2\\wrttarg1500\\wrttargrelto320 a\\par",
         [](const TDoc &doc) {
             EXPECT_EQ(doc.WritingTargetType, 2);
             EXPECT_EQ(doc.WritingTarget, 1500);
             EXPECT_EQ(doc.WritingTargetRelTo, 320);
         }},
        {"{\\info{\\title T}{\\subject S}{\\author A}{\\keywords K}{\\doccomm C}{\\operator O}"
         "{\\creatim\\yr2020\\mo2\\dy29\\hr12\\min0}{\\printim\\yr1900\\mo1\\dy1}}a\\par",
         [](const TDoc &doc) {
             EXPECT_EQ(doc.Properties.Title, u"T");
             EXPECT_EQ(doc.Properties.Subject, u"S");
             EXPECT_EQ(doc.Properties.Author, u"A");
             EXPECT_EQ(doc.Properties.Keywords, u"K");
             EXPECT_EQ(doc.Properties.Description, u"C");
             // The operator is kept on the document itself, apart from the other texts in
             // Properties.
             EXPECT_EQ(doc.LastSavedBy, u"O");
             // Dates are days counted from 30 December 1899, with the time as a fraction. 29
             // February 2020 is day 43890 and 12:00 adds 0.5. By the same count 1 January 1900 is
             // day 2, and without time words nothing is added.
             EXPECT_DOUBLE_EQ(doc.Created, 43890.5);
             EXPECT_DOUBLE_EQ(doc.Printed, 2);
         }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.body);
        auto doc = Read(c.body);
        c.check(*doc);
    }
}

// A date that does not exist stands for the moment of loading.
TEST_F(RtfSectionReaderTest, InvalidDatesBecomeTheLoadingTime)
{
    // A day past the month's end, a year of 0, a month of 13 and a group with no date words at
    // all.
    for (const char *date : {"\\yr2020\\mo2\\dy30", "\\yr0\\mo1\\dy1", "\\yr2020\\mo13\\dy1", ""}) {
        SCOPED_TRACE(date);
        // Taken before the load, so that together with the reading after it the two enclose the
        // moment of loading.
        const double before = CurrentDateTime();
        auto doc = Read(std::string("{\\info{\\revtim") + date + "}}a\\par");
        // Rounded down to the start of the day, so a loading time stored without its time of day
        // passes as well.
        EXPECT_GE(doc->Revised, std::floor(before));
        EXPECT_LE(doc->Revised, CurrentDateTime());
    }
}

} // namespace

namespace {

// The file's reference styles become the document's note-mark formats, and the automatic
// numbers of the note texts take the style.
TEST_F(RtfSectionReaderTest, NoteReferenceStylesFromTheFile)
{
    struct Case
    {
        const char *styles;
        // 2 is what \sub in the style gives, and 1 is the format's value when no style matches.
        // The first two cases differ in letter case alone, so the name must match regardless of
        // case.
        int32_t footnoteVertical; // of the document's footnote reference format
        bool wrapped;             // the note's number in style 15
    } cases[] = {
        {"{\\stylesheet{\\*\\cs15\\additive\\sub Footnote Reference;}}", 2, true},
        {"{\\stylesheet{\\*\\cs15\\additive\\sub footnote reference;}}", 2, true},
        {"{\\stylesheet{\\*\\cs15\\additive\\sub Other;}}", 1, false},
        {"", 1, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.styles);
        auto doc = Read(std::string(c.styles) + "a\\chftn{\\footnote\\chftn n}\\par");
        EXPECT_EQ(doc->FootnoteReferenceFormat[caVerticalPos], c.footnoteVertical);
        // The style must open just before the number and be reset to -1 right after it, so that
        // the note's "n" stays outside. The rows with false make sure that an unrelated style 15,
        // or no style sheet, adds no such codes.
        EXPECT_EQ(Has(*doc, "{charstyle=15}{notenumber}{charstyle=-1}n"), c.wrapped);
    }
}

} // namespace

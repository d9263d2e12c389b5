// The DOCX package before the body: the main part by its content type or its usual name,
// the notes' separators, the settings and the document properties.
#include "DocxTestSupport.h"

#include "document/TSection.h"

namespace {

// Wraps the given child elements in a settings root. The text goes into a package as the
// settings.xml part, so a test lists just the elements it is about.
std::string Settings(const std::string &children)
{
    // The space after the element name matters: kWordNamespace stands where attributes go, and the
    // w: prefixes of the children need its declaration.
    return std::string("<w:settings ") + kWordNamespace + ">" + children + "</w:settings>";
}

class DocxSettingsTest : public DocxReadTest
{
};

// Each case builds its package by hand instead of through DocxPackage, because the content types
// and the name of the main part are what varies.
TEST_F(DocxSettingsTest, TheMainPartIsFoundOrTheReadFails)
{
    // The body holds a single empty paragraph, so one counted body element is enough to show that
    // the right part was found and walked.
    const std::string body =
        std::string("<w:document ") + kWordNamespace + "><w:body><w:p/></w:body></w:document>";
    const struct
    {
        const char *name;
        ZipPackageEntries entries;
        // What Read has to return. The two false cases fail for different reasons: one main part
        // is found but has no body, the other is declared at a path that leads out of the package.
        bool read;
    } cases[] = {
        {"by content type under another name",
         {{"[Content_Types].xml", DocxContentTypes({{"/doc/main.xml", WordType("document.main")}})},
          {"doc/main.xml", body}},
         true},
        {"by the template type",
         {{"[Content_Types].xml",
           DocxContentTypes({{"/word/document.xml", WordType("template.main")}})},
          {"word/document.xml", body}},
         true},
        // Detection needs the declaration; the reader itself falls back to the usual name.
        {"declared elsewhere, found under its usual name",
         {{"[Content_Types].xml",
           DocxContentTypes({{"/word/missing.xml", WordType("document.main")}})},
          {"word/document.xml", body}},
         true},
        {"an empty main part",
         {{"[Content_Types].xml",
           DocxContentTypes({{"/word/document.xml", WordType("document.main")}})},
          {"word/document.xml", "<w:document/>"}},
         false},
        {"a main part outside the package",
         {{"[Content_Types].xml",
           DocxContentTypes({{"/../document.xml", WordType("document.main")}})},
          {"word/x.xml", body}},
         false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // EXPECT rather than ASSERT, so one wrong case does not keep the later ones from running.
        EXPECT_EQ(Read(c.entries), c.read);
        // The count has to be 1 after every successful read, so it must not add up over the
        // several reads this loop makes on one fixture.
        if (c.read)
            EXPECT_EQ(bodyElements, 1);
    }
}

// Tab stops outside the range are pulled to its ends, 5 up to 15 and 40000 down to 31680, while
// text that is no number gives 720, the same width as in the rows that name no tab stop.
TEST_F(DocxSettingsTest, SettingsReachTheDocument)
{
    const struct
    {
        const char *name;
        const char *settings;
        int32_t tabWidth;
        // Mode and percentage are independent: bestFit alone changes the mode and leaves 100, and
        // fullPage with 150 sets both.
        int32_t zoomMode;
        int32_t zoom;
    } cases[] = {
        {"small tab stop", "<w:defaultTabStop w:val=\"5\"/>", 15, zmPercent, 100},
        {"large tab stop", "<w:defaultTabStop w:val=\"40000\"/>", 31680, zmPercent, 100},
        {"tab stop not a number", "<w:defaultTabStop w:val=\"x\"/>", 720, zmPercent, 100},
        {"best fit keeps the percentage", "<w:zoom w:val=\"bestFit\"/>", 720, zmPageWidth, 100},
        {"full page with a percentage", "<w:zoom w:val=\"fullPage\" w:percent=\"150\"/>", 720,
         zmWholePage, 150},
        {"percentage not a number", "<w:zoom w:percent=\"big\"/>", 720, zmPercent, 100},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // ASSERT is needed because doc is used right after. A failed read therefore ends the whole
        // test, not just this case.
        ASSERT_TRUE(Read(DocxPackage({{"settings.xml", Settings(c.settings)}})));
        EXPECT_EQ(doc->DefaultTabWidth, c.tabWidth);
        EXPECT_EQ(doc->ZoomMode(), c.zoomMode);
        EXPECT_EQ(doc->Zoom(), c.zoom);
    }
}

// One settings part covers on/off elements with and without a value, values that cannot be used,
// and the note defaults. Footnotes get valid values throughout, endnotes a format and two values
// that have to fall back.
TEST_F(DocxSettingsTest, HyphenationFacingPagesAndNoteDefaults)
{
    ASSERT_TRUE(Read(DocxPackage(
        {{"settings.xml",
          Settings("<w:autoHyphenation/><w:doNotHyphenateCaps w:val=\"true\"/>"
                   "<w:hyphenationZone w:val=\"x\"/><w:evenAndOddHeaders/>"
                   "<w:mirrorMargins w:val=\"0\"/>"
                   "<w:footnotePr><w:numFmt w:val=\"lowerRoman\"/><w:numStart w:val=\"3\"/>"
                   "<w:numRestart w:val=\"eachPage\"/><w:pos w:val=\"beneathText\"/></w:footnotePr>"
                   "<w:endnotePr><w:numFmt w:val=\"chicago\"/><w:numStart w:val=\"q\"/>"
                   "<w:pos w:val=\"nowhere\"/></w:endnotePr>")}})));
    // The element has no w:val, and its mere presence means on. The same holds for
    // evenAndOddHeaders below, while mirrorMargins with the value 0 means off.
    EXPECT_EQ(doc->Hyphenation.Automatic, 1);
    // The file's element forbids hyphenating capitals and the field allows it, so true in the file
    // becomes 0 here.
    EXPECT_EQ(doc->Hyphenation.Capitals, 0);
    // The zone "x" is no number, so 360 is expected in its place.
    EXPECT_EQ(doc->Hyphenation.Zone, 360);
    // These two settings apply to the whole file but are kept in a section's page setup, so the
    // test looks for them there.
    const TPageSetup &page = doc->Sections().front()->PageSetup;
    EXPECT_EQ(page.DifferentOddEven, 1);
    EXPECT_EQ(page.MirrorMargins, 0);
    // Note defaults are looked up in the reader's state, not in the document.
    const TNoteSettings &foot = state->FootnoteDefaults;
    EXPECT_EQ(foot.NumberFormat, 2);
    EXPECT_EQ(foot.StartNumber, 3);
    EXPECT_EQ(foot.Restart, nrEachPage);
    EXPECT_EQ(foot.Position, npBeneathText);
    const TNoteSettings &end = state->EndnoteDefaults;
    // The chicago format is a known one with its own number, 9, unlike the start and position
    // below, which are unusable.
    EXPECT_EQ(end.NumberFormat, 9);
    EXPECT_EQ(end.StartNumber, 1);
    // An unknown position is compared with what the document's section holds, so the test does not
    // fix a particular constant.
    EXPECT_EQ(end.Position, doc->Sections().front()->Endnotes.Position);
}

// The flags start as 3, two bits set. A separator note with nothing in its paragraph clears the
// lowest bit, giving 2; the other bit stays as it was.
TEST_F(DocxSettingsTest, AnEmptySeparatorNoteClearsItsFlag)
{
    const std::string empty = "<w:footnote w:type=\"separator\" w:id=\"-1\"><w:p/></w:footnote>";
    const std::string line = "<w:footnote w:type=\"separator\" "
                             "w:id=\"-1\"><w:p><w:r><w:separator/></w:r></w:p></w:footnote>";
    const struct
    {
        const char *name;
        std::string notes;
        // The last case is the one that separates "empty" from "absent": a file with an ordinary
        // note but no separator note keeps both bits.
        uint8_t separators;
    } cases[] = {
        {"empty separator", empty, 2},
        {"separator line", line, 3},
        {"no separator note", "<w:footnote w:id=\"1\"><w:p/></w:footnote>", 3},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(
            Read(DocxPackage({{"footnotes.xml", std::string("<w:footnotes ") + kWordNamespace +
                                                    ">" + c.notes + "</w:footnotes>"}})));
        EXPECT_EQ(doc->NoteSeparators, c.separators);
    }
}

// Properties come from three places: the core part, the extended part, and XML comments inside the
// extended part that carry the program's own values.
TEST_F(DocxSettingsTest, DocumentPropertiesAndOwnComments)
{
    // The title element is written with a capital T and still has to be read. The revision "x" is
    // no number and has to end as 1.
    const std::string core =
        "<cp:coreProperties "
        "xmlns:cp=\"http://schemas.openxmlformats.org/package/2006/metadata/core-properties\" "
        "xmlns:dc=\"http://purl.org/dc/elements/1.1/\" xmlns:dcterms=\"http://purl.org/dc/terms/\">"
        "<dc:Title>Report</dc:Title><dc:creator>Ann</dc:creator><cp:category>Notes</cp:category>"
        "<cp:keywords>a, b</cp:keywords><cp:revision>x</cp:revision>"
        "<dcterms:created>2024-02-03T04:05:06Z</dcterms:created></cp:coreProperties>";
    // The comments hold name=value pairs with a qmr: prefix. The last value is no number, which
    // has to leave the writing target's type at 0.
    const std::string app =
        "<Properties "
        "xmlns=\"http://schemas.openxmlformats.org/officeDocument/2006/extended-properties\">"
        "<Application>Other</Application><Pages>4</Pages><Company>Firm</Company>"
        "<!-- qmr:appVersion=1.0 --><!-- qmr:caretPosPar=12 --><!-- qmr:caretPosChar=3 -->"
        "<!-- qmr:tblSelType=2 --><!-- qmr:wrtTarg=500 --><!-- qmr:wrtTargType=x --></Properties>";
    ZipPackageEntries entries = DocxPackage({});
    // This relies on the content types being the last entry DocxPackage returns, so it must come
    // before the two push_back calls. The text is replaced as a whole, which is why the main
    // document is declared again.
    entries.back().second = DocxContentTypes(
        {{"/word/document.xml", WordType("document.main")},
         {"/docProps/core.xml", "application/vnd.openxmlformats-package.core-properties+xml"},
         {"/docProps/app.xml",
          "application/vnd.openxmlformats-officedocument.extended-properties+xml"}});
    entries.push_back({"docProps/core.xml", core});
    entries.push_back({"docProps/app.xml", app});
    ASSERT_TRUE(Read(entries));
    const TDocProps &props = doc->Properties;
    EXPECT_EQ(props.Title, u"Report");
    EXPECT_EQ(props.Author, u"Ann");
    EXPECT_EQ(props.Category, u"Notes");
    EXPECT_EQ(props.Keywords, u"a, b");
    EXPECT_EQ(props.Revision, 1);
    EXPECT_EQ(props.Pages, 4);
    EXPECT_EQ(props.Company, u"Firm");
    // A lower bound tells a parsed date from an unset one without fixing the exact fraction for
    // the time of day.
    EXPECT_GT(doc->Created, 45000.0);
    // The caret position goes to the loading context, while the table selection and the writing
    // target below go to the document.
    EXPECT_EQ(context->CaretPar, 12);
    EXPECT_EQ(context->CaretOffset, 3);
    EXPECT_EQ(doc->TableSelectionType, 2);
    EXPECT_EQ(doc->WritingTarget, 500);
    EXPECT_EQ(doc->WritingTargetType, 0);
}

} // namespace

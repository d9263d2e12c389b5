// The ePub writer on small documents loaded from RTF: the chapters and navigation points
// it cuts, the package's metadata, cover, pictures, tables and the text's markup; every
// package passes the structural check, and the document is as before the export.
#include "tests/files/FontRegistryEnvironment.h"
#include "tests/files/LoadTestSupport.h"
#include "tests/output/EpubPackageCheck.h"

#include "document/undo/TOperationHistory.h"
#include "foundation/pictures/TPNGImage.h"
#include "foundation/settings/TOptionsHolder.h"
#include "output/EpubWriter.h"
#include "platform/JpegEncoder.h"
#include "platform/Unicode.h"
#include "support/HeadlessDocumentServices.h"
#include "tests/support/HexText.h"

#include <QImage>

#include <filesystem>
#include <optional>
#include <regex>

namespace {

namespace fs = std::filesystem;

// Registers the environment during static initialisation, before the tests run. googletest takes
// ownership of the object, so nothing here deletes it.
[[maybe_unused]] ::testing::Environment *const fontRegistry =
    ::testing::AddGlobalTestEnvironment(new FontRegistryEnvironment);

// Moves on by one character after each hit, so overlapping matches count too: "aa" occurs twice in
// "aaa".
size_t Count(const std::string &text, const std::string &what)
{
    size_t n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
        ++n;
    return n;
}

// A PNG picture of the given pixel size and colour at 15 twips a pixel.
std::string Png(int32_t width, int32_t height, uint32_t rgb = 0x336699)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(QColor::fromRgb(rgb));
    const TBitmap bitmap = TBitmap::FromImage(image);
    return "{\\pict\\pngblip\\picwgoal" + std::to_string(width * 15) + "\\pichgoal" +
           std::to_string(height * 15) + " " + HexText(TPNGImage(bitmap).SaveToBytes()) + "}";
}

// The default header of Load. The test bodies refer to these numbers: \s1 makes a paragraph a
// first-level heading and \s2 a second-level one.
const std::string kStyles = "{\\stylesheet{\\s0 Normal;}{\\s1\\b\\fs32 heading 1;}"
                            "{\\s2\\b\\fs28 heading 2;}}";

// Exporting reads its settings from the global options holder, so the fixture saves the two groups
// it changes, sets known values and puts the old ones back afterwards. A test may change these
// options freely between Load and Export.
class EpubWriterTest : public LoadTest
{
protected:
    EpubWriterTest()
    {
        FontRegistryEnvironment::Ensure();
        services_.emplace();
        // The process id keeps test processes running side by side out of each other's folders.
        folder_ = fs::temp_directory_path() / ("qm-epub-" + std::to_string(::getpid()));
        fs::remove_all(folder_);
        fs::create_directories(folder_);
        // Both copies must be taken before the assignments below, or the destructor would restore
        // the test's own values.
        savedLoadSave_ = GetOptionsHolder().LoadSave;
        savedGeneral_ = GetOptionsHolder().General;
        // 0x5AB3 without 0x1000 is 0x4AB3, in which 0x800 stays set. Single tests switch these two
        // bits, which govern the brackets round note marks and the continuous note numbers.
        GetOptionsHolder().LoadSave.Flags = 0x5AB3 & ~0x1000;
        // The font test changes this to 2 to have fonts embedded.
        GetOptionsHolder().LoadSave.EbookFntSave = 1;
        GetOptionsHolder().General.FlagsDOn = 0; // no size limit unless a test asks
        GetOptionsHolder().General.FlagsDOff = 0;
    }
    ~EpubWriterTest() override
    {
        GetOptionsHolder().LoadSave = savedLoadSave_;
        GetOptionsHolder().General = savedGeneral_;
        fs::remove_all(folder_);
    }

    // Wraps the body into a complete RTF document whose default font is number 0, so a header that
    // brings its own font table has to define \f0. Passing a header replaces the heading styles
    // unless kStyles is added to it.
    std::unique_ptr<TDoc> Load(const std::string &body, const std::string &header = kStyles)
    {
        bool ok = false;
        // A header may bring its own font table.
        const std::string fonts =
            header.starts_with("{\\fonttbl") ? "" : "{\\fonttbl{\\f0 Liberation Serif;}}";
        auto doc = LoadMemory("{\\rtf1\\ansi\\deff0" + fonts + header + body + "}", &ok);
        EXPECT_TRUE(ok);
        return doc;
    }

    // Exports and reads the package back; every package must pass the structural check.
    EpubPackage Export(TDoc &doc, TEbookInfo info = {}, TEpubRunFacts *facts = nullptr)
    {
        // info is a copy, so the default title does not reach the caller's object.
        if (info.Title.empty())
            info.Title = u"The Book";
        // The counter gives each export of a test its own file.
        const fs::path path = folder_ / ("book" + std::to_string(++exported_) + ".epub");
        const Status written =
            ExportDocumentAsEpub(doc, platform::Utf8ToWide(path.string()), info, facts);
        EXPECT_TRUE(written.ok());
        EpubPackage package = ReadEpubPackage(path.string());
        const std::vector<std::string> problems = CheckEpubStructure(package);
        // The streamed part is evaluated only when the expectation fails, and then the list has an
        // element, so front() is never called on an empty vector.
        EXPECT_TRUE(problems.empty()) << problems.front();
        return package;
    }

    static std::string AllChapters(const EpubPackage &package)
    {
        std::string text;
        // The notes file is left out because its back links repeat the note marks and would spoil
        // counts made on the text.
        for (const std::string &name : package.Named("Ops/", ".html"))
            if (name != "Ops/notes.html")
                text += package[name];
        return text;
    }

    static std::string Chapters(const EpubPackage &package)
    {
        std::string names;
        // substr(4) drops "Ops/". Each name is followed by a blank, the last one too, so a single
        // chapter reads "001.html " in the expectations.
        for (const std::string &name : package.Named("Ops/", ".html"))
            names += name.substr(4) + " ";
        return names;
    }

    // An optional, so that the services are built in the constructor's body, after the fonts have
    // been set up, and not during member initialisation.
    std::optional<HeadlessDocumentServices> services_;
    fs::path folder_;
    int exported_ = 0;
    TLoadSaveOptions savedLoadSave_;
    TGeneralOptions savedGeneral_;
};

TEST_F(EpubWriterTest, PlainDocumentIsOneChapterTitledByTheBook)
{
    auto doc = Load("\\pard First paragraph.\\par Second paragraph.\\par");
    const EpubPackage package = Export(*doc);
    EXPECT_EQ(Chapters(package), "001.html ");
    const std::string &ncx = package["Ops/toc.ncx"];
    // Closing tags start with "</", so this counts opened points alone.
    EXPECT_EQ(Count(ncx, "<navPoint"), 1u);
    EXPECT_NE(ncx.find("<text>The Book</text>"), std::string::npos);
    EXPECT_NE(ncx.find("src=\"001.html\""), std::string::npos);
    const std::string &opf = package["Ops/content.opf"];
    EXPECT_EQ(Count(opf, "<itemref"), 1u);
    // An empty identifier gives one GUID in both documents; an empty author is Anonymous.
    const std::regex guid("QMR-[0-9A-F]{8}-[0-9A-F]{4}-4[0-9A-F]{3}-[0-9A-F]{4}-[0-9A-F]{12}");
    std::smatch opfId;
    std::smatch ncxId;
    // These two stop the test on failure, since the lines below use the matched text.
    ASSERT_TRUE(std::regex_search(opf, opfId, guid));
    ASSERT_TRUE(std::regex_search(ncx, ncxId, guid));
    EXPECT_EQ(opfId.str(), ncxId.str());
    EXPECT_NE(opf.find("<dc:identifier id=\"BookId\">" + opfId.str()), std::string::npos);
    EXPECT_NE(opf.find("<dc:creator opf:file-as=\"Anonymous\" opf:role=\"aut\">Anonymous<"),
              std::string::npos);
    EXPECT_NE(opf.find("<dc:language>en</dc:language>"), std::string::npos);
    // The text in one format writes no span, and both paragraphs share class p0.
    const std::string &chapter = package["Ops/001.html"];
    EXPECT_EQ(chapter.find("<span"), std::string::npos);
    EXPECT_NE(chapter.find("<p class=\"p0\">First paragraph.</p>"), std::string::npos);
    EXPECT_NE(chapter.find("<p class=\"p0\">Second paragraph.</p>"), std::string::npos);
}

TEST_F(EpubWriterTest, HeadingsShareFilesAndNestInTheNavigation)
{
    // Counted from 0, the paragraphs are Part One, Chapter A, Text a, Chapter B, Text b. The
    // numbers in the anchors ncx1 and ncx3 below are these positions.
    auto doc = Load("\\pard\\s1 Part One\\par\\pard\\s2 Chapter A\\par\\pard Text a.\\par"
                    "\\pard\\s2 Chapter B\\par\\pard Text b.\\par"
                    "\\pard\\page\\par\\pard\\s1 Part Two\\par\\pard Text c.\\par");
    const EpubPackage package = Export(*doc);
    // Without the size limit only the page break starts a new file.
    EXPECT_EQ(Chapters(package), "001.html 002.html ");
    const std::string &ncx = package["Ops/toc.ncx"];
    // Chapter A (paragraph 1) is a child point of Part One, inside the same file.
    const size_t partOne = ncx.find("<text>Part One</text>");
    const size_t chapterA = ncx.find("<content src=\"001.html#ncx1\"/>");
    ASSERT_NE(partOne, std::string::npos);
    ASSERT_NE(chapterA, std::string::npos);
    // Nesting is shown by order alone: a new point opens after Part One's label, and Chapter A's
    // target comes before the first closing tag, so Part One is still open around it.
    EXPECT_LT(ncx.find("<navPoint", partOne), chapterA);
    EXPECT_LT(chapterA, ncx.find("</navPoint>", partOne));
    EXPECT_NE(ncx.find("<content src=\"001.html#ncx3\"/>"), std::string::npos);
    // Two levels of headings give a depth of 2.
    EXPECT_NE(ncx.find("name=\"dtb:depth\" content=\"2\""), std::string::npos);
    EXPECT_NE(package["Ops/001.html"].find("<a id=\"ncx1\"></a>Chapter A"), std::string::npos);
    EXPECT_NE(package["Ops/002.html"].find(">Part Two</h1>"), std::string::npos);
}

// Drives the size loop with invented results in place of real exports: each callback notes the
// limit it was given and returns the sizes prepared for that run.
TEST_F(EpubWriterTest, TheSizeLoopShrinksTheLimitUntilTheLargestFileStopsShrinking)
{
    struct Case
    {
        const char *name;
        std::vector<int64_t> largest; // the largest file of each run
        std::vector<int32_t> limits;  // the limits the runs are given
    };
    // Each new limit is the old one times 249000 over the largest file, rounded. In the last case
    // 245000 * 249000 / 300000 = 203350, then 203350 * 249000 / 280000 = 180836. The third run is
    // again 280000, no smaller than the second, so the loop ends although the file is still too
    // large.
    const Case cases[] = {
        {"fits at once", {200000}, {245000}},
        {"one shrink", {260000, 240000}, {245000, 234635}},
        {"stops when nothing shrinks", {300000, 280000, 280000}, {245000, 203350, 180836}},
    };
    for (const Case &c : cases) {
        std::vector<int32_t> limits;
        size_t k = 0;
        const TEpubRunFacts facts = RunEpubSizeLoop(true, [&](int32_t limit) {
            limits.push_back(limit);
            TEpubRunFacts run;
            // Once the prepared sizes run out the last one is repeated, so a loop that runs too
            // often shows up as a wrong list of limits and not as a read past the vector.
            run.LargestSize = c.largest[std::min(k++, c.largest.size() - 1)];
            run.TotalSize = 1000000;
            return run;
        });
        EXPECT_EQ(limits, c.limits) << c.name;
        EXPECT_EQ(facts.Runs, static_cast<int32_t>(c.limits.size())) << c.name;
    }
    // A small book of several soft files is written again as one.
    std::vector<int32_t> limits;
    // Everything fits at the first limit, but the book is small and was split at soft places. The
    // callback keeps reporting two soft splits, so the two expected limits also show that the
    // unlimited run is not followed by another.
    RunEpubSizeLoop(true, [&](int32_t limit) {
        limits.push_back(limit);
        TEpubRunFacts run;
        run.TotalSize = 1000;
        run.LargestSize = 600;
        run.SoftSplits = 2;
        return run;
    });
    EXPECT_EQ(limits, (std::vector<int32_t>{245000, kEpubNoLimit}));
}

TEST_F(EpubWriterTest, LongTextIsCutUnderTheSizeLimitAndHeadingsStartFiles)
{
    // 990 letters and the paragraph mark make 991 positions. 600 such paragraphs hold 594600, more
    // than twice 245000, so the text needs at least three files.
    const std::string sentence(990, 'x');
    std::string body = "\\pard\\s1 Heading\\par";
    for (int i = 0; i < 600; ++i)
        body += "\\pard " + sentence + "\\par";
    body += "\\pard\\s1 Second\\par\\pard Short.\\par";
    auto doc = Load(body);
    // Switches the size limit on, which the fixture has turned off. It is read during the export,
    // so setting it after loading is early enough.
    GetOptionsHolder().General.FlagsDOn = 0x4000;
    TEpubRunFacts facts;
    const EpubPackage package = Export(*doc, {}, &facts);
    // 600 paragraphs of 991 positions: cut at 245000 characters, every file under 250000
    // bytes, and the second heading starts a file of its own.
    const std::vector<std::string> files = package.Named("Ops/", ".html");
    // Stops here if the text was not cut, before files.back() is used.
    ASSERT_GE(files.size(), 3u);
    for (const std::string &file : files)
        EXPECT_LE(package[file].size(), 250000u) << file;
    // Named keeps archive order, so the last name is the last chapter written; this document has
    // no notes file to follow it.
    EXPECT_NE(package[files.back()].find(">Second</h1>"), std::string::npos);
    EXPECT_LE(facts.LargestSize, 250000);
}

TEST_F(EpubWriterTest, TextHelpers)
{
    // The part moved to the front is the surname. Jr. and III count as suffixes and stay at the
    // end, while VIII is taken as the surname itself. A lower-case particle such as "de" stays
    // with the given names, and a single word is returned unchanged.
    const std::pair<const char *, const char *> authors[] = {
        {"Martin Luther King Jr.", "King, Martin Luther Jr."},
        {"Plato", "Plato"},
        {"Jane Austen", "Austen, Jane"},
        {"Jean de La Fontaine", "La Fontaine, Jean de"},
        {"Henry VIII", "VIII, Henry"},
        {"William Gates III", "Gates, William III"},
        {"Austen, Jane", "Jane, Austen"},
    };
    for (auto [author, fileAs] : authors)
        EXPECT_EQ(platform::WideToUtf8(AuthorFileAs(platform::Utf8ToWide(author))), fileAs)
            << author;
    // The base is a font size in half-points, so one em is base * 10 twips: 24 gives 240. Thus 60
    // / 240 is .25em without a leading zero, 250 / 240 is rounded to 1.042em, and 300 / 200 is
    // 1.5em. What rounds to nothing, such as 1 / 24000, is written "0" without a unit.
    const std::tuple<int32_t, int32_t, const char *> lengths[] = {
        {0, 24, "0"},         {60, 24, ".25em"}, {-60, 24, "-.25em"}, {240, 24, "1em"},
        {250, 24, "1.042em"}, {1, 2400, "0"},    {300, 20, "1.5em"},
    };
    for (auto [twips, base, text] : lengths)
        EXPECT_EQ(TwipsToEm(twips, base), text) << twips << "/" << base;
    // Accepted are a year, a year and month, or a full date, with two-digit months and days joined
    // by hyphens. Year 0000, month 13 and day 32 fail on their range, the others on their form.
    const std::pair<const char *, bool> dates[] = {
        {"2012", true},        {"2012-07", true},     {"2012-07-31", true},  {"2012-7", false},
        {"2012-13", false},    {"0000", false},       {"2012-07-32", false}, {"20120", false},
        {"2012/07/01", false}, {"2012-07-3x", false},
    };
    for (auto [date, valid] : dates)
        EXPECT_EQ(IsValidEbookDate(platform::Utf8ToWide(date)), valid) << date;
    // These are Windows language identifiers. An identifier without a known language, here 0x0500,
    // falls back to English.
    EXPECT_EQ(EpubLanguageCode(0x0407), "de");
    EXPECT_EQ(EpubLanguageCode(0x0C0A), "es");
    EXPECT_EQ(EpubLanguageCode(0x0500), "en");
    // The data is placed inside the metadata element, so it must consist of complete meta or dc
    // elements; a line break after them does no harm. Loose text, foreign namespaces, unclosed
    // elements, processing instructions and a closing tag that would end the metadata early are
    // refused.
    const std::pair<const char *, bool> custom[] = {
        {"<meta name=\"series\" content=\"One\"/>", true},
        {"<dc:contributor opf:role=\"edt\">Ed</dc:contributor>\n", true},
        {"<meta name=\"a\"/>text", false},
        {"<x:evil xmlns:x=\"urn:x\"/>", false},
        {"</metadata><manifest>", false},
        {"<meta name=\"a\">", false},
        {"<?pi x?>", false},
    };
    for (auto [data, ok] : custom)
        EXPECT_EQ(IsAcceptableCustomData(platform::Utf8ToWide(data)), ok) << data;
}

TEST_F(EpubWriterTest, MetadataIsEscapedAndCustomDataOnlyWhenWellFormed)
{
    // After C++ and RTF unescaping, the link address holds an ampersand and quotation marks. No
    // expectation looks at it: it is xmllint, run within Export, that would object if they reached
    // the attribute unescaped.
    auto doc =
        Load("\\pard A {\\field{\\*\\fldinst HYPERLINK \"http://x.org/?a=1&b=\\\\\"q\\\\\"\"}"
             "{\\fldrslt link}}.\\par");
    TEbookInfo info;
    info.Title = u"Fish & <Chips> \"quoted\"";
    info.Author = u"Martin Luther King Jr.";
    info.Date = u"2012-07";
    info.Publisher = u"P & Q";
    info.CustomData = u"<meta name=\"series\" content=\"S\"/>";
    EpubPackage package = Export(*doc, info);
    const std::string &opf = package["Ops/content.opf"];
    EXPECT_NE(opf.find("Fish &amp; &lt;Chips&gt;"), std::string::npos);
    EXPECT_NE(opf.find("opf:file-as=\"King, Martin Luther Jr.\""), std::string::npos);
    EXPECT_NE(opf.find("<dc:date>2012-07</dc:date>"), std::string::npos);
    EXPECT_NE(opf.find("<meta name=\"series\" content=\"S\"/>"), std::string::npos);
    // In the chapter's title the quotation marks are escaped as well, not just the ampersand and
    // the angle brackets.
    EXPECT_NE(package["Ops/001.html"].find("<title>Fish &amp; &lt;Chips&gt; &quot;quoted&quot;"),
              std::string::npos);
    // This text would close the metadata and add an item of its own. The export still succeeds and
    // simply leaves the custom data out.
    info.CustomData = u"</metadata><item id=\"x\" href=\"../../x\"/>";
    package = Export(*doc, info);
    // Looked up afresh, because opf refers into the package that the assignment has just replaced.
    EXPECT_EQ(package["Ops/content.opf"].find("../../x"), std::string::npos);
}

TEST_F(EpubWriterTest, GermanBookLabelsItsFirstPointTitelblatt)
{
    // \lang1031 is 0x0407, German. The paragraph before the first heading needs a navigation point
    // without having a heading to name it, so its label is a fixed word in the book's language.
    auto doc = Load("\\pard\\lang1031 Vorwort.\\par\\pard\\s1\\lang1031 Kapitel\\par"
                    "\\pard\\page\\lang1031 Mehr.\\par");
    const EpubPackage package = Export(*doc);
    EXPECT_NE(package["Ops/toc.ncx"].find("<text>Titelblatt</text>"), std::string::npos);
    EXPECT_NE(package["Ops/toc.ncx"].find("xml:lang=\"de\""), std::string::npos);
}

TEST_F(EpubWriterTest, CoverPictures)
{
    // A large PNG alone at the start is the full-page cover, written as cover.jpg.
    auto doc = Load("\\pard\\qc " + Png(300, 400) + "\\par\\pard Text.\\par");
    EpubPackage package = Export(*doc);
    ASSERT_TRUE(package.Has("Ops/images/cover.jpg"));
    const std::string &jpeg = package["Ops/images/cover.jpg"];
    // FF D8 opens every JPEG file, so the PNG was really converted and not merely renamed.
    EXPECT_TRUE(jpeg.starts_with("\xFF\xD8"));
    const std::string &opf = package["Ops/content.opf"];
    EXPECT_NE(opf.find("<meta name=\"cover\" content=\"cover\"/>"), std::string::npos);
    // linear="no" takes the cover page out of the normal reading order, while it stays in the
    // spine.
    EXPECT_NE(opf.find("<itemref idref=\"id001\" linear=\"no\"/>"), std::string::npos);
    EXPECT_NE(opf.find("<reference type=\"cover\" title=\"Cover\" href=\"001.html\"/>"),
              std::string::npos);
    EXPECT_TRUE(package.Has("Ops/cover.css"));
    EXPECT_NE(package["Ops/001.html"].find("href=\"cover.css\""), std::string::npos);
    EXPECT_NE(package["Ops/001.html"].find("style=\"height:100%;max-width:100%\""),
              std::string::npos);
    // An empty "_ebook_cover" bookmark asks for no cover at all.
    auto none = Load("\\pard{\\*\\bkmkstart _ebook_cover}{\\*\\bkmkend _ebook_cover}" +
                     Png(300, 400) + "\\par\\pard Text.\\par");
    package = Export(*none);
    // The bookmark starts and ends at the same place. The picture is the same size as the one
    // taken as a cover above, so its absence here is due to the bookmark.
    EXPECT_FALSE(package.Has("Ops/images/cover.jpg"));
    EXPECT_EQ(package["Ops/content.opf"].find("name=\"cover\""), std::string::npos);
    // A small picture is no cover.
    auto small = Load("\\pard " + Png(20, 20) + "\\par\\pard Text.\\par");
    package = Export(*small);
    EXPECT_FALSE(package.Has("Ops/images/cover.jpg"));
    // The picture is still exported, as an ordinary image in its own format.
    EXPECT_TRUE(package.Has("Ops/images/img1.png"));
}

TEST_F(EpubWriterTest, TheSameLogoTenTimesIsStoredOnce)
{
    std::string body;
    for (int i = 0; i < 10; ++i)
        body += "\\pard Logo " + Png(8, 8) + " here.\\par";
    // The same size in another colour: sharing must go by the picture's content, not by its
    // measurements.
    body += "\\pard Other " + Png(8, 8, 0xFF0000) + ".\\par";
    auto doc = Load(body);
    const EpubPackage package = Export(*doc);
    EXPECT_EQ(package.Named("Ops/images/", ".png"),
              (std::vector<std::string>{"Ops/images/img1.png", "Ops/images/img2.png"}));
    const std::string &chapter = package["Ops/001.html"];
    // Ten references to one stored file, while the manifest below lists each file once.
    EXPECT_EQ(Count(chapter, "src=\"images/img1.png\""), 10u);
    EXPECT_EQ(Count(chapter, "src=\"images/img2.png\""), 1u);
    EXPECT_EQ(Count(package["Ops/content.opf"], "href=\"images/"), 2u);
}

TEST_F(EpubWriterTest, TablesLieOnTheGridOfTheirEdges)
{
    struct Case
    {
        const char *name;
        std::string rtf;
        std::vector<std::string> present;
        size_t extraRows; // the closing row of empty grid cells
    };
    // Every distinct cell edge in a table starts a grid column. In "thirds" the edges 1000, 2000
    // and 3000 make three columns: a takes one and b two, then c two and d one. In "split cell"
    // the second row already has one cell per column, so no closing row is needed. The last
    // table's second row starts at 1500, which leaves the first column to an empty filler cell.
    const Case cases[] = {
        {"vertical merge",
         "\\trowd\\clvmgf\\cellx1440\\cellx2880\\pard\\intbl a\\cell b\\cell\\row "
         "\\trowd\\clvmrg\\cellx1440\\cellx2880\\pard\\intbl \\cell c\\cell\\row \\pard after\\par",
         {"rowspan=\"2\""},
         0},
        {"thirds",
         "\\trowd\\cellx1000\\cellx3000\\pard\\intbl a\\cell b\\cell\\row "
         "\\trowd\\cellx2000\\cellx3000\\pard\\intbl c\\cell d\\cell\\row \\pard after\\par",
         {"colspan=\"2\""},
         1},
        {"split cell",
         "\\trowd\\cellx3000\\pard\\intbl a\\cell\\row "
         "\\trowd\\cellx1500\\cellx3000\\pard\\intbl c\\cell d\\cell\\row \\pard after\\par",
         {"colspan=\"2\""},
         0},
        {"row starting further right",
         "\\trowd\\cellx1500\\cellx3000\\pard\\intbl a\\cell b\\cell\\row "
         "\\trowd\\trleft1500\\cellx3000\\pard\\intbl c\\cell\\row \\pard after\\par",
         {"<td colspan=\"1\" class=\"td"},
         0},
    };
    for (const Case &c : cases) {
        auto doc = Load(c.rtf);
        const EpubPackage package = Export(*doc);
        const std::string &chapter = package["Ops/001.html"];
        for (const std::string &text : c.present)
            EXPECT_NE(chapter.find(text), std::string::npos) << c.name << ": " << text;
        EXPECT_EQ(Count(chapter, "<tr style=\"height:0;border:none\">"), c.extraRows) << c.name;
        if (c.extraRows) {
            // The pattern passes over cells written with a colspan, which leaves the closing
            // row's, one for each of the three columns.
            EXPECT_EQ(Count(chapter, "<td class=\"td"), 3u) << c.name;
        }
        // Converted to a string because comparing the pointers with == would compare addresses,
        // not text.
        if (std::string(c.name) == "vertical merge") {
            // The second row has no cell for the merged column.
            const size_t second = chapter.find("<tr>", chapter.find("</tr>"));
            // Cuts out the second row, from its opening tag to the next closing one. Its one cell
            // is c, since a reaches down over the merged column.
            EXPECT_EQ(Count(chapter.substr(second, chapter.find("</tr>", second) - second), "<td"),
                      1u);
        }
        if (std::string(c.name) == "row starting further right") {
            // The class number depends on the styles met so far, so it is captured here and used
            // to look up the matching rule in the style sheet.
            const std::regex filler("<td colspan=\"1\" class=\"td([0-9]+)\">");
            std::smatch m;
            ASSERT_TRUE(std::regex_search(chapter, m, filler));
            EXPECT_NE(package["Ops/style.css"].find(".td" + m[1].str() + "{border:none}"),
                      std::string::npos);
        }
    }
}

TEST_F(EpubWriterTest, FloatsSpacesNotesAndLists)
{
    // A picture shape with text wrapped round it and posh 3, aligned to the right. The distance of
    // 114300 EMU, which is 9 points, applies to its left side, so the expected margin has zeros
    // for the other three.
    const std::string floatRight =
        "{\\shp{\\*\\shpinst\\shpleft0\\shptop0\\shpright1440\\shpbottom1440\\shpwr2"
        "{\\sp{\\sn shapeType}{\\sv 75}}{\\sp{\\sn posh}{\\sv 3}}{\\sp{\\sn dxWrapDistLeft}"
        "{\\sv 114300}}{\\sp{\\sn pib}{\\sv " +
        Png(16, 16) + "}}}{\\shprslt x}}";
    // The level text is two characters long, the number's placeholder and a full stop, so the
    // labels read "1.", "2." and so on.
    const std::string lists =
        "{\\*\\listtable{\\list{\\listlevel\\levelnfc0\\levelstartat1{\\leveltext \\'02\\'00.;}"
        "{\\levelnumbers\\'01;}\\fi-360\\li720}\\listid5}}"
        "{\\*\\listoverridetable{\\listoverride\\listid5\\ls1}}";
    auto doc =
        Load("\\pard " + floatRight +
                 "Beside the float.\\par"
                 "\\pard   Two spaces lead, two  inside.\\par"
                 "\\pard Noted{\\super\\chftn{\\footnote\\pard{\\super\\chftn} The note.}}.\\par"
                 "\\pard\\ls1\\fi-360\\li720 One\\par\\pard\\ls1\\fi-360\\li720 Two\\par"
                 "\\pard Break.\\par\\pard\\ls1\\fi-360\\li720 Three\\par",
             kStyles + lists);
    // Asks for the curly brackets round note marks, the bit that the fixture clears.
    GetOptionsHolder().LoadSave.Flags |= 0x1000;
    const EpubPackage package = Export(*doc);
    const std::string &chapter = package["Ops/001.html"];
    EXPECT_NE(chapter.find("style=\"float:right;margin:0 0 0 "), std::string::npos) << chapter;
    // HTML collapses runs of spaces, so both leading ones become no-break spaces (C2 A0 in UTF-8).
    // Of the two inside the sentence just the first does, which keeps a place where the line can
    // break.
    EXPECT_NE(chapter.find("\xC2\xA0\xC2\xA0Two spaces lead, two\xC2\xA0 inside."),
              std::string::npos);
    // The note mark between curly brackets, in the text and in the notes file's back link.
    EXPECT_TRUE(package.Has("Ops/notes.html"));
    // The digit may or may not be wrapped in a span, depending on its character format, so the
    // pattern allows both.
    const std::regex mark(R"(>\{(<span class="t[0-9]+">)?1(</span>)?\}</a>)");
    EXPECT_TRUE(std::regex_search(chapter, mark)) << chapter;
    EXPECT_TRUE(std::regex_search(package["Ops/notes.html"], mark));
    EXPECT_NE(package["Ops/notes.html"].find("href=\"001.html#a"), std::string::npos);
    // The list that continues at item 3 after a plain paragraph keeps its literal label.
    EXPECT_EQ(chapter.find("<li "), std::string::npos);
    EXPECT_EQ(chapter.find("<ol"), std::string::npos);
    EXPECT_NE(chapter.find("3."), std::string::npos);
}

// Without continuous note numbers a mark reads as the printed page shows it: notes
// numbered again on every page both read "i" on their two pages, whatever view is shown.
TEST_F(EpubWriterTest, NoteMarksFollowThePrintedPagesUnlessContinuous)
{
    const std::string note = "{\\super\\chftn{\\footnote\\pard{\\super\\chftn} A note.}}";
    // \ftnrstpg restarts the note numbers on each page and \ftnnrlc writes them as lower-case
    // roman numerals. The page break puts the two notes on different pages.
    const std::string body = "\\ftnrstpg\\ftnnrlc\\pard First" + note + ".\\par\\page" +
                             "\\pard Second" + note + ".\\par";
    const std::regex firstMark(R"(>(<span class="t[0-9]+">)?i(</span>)?</a>)");
    // Draft view is tried as well, because the marks have to follow the printed pages even when
    // the document is not shown in pages.
    for (const int32_t view : {vmPrintLayout, vmDraft}) {
        auto doc = Load(body);
        doc->SetViewMode(view);
        // Without 0x800 each page counts from i again. The bit is set again further down, so both
        // passes of the loop start by clearing it.
        GetOptionsHolder().LoadSave.Flags &= ~0x800;
        std::string chapter = AllChapters(Export(*doc));
        // The distance between the two iterators is the number of matches: one mark in each
        // chapter text.
        EXPECT_EQ(std::distance(std::sregex_iterator(chapter.begin(), chapter.end(), firstMark),
                                std::sregex_iterator()),
                  2)
            << chapter;
        // The export may need the printed layout, but must hand the document back in the view it
        // had.
        EXPECT_EQ(doc->ViewMode(), view);
        GetOptionsHolder().LoadSave.Flags |= 0x800;
        chapter = AllChapters(Export(*doc));
        // Numbered through the document, the second note becomes ii.
        EXPECT_NE(chapter.find(">ii<"), std::string::npos) << chapter;
    }
}

TEST_F(EpubWriterTest, PlainNumberedListsBecomeHtmlLists)
{
    // Two separate lists: number format 0 gives decimal numbers and 4 lower-case letters.
    const std::string lists =
        "{\\*\\listtable{\\list{\\listlevel\\levelnfc0\\levelstartat1{\\leveltext \\'02\\'00.;}"
        "{\\levelnumbers\\'01;}\\fi-360\\li720}\\listid5}"
        "{\\list{\\listlevel\\levelnfc4\\levelstartat1{\\leveltext \\'02\\'00.;}"
        "{\\levelnumbers\\'01;}\\fi-360\\li720}\\listid6}}"
        "{\\*\\listoverridetable{\\listoverride\\listid5\\ls1}{\\listoverride\\listid6\\ls2}}";
    auto doc = Load("\\pard Before.\\par\\pard\\ls1\\fi-360\\li720 One\\par"
                    "\\pard\\ls1\\fi-360\\li720 Two\\par\\pard Between.\\par"
                    "\\pard\\ls2\\fi-360\\li720 Alpha\\par",
                    kStyles + lists);
    const EpubPackage package = Export(*doc);
    const std::string &chapter = package["Ops/001.html"];
    // Compared as one piece to fix the order: the plain paragraph closes the first list and the
    // second opens a new one. The labels are gone from the items, since the style sheet's list
    // types produce them. Lines end in \r\n.
    EXPECT_NE(
        chapter.find("<ol>\r\n<li class=\"li0\">One</li>\r\n<li class=\"li0\">Two</li>\r\n"
                     "</ol>\r\n<p class=\"p0\">Between.</p>\r\n<ol>\r\n<li class=\"li1\">Alpha</li>"
                     "\r\n</ol>"),
        std::string::npos)
        << chapter;
    const std::string &css = package["Ops/style.css"];
    EXPECT_NE(css.find("ol,ul{margin:0}"), std::string::npos);
    EXPECT_NE(css.find(".li0{list-style-type:decimal"), std::string::npos);
    EXPECT_NE(css.find(".li1{list-style-type:lower-alpha"), std::string::npos);
    // With "Save manual lists" the labels are text.
    GetOptionsHolder().General.FlagsDOff = 0x80;
    // The same document exported again. The temporary package lives until the end of the
    // statement, so the reference into it stays valid for find.
    EXPECT_NE(Export(*doc)["Ops/001.html"].find("1. One"), std::string::npos);
}

TEST_F(EpubWriterTest, EmbeddedFontsAndSymbolGlyphs)
{
    // The header starts with its own font table, so Load adds none. It has to define \f0 as well
    // as the symbol font \f1.
    auto doc = Load("\\pard Plain {\\b bold} text {\\f1 aab}.\\par",
                    "{\\fonttbl{\\f0 Liberation Serif;}{\\f1\\fcharset2 Symbol;}}" + kStyles);
    GetOptionsHolder().LoadSave.EbookFntSave = 2;
    EpubPackage package = Export(*doc);
    // The empty suffix takes in fonts of whatever extension.
    const std::vector<std::string> fonts = package.Named("Ops/fonts/", "");
    ASSERT_FALSE(fonts.empty());
    // A blank in the name would break the unquoted url() in the style sheet.
    for (const std::string &font : fonts)
        EXPECT_EQ(font.find(' '), std::string::npos) << font;
    const std::string &css = package["Ops/style.css"];
    // The text uses regular and bold, and each face gets a rule and a file of its own.
    EXPECT_NE(css.find("@font-face{font-family:\"Liberation Serif\";font-style:normal;"
                       "font-weight:normal;src:url(fonts/"),
              std::string::npos)
        << css;
    EXPECT_NE(css.find("font-weight:bold;src:url(fonts/"), std::string::npos);
    EXPECT_NE(package["Ops/content.opf"].find("<item id=\"idfont1\" href=\"fonts/"),
              std::string::npos);
    // Two equal symbol characters in one format make one glyph picture.
    const std::string &chapter = package["Ops/001.html"];
    // Of "aab", the two a's share img1.png and the b gets img2.png.
    EXPECT_EQ(Count(chapter, "<img src=\"images/img1.png\" alt=\"img1.png\"/>"), 2u) << chapter;
    EXPECT_EQ(Count(chapter, "images/img2.png"), 1u);
    EXPECT_EQ(package.Named("Ops/images/", ".png").size(), 2u);
    // A font named among the exceptions is not embedded.
    GetOptionsHolder().LoadSave.EbookFntEmbedEx = u"Liberation Serif||Other";
    package = Export(*doc);
    // Looks for the name as it stands in a @font-face rule, followed by font-style. The font may
    // still be named in ordinary rules, since leaving it out concerns the embedding alone.
    EXPECT_EQ(package["Ops/style.css"].find("Liberation Serif\";font-style"), std::string::npos);
}

TEST_F(EpubWriterTest, TheDocumentIsAsBeforeTheExport)
{
    // Brings together things the export treats specially: a bookmark named toc, a picture large
    // enough for a cover, a page break inside a paragraph and a heading.
    auto doc = Load("\\pard{\\*\\bkmkstart toc}{\\*\\bkmkend toc}Contents\\par\\pard " +
                    Png(300, 400) + "\\par\\pard A\\page B\\par\\pard\\s1 Heading\\par");
    // A text dump of the whole model, so a change left anywhere it covers shows up in the
    // comparison. The undo count and the view mode are compared separately.
    const std::string before = DumpDocumentModel(*doc);
    const int32_t history = doc->History().Count();
    const int32_t viewMode = doc->ViewMode();
    const EpubPackage package = Export(*doc);
    EXPECT_EQ(DumpDocumentModel(*doc), before);
    // An equal count shows that the export leaves no step behind for the user to undo.
    EXPECT_EQ(doc->History().Count(), history);
    EXPECT_EQ(doc->ViewMode(), viewMode);
    // The toc bookmark is empty, yet its position is enough for the guide's entry.
    EXPECT_NE(
        package["Ops/content.opf"].find("<reference type=\"toc\" title=\"Table of Contents\""),
        std::string::npos);
}

} // namespace

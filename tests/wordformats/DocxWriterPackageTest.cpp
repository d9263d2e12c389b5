// The DOCX writer's package: which parts and relationships a document gets, its
// properties, its media, and saves that cannot complete.
#include "DocxWriterTestSupport.h"

#include "document/shapes/TShape.h"
#include "support/HeadlessDocumentServices.h"
#include "tests/platform/ScopedFileSizeLimit.h"
#include "tests/support/HexText.h"

#include <sys/stat.h>

namespace {

using DocxWriterPackageTest = DocxWriteTest;

// Saves documents and looks at the package as a whole: the parts it holds, the relationships that
// lead to them, the property parts and the media. Most tests change a field of the document
// between reading and saving, then inspect the map that Save returns. The last test goes through
// SaveTo instead, with a path of its own and an answer to the question a failing save asks, and
// compares the file on disk.
const std::string kPlain = "{\\rtf1\\ansi Text\\par}";
// The smallest document with a list: one simple level, and \ls1 in the paragraph leads through the
// override to list 7. Without a list in use the package has no numbering part.
const std::string kList =
    "{\\rtf1\\ansi{\\*\\listtable{\\list\\listsimple{\\listlevel\\levelnfc0\\levelstartat1"
    "{\\leveltext\\'02\\'00.;}{\\levelnumbers\\'01;}}\\listid7}}{\\*\\listoverridetable"
    "{\\listoverride\\listid7\\listoverridecount0\\ls1}}\\pard\\ls1 Item\\par}";

// Parts present or absent, by document.
TEST_F(DocxWriterPackageTest, PartsFollowWhatTheDocumentHolds)
{
    // The separators value replaces whatever reading the text put into NoteSeparators.
    struct Case
    {
        const char *name;
        std::string rtf;
        uint8_t separators;
        std::vector<std::string> present;
        std::vector<std::string> absent;
    };
    // None of the texts has a note. With value 3 both note parts are left out; with value 1 both
    // are written, since a separator setting that is not complete has to be recorded in them.
    const Case cases[] = {
        {"no lists",
         kPlain,
         3,
         {"word/document.xml", "word/styles.xml", "word/settings.xml", "docProps/core.xml",
          "docProps/app.xml", "_rels/.rels", "word/_rels/document.xml.rels"},
         {"word/numbering.xml", "word/footnotes.xml", "word/endnotes.xml"}},
        {"a list", kList, 3, {"word/numbering.xml"}, {}},
        {"separators not both set", kPlain, 1, {"word/footnotes.xml", "word/endnotes.xml"}, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        auto doc = Rtf(c.rtf);
        doc->NoteSeparators = c.separators;
        const DocxParts parts = Save(*doc);
        for (const std::string &part : c.present)
            EXPECT_TRUE(parts.count(part)) << part;
        for (const std::string &part : c.absent)
            EXPECT_FALSE(parts.count(part)) << part;
        const std::string &rels = parts.at("word/_rels/document.xml.rels");
        // The relationship and the part must come and go together, or the package would point at a
        // part it does not hold.
        EXPECT_EQ(rels.find("numbering") != std::string::npos,
                  parts.count("word/numbering.xml") > 0);
        // The search finds the end of the relationship's type, so the id rId0 belongs to the
        // settings part in each of these packages.
        EXPECT_NE(Element(rels, "Relationship", "Id=\"rId0\"").find("/settings\""),
                  std::string::npos);
    }
}

// Both note parts exist here, but the endnotes part must not contain the separator line, as bit 0
// stands for the footnotes alone.
TEST_F(DocxWriterPackageTest, SeparatorNotesCarryTheDocumentsSeparators)
{
    auto doc = Rtf(kPlain);
    doc->NoteSeparators = 1; // footnote separators only
    const DocxParts parts = Save(*doc);
    const std::string &footnotes = parts.at("word/footnotes.xml");
    EXPECT_NE(footnotes.find("<w:footnote w:type=\"separator\" w:id=\"0\">"), std::string::npos);
    EXPECT_NE(footnotes.find("<w:footnote w:type=\"continuationSeparator\" w:id=\"1\">"),
              std::string::npos);
    EXPECT_NE(footnotes.find("<w:r><w:separator/></w:r>"), std::string::npos);
    EXPECT_EQ(parts.at("word/endnotes.xml").find("<w:separator/>"), std::string::npos);
}

// Dates are days since 30 December 1899 with the time as the fraction: 45000.5 is noon on 15 March
// 2023, and 45001.25 is 6:00 the next day. The creation time is not set here and is expected to be
// 45000.5; a revision at that same moment writes no dcterms:modified.
TEST_F(DocxWriterPackageTest, CorePropertiesComeFromTheDocument)
{
    struct Case
    {
        const char *name;
        const char16_t *author;
        double revised;
        std::vector<std::string> present;
        std::vector<std::string> absent;
    };
    const Case cases[] = {
        {"revised when created",
         u"Ann",
         45000.5,
         {"<dc:creator>Ann</dc:creator>",
          "<dcterms:created xsi:type=\"dcterms:W3CDTF\">2023-03-15T12:00:00Z</dcterms:created>"},
         {"dcterms:modified"}},
        {"revised later",
         u"Ann",
         45001.25,
         {"<dcterms:modified xsi:type=\"dcterms:W3CDTF\">2023-03-16T06:00:00Z</dcterms:modified>"},
         {}},
        {"no author", u"", 45000.5, {"<dcterms:created"}, {"dc:creator", "cp:lastModifiedBy"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        auto doc = Rtf(kPlain);
        doc->Properties.Author = c.author;
        doc->Revised = c.revised;
        // Save returns a temporary map, so the part is copied; a reference into the map would
        // dangle after this statement.
        const std::string core = Save(*doc).at("docProps/core.xml");
        for (const std::string &text : c.present)
            EXPECT_NE(core.find(text), std::string::npos) << text << "\n" << core;
        for (const std::string &text : c.absent)
            EXPECT_EQ(core.find(text), std::string::npos) << text;
    }
}

// The expected text is one piece, so the paragraph count, the application name and the version
// comment must follow each other directly.
TEST_F(DocxWriterPackageTest, ApplicationIsTheProgramWithItsVersion)
{
    auto doc = Rtf("{\\rtf1\\ansi One\\par Two\\par}");
    const std::string app = Save(*doc).at("docProps/app.xml");
    EXPECT_NE(app.find("<Paragraphs>2</Paragraphs><Application>Quillmar Word Processor"
                       "</Application><!-- qmr:appVersion=4.4.3.7 -->"),
              std::string::npos)
        << app;
    // A single carriage return stands between the XML declaration and the root element. The
    // comparison starts at offset 0, so nothing, a byte order mark included, may come before the
    // declaration.
    const std::string header = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\r<";
    EXPECT_EQ(app.substr(0, header.size()), header);
}

// The page count recorded when the document was read is replaced by the laid-out one.
TEST_F(DocxWriterPackageTest, ThePageCountIsTheLaidOutOne)
{
    // Declared before the document and therefore destroyed after it, so it is there for the whole
    // of the save.
    HeadlessDocumentServices layout;
    auto doc = Rtf("{\\rtf1\\ansi One\\page Two\\par}");
    // Differs from the 2 pages that the \page break makes, so a count carried over unchanged would
    // show.
    doc->Properties.Pages = 7; // as the file it was read from said
    const std::string app = Save(*doc).at("docProps/app.xml");
    EXPECT_NE(app.find("<Pages>2</Pages>"), std::string::npos) << app;
}

// Pictures of the fixture: PNG, JPEG, a metafile and SVG, each stored once.
TEST_F(DocxWriterPackageTest, PicturesAreStoredOnceAsPngOrJpeg)
{
    auto doc = Fixture("pictures.rtf");
    const DocxParts parts = Save(*doc);
    std::vector<std::string> media;
    for (const auto &[name, bytes] : parts)
        if (name.starts_with("word/media/"))
            media.push_back(name);
    // These are all the kinds of media the writer may store for this fixture, so the metafile must
    // have been converted.
    for (const std::string &name : media)
        EXPECT_TRUE(name.ends_with(".png") || name.ends_with(".jpeg") || name.ends_with(".svg"))
            << name;
    const std::string &rels = parts.at("word/_rels/document.xml.rels");
    // Equal counts mean one image relationship for each stored file, with none left over on either
    // side.
    EXPECT_EQ(CountOf(rels, "relationships/image\""), media.size());
    // The content type is declared once for the extension, which is why JPEG files must be named
    // .jpeg to be covered by it.
    EXPECT_NE(parts.at("[Content_Types].xml").find("Extension=\"jpeg\" ContentType=\"image/jpeg\""),
              std::string::npos);
}

// The metafile comes out as a PNG, while the JPEG keeps its format. The same picture stands twice
// in the text: two drawings refer to it, but there is one image relationship.
TEST_F(DocxWriterPackageTest, FirstPictureNamesImage1ByItsKind)
{
    struct Case
    {
        const char *name;
        const char *blip;
        const char *file;
        const char *media;
    };
    const Case cases[] = {
        {"metafile", "\\emfblip", "pictures/mf-shapes.emf", "word/media/image1.png"},
        {"jpeg", "\\jpegblip", "pictures/jpeg-baseline.jpg", "word/media/image1.jpeg"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        std::ifstream in(std::string(QM_TEST_DATA_DIR) + "/" + c.file, std::ios::binary);
        const std::string bytes{std::istreambuf_iterator<char>(in), {}};
        // The goal size ends with a space, which keeps the hex digits out of the number.
        const std::string pict =
            std::string("{\\pict") + c.blip + "\\picwgoal1440\\pichgoal720 " + HexText(bytes) + "}";
        auto doc = Rtf("{\\rtf1\\ansi " + pict + pict + "\\par}");
        const DocxParts parts = Save(*doc);
        EXPECT_TRUE(parts.count(c.media));
        EXPECT_FALSE(parts.count(std::string(c.media).replace(17, 1, "2")));
        const std::string &document = parts.at("word/document.xml");
        EXPECT_EQ(CountOf(document, "<a:blip r:embed=\"rId"), 2u);
        EXPECT_EQ(CountOf(parts.at("word/_rels/document.xml.rels"), "relationships/image\""), 1u);
    }
}

// A save that cannot complete asks, and leaves the file as it was.
TEST_F(DocxWriterPackageTest, FailedSaveLeavesThePreviousFile)
{
    // The spoil function runs just before the save and restore straight after it, so the obstacle
    // affects nothing but the save.
    struct Case
    {
        const char *name;
        std::function<void(const std::string &path, TDoc &doc)> spoil;
        std::function<void()> restore;
    };
    // Lives outside the table because one function creates the limit and another drops it; both
    // capture it by reference.
    std::unique_ptr<ScopedFileSizeLimit> limit;
    const Case cases[] = {
        {"read-only folder",
         [](const std::string &path, TDoc &) {
             ::chmod(std::filesystem::path(path).parent_path().c_str(), 0500);
         },
         [this] { ::chmod(folder.c_str(), 0700); }},
        {"write failure",
         [&](const std::string &, TDoc &) { limit = std::make_unique<ScopedFileSizeLimit>(6000); },
         [&] { limit.reset(); }},
        {"media source removed",
         [](const std::string &, TDoc &doc) {
             // Handles start at 1 and the count itself is a valid handle, hence the <=. A handle
             // may have no shape, and those are skipped.
             for (ObjectHandle h = 1; h <= doc.ShapeHandleCount(); ++h)
                 if (TShape *shape = doc.Shape(h))
                     std::filesystem::remove(platform::WideToUtf8(shape->Picture().ImageFile()));
         },
         [] {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        if (::geteuid() == 0 && std::string(c.name) == "read-only folder")
            continue; // the superuser writes anyway
        auto doc = Fixture("pictures.rtf");
        std::string noise;
        for (int i = 0; i < 4000; ++i)
            noise += static_cast<char>('a' + (i * 7919 % 26));
        doc->ParagraphAt(0)->AppendText(platform::Utf8ToWide(noise));
        const std::string path = PathOf(std::string("failed-") + c.name + ".docx");
        // The stream is a temporary and closes at the end of the statement, so the old content is
        // on disk before spoil can lock the folder or limit file sizes.
        std::ofstream(path, std::ios::binary) << "previous";
        int asked = 0;
        retry = [&](const UserMessage &) {
            ++asked;
            // Declining to retry makes the save give up, so the question must have come exactly
            // once.
            return false;
        };
        c.spoil(path, *doc);
        const FileResult result = SaveTo(*doc, path);
        c.restore();
        // The function refers to asked, a local of this iteration, and must not stay in the
        // fixture after it.
        retry = nullptr;
        EXPECT_FALSE(result.Succeeded);
        EXPECT_EQ(asked, 1);
        std::ifstream in(path, std::ios::binary);
        // The old content must be intact byte for byte; a partly written or emptied file fails
        // here.
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "previous");
    }
}

} // namespace

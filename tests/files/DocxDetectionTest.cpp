// Telling DOCX packages by the content types of their main part, and the package folder
// that detection leaves for the reader and the load removes.
#include "LoadTestSupport.h"

#include "files/FormatDetection.h"
#include "files/LoaderPackage.h"
#include "files/ReaderToolkit.h"
#include "foundation/FolderTrees.h"
#include "foundation/TempFiles.h"
#include "platform/Unicode.h"
#include "tests/support/ZipPackage.h"

#include <fcntl.h>

namespace {

// Small zip packages are written to disk and handed to DetectFormat, which must answer dfDocx when
// the content types entry declares a Word document or template as the main part, and dfText in the
// other cases. Detect sets up a load context by hand and takes it down again, so detection runs
// without a whole load around it. The remaining tests cover how a part name becomes a path below
// the package folder, and that a complete LoadFile leaves the temporary folder with as many
// entries as it had before.
constexpr const char *kMainType =
    "application/vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml";
constexpr const char *kTemplateType =
    "application/vnd.openxmlformats-officedocument.wordprocessingml.template.main+xml";

// An empty argument gives well-formed content types that declare no main part, which the "no main
// part type" case relies on.
std::string ContentTypes(const std::string &override)
{
    return "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">" +
           override + "</Types>";
}

class DocxDetectionTest : public LoadTest
{
protected:
    // The detected format and whether a package folder was left behind by the load.
    int32_t Detect(const ZipPackageEntries &entries, WideString *folder = nullptr)
    {
        const std::string path = WriteFile("");
        // EXPECT and not ASSERT, because the ASSERT macros return without a value and cannot be
        // used in a function that returns int32_t.
        EXPECT_TRUE(WriteZipPackage(path, entries));
        auto doc = NewDocumentWithoutWindow();
        TDocOpeningOptions options;
        TLoadContext context(*doc, options);
        context.FileHandle = ::open(path.c_str(), O_RDONLY);
        context.FileSize = static_cast<int64_t>(std::filesystem::file_size(path));
        context.ReadBuffer = AcquireScratchMemory();
        // Position and end both at the start of the buffer mean that nothing is buffered yet, so
        // LoaderFillBuffer does the first read.
        context.ReadPos = context.End = context.ReadBuffer->Data();
        LoaderFillBuffer(context);
        const int32_t format = DetectFormat(context);
        if (folder)
            *folder = context.PackageFolder;
        // The package object goes before its folder, so it never outlives the files below it. An
        // empty folder name means none was made, and DeleteFolderTree is not called.
        context.Package.reset();
        if (!context.PackageFolder.empty())
            DeleteFolderTree(context.PackageFolder, false);
        ::close(context.FileHandle);
        ReleaseScratchMemory(std::move(context.ReadBuffer));
        return format;
    }
};

TEST_F(DocxDetectionTest, TheMainPartIsFoundByItsContentType)
{
    // Bytes that do not compress, stored first: the parts lie beyond the first fill.
    std::string filler(40000, '\0');
    // A fixed seed gives the same bytes on every run. Unsigned arithmetic wraps, and the top byte
    // is kept: the first step gives 0x41C67EA6 and so the byte 0x41.
    uint32_t seed = 1;
    for (char &c : filler)
        c = static_cast<char>((seed = seed * 1103515245 + 12345) >> 24);
    const struct
    {
        const char *name;
        ZipPackageEntries entries;
        int32_t format;
    } cases[] = {
        {"document",
         {{"[Content_Types].xml",
           ContentTypes(std::string("<Override PartName=\"/word/document.xml\" ContentType=\"") +
                        kMainType + "\"/>")},
          {"word/document.xml", "<w:document/>"}},
         dfDocx},
        {"template",
         {{"[Content_Types].xml",
           ContentTypes(std::string("<Override PartName=\"/word/document.xml\" ContentType=\"") +
                        kTemplateType + "\"/>")}},
         dfDocx},
        {"main part elsewhere, after a large entry",
         {{"media/filler.bin", filler},
          {"[Content_Types].xml",
           ContentTypes(std::string("<Override PartName=\"/word/document2.xml\" ContentType=\"") +
                        kMainType + "\"/>")},
          {"word/document2.xml", "<w:document/>"}},
         dfDocx},
        {"no main part type",
         {{"[Content_Types].xml", ContentTypes("")}, {"word/document.xml", "<w:document/>"}},
         dfText},
        {"no content types",
         {{"word/document.xml", std::string("<w:document/>") + kMainType}},
         dfText},
        {"a spreadsheet",
         {{"[Content_Types].xml",
           ContentTypes("<Override PartName=\"/xl/workbook.xml\" "
                        "ContentType=\"application/"
                        "vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml\"/>")}},
         dfText},
    };
    // The template package has no word/document.xml and is still DOCX, while a document part with
    // the type's name in its own text is not: the declaration decides, not part names or matching
    // text.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Detect(c.entries), c.format);
    }
}

TEST_F(DocxDetectionTest, PartNamesStayInsideThePackageFolder)
{
    auto doc = NewDocumentWithoutWindow();
    TDocOpeningOptions options;
    TLoadContext context(*doc, options);
    // Just a string here: the test creates no such folder and compares the paths as text.
    context.PackageFolder = u"/tmp/pkg/";
    const struct
    {
        std::u16string_view name;
        std::u16string_view path; // empty: refused
    } cases[] = {
        {u"/word/document.xml", u"/tmp/pkg/word/document.xml"},
        {u"word\\media\\a.png", u"/tmp/pkg/word/media/a.png"},
        {u"/word/../../etc/passwd", u""},
        {u"../x.xml", u""},
        {u"//etc/passwd", u""},
        {u"C:/x.xml", u""},
        {u"", u""},
    };
    // One leading slash is dropped and backslashes become slashes. A second leading slash, a drive
    // letter, a ".." step or an empty name must give an empty path.
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.name.begin(), c.name.end()));
        EXPECT_EQ(PackagePartPath(context, c.name), c.path);
    }
}

// The load removes the package folder whatever the outcome; DOCX is refused for now.
TEST_F(DocxDetectionTest, TheLoadRemovesThePackageFolder)
{
    const std::string path = WriteFile("");
    ASSERT_TRUE(WriteZipPackage(
        path,
        {{"[Content_Types].xml",
          ContentTypes(std::string("<Override PartName=\"/word/document.xml\" ContentType=\"") +
                       kMainType + "\"/>")}}));
    // Counted after the test's own package is written, so that file cannot show up as a
    // difference. A default-constructed directory_iterator is the end.
    const auto before = std::distance(
        std::filesystem::directory_iterator(std::string(platform::WideToUtf8(GetTempFolder()))),
        {});
    TDocOpeningOptions options;
    options.Format = dfDetect;
    // Starts as true, so the load itself has to report the failure.
    bool ok = true;
    LoadFile(path, options, &ok);
    EXPECT_FALSE(ok);
    EXPECT_EQ(options.Format, dfDocx);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(
                                std::string(platform::WideToUtf8(GetTempFolder()))),
                            {}),
              before);
}

} // namespace

// Any bytes as the content.xml of a fixed ODT package, so that the walk over the body is
// reached at once: the package's styles give headings, lists, a master page with headers
// and a page layout with columns.
#include "ReaderFuzzing.h"

#include "foundation/archives/TZipFile.h"
#include "platform/Unicode.h"
#include "wordformats/WordFormatReaders.h"

#include <filesystem>
#include <fstream>
#include <string_view>
#include <unistd.h>

namespace {

// The content reaches these styles by their names: Standard, Heading_20_1, Strong and L1. Some
// values need working out by the reader: a heading size given as 150%, a first list level asking
// to display two levels, and columns sharing the width as 1* to 2*.
constexpr std::string_view kStyles =
    "<office:document-styles><office:styles>"
    "<style:default-style style:family=\"paragraph\"><style:text-properties "
    "fo:font-size=\"12pt\" style:font-name=\"F\"/></style:default-style>"
    "<style:style style:name=\"Standard\" style:family=\"paragraph\"/>"
    "<style:style style:name=\"Heading_20_1\" style:display-name=\"Heading 1\" "
    "style:family=\"paragraph\" style:default-outline-level=\"1\"><style:text-properties "
    "fo:font-size=\"150%\"/></style:style>"
    "<style:style style:name=\"Strong\" style:family=\"text\"><style:text-properties "
    "fo:font-weight=\"bold\"/></style:style>"
    "<text:outline-style style:name=\"Outline\"><text:outline-level-style text:level=\"1\" "
    "style:num-format=\"1\"/></text:outline-style>"
    "<text:list-style style:name=\"L1\"><text:list-level-style-number text:level=\"1\" "
    "style:num-format=\"a\" text:display-levels=\"2\"/><text:list-level-style-bullet "
    "text:level=\"2\" text:bullet-char=\"-\"/></text:list-style>"
    "<text:notes-configuration text:note-class=\"footnote\" style:num-format=\"i\"/>"
    "</office:styles><office:automatic-styles><style:page-layout style:name=\"pm1\">"
    "<style:page-layout-properties fo:page-width=\"8.5in\" fo:margin-left=\"1in\">"
    "<style:columns fo:column-count=\"2\"><style:column style:rel-width=\"1*\"/><style:column "
    "style:rel-width=\"2*\"/></style:columns></style:page-layout-properties></style:page-layout>"
    "</office:automatic-styles><office:master-styles><style:master-page style:name=\"Standard\" "
    "style:page-layout-name=\"pm1\"><style:header><text:p>H</text:p></style:header>"
    "<style:footer-left><text:p>F</text:p></style:footer-left></style:master-page>"
    "</office:master-styles><office:font-face-decls><style:font-face style:name=\"F\" "
    "svg:font-family=\"'DejaVu Sans', sans\"/></office:font-face-decls></office:document-styles>";

// The folder on disk that holds the package's parts and the finished package. The process id in
// its name keeps fuzzers running side by side from overwriting each other's files.
struct PackageFolder
{
    // Writes the two parts that stay the same for every input. Each stream is a temporary that
    // closes at the end of its statement, so the files are complete before an archive is made from
    // them.
    PackageFolder()
        : path(std::filesystem::temp_directory_path() /
               ("fuzz-odt-content-" + std::to_string(::getpid())))
    {
        std::filesystem::create_directories(path);
        std::ofstream(path / "mimetype", std::ios::binary)
            << "application/vnd.oasis.opendocument.text";
        std::ofstream(path / "styles.xml", std::ios::binary) << kStyles;
    }
    // Also removes content.xml and package.odt, which the runs add later.
    ~PackageFolder() { std::filesystem::remove_all(path); }

    WideString Wide(const char *name) const { return platform::Utf8ToWide((path / name).string()); }

    std::filesystem::path path;
};

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    RegisterWordFormatReaders();
    return StartFuzzedProgram(argc, argv);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // Made at the first input and kept for the later ones, so a run rewrites only the content and
    // the package. Being static, it is removed at normal exit; a run that crashes leaves the
    // folder behind.
    static const PackageFolder folder;
    // Opening for output truncates the file, so a short input keeps no tail of a longer one before
    // it. The stream closes at the end of this statement, ahead of AddFile below.
    std::ofstream(folder.path / "content.xml", std::ios::binary)
        .write(reinterpret_cast<const char *>(data), static_cast<std::streamsize>(size));
    TZipFile zip;
    if (!zip.CreateArchive(folder.Wide("package.odt")))
        return 0;
    // An ODF package wants mimetype as its first entry, stored without compression, so this call
    // has to come directly before that AddFile.
    zip.StoreNextUncompressed();
    // The calls run from left to right and stop at the first failure, so a package that is not
    // finished is never loaded.
    if (!zip.AddFile(folder.Wide("mimetype"), u"mimetype") ||
        !zip.AddFile(folder.Wide("content.xml"), u"content.xml") ||
        !zip.AddFile(folder.Wide("styles.xml"), u"styles.xml") || !zip.Finish())
        return 0;
    auto doc = NewDocumentWithoutWindow();
    TDocOpeningOptions options;
    options.FileName = folder.Wide("package.odt");
    // The format is given and not detected, so the load does not depend on recognising the
    // package.
    options.Format = dfOdt;
    // The result is dropped because a refused document is an ordinary outcome for arbitrary bytes.
    static_cast<void>(LoadDocument(*doc, options));
    return 0;
}

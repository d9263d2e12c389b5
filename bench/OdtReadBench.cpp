// ODT: reading generated packages whose content.xml holds formatted prose (paragraph and
// text styles, spans, repeated spaces, a list), about 10 MB of it and about 600 pages,
// through the real loading driver from a file. Bytes processed are those of content.xml.
#include "TextPages.h"

#include "document/TDoc.h"
#include "files/DocumentLoader.h"
#include "foundation/MessageBox.h"
#include "foundation/archives/TZipFile.h"
#include "platform/Unicode.h"
#include "support/HeadlessDocumentHost.h"
#include "wordformats/WordFormatReaders.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <unistd.h>

namespace {

constexpr size_t kTenMegabytes = 10 * 1024 * 1024;
// About 3,000 characters a page, two thirds of the markup being text.
constexpr size_t kSixHundredPages = 2700 * 1024;

// Builds content.xml with its styles first, then adds paragraphs until size is reached. The size
// is checked before each round, so the result runs over by up to one paragraph, perhaps a list,
// and the closing tags.
std::string Content(size_t size)
{
    std::string xml =
        "<?xml version=\"1.0\" "
        "encoding=\"UTF-8\"?><office:document-content><office:automatic-styles>"
        "<style:style style:name=\"P1\" style:family=\"paragraph\" "
        "style:parent-style-name=\"Standard\"><style:paragraph-properties fo:margin-top=\"0.1in\" "
        "fo:text-align=\"justify\"/></style:style>"
        "<style:style style:name=\"T1\" style:family=\"text\"><style:text-properties "
        "fo:font-weight=\"bold\"/></style:style>"
        "<style:style style:name=\"T2\" style:family=\"text\"><style:text-properties "
        "fo:font-style=\"italic\" fo:font-size=\"120%\"/></style:style>"
        "<text:list-style style:name=\"L1\"><text:list-level-style-bullet text:level=\"1\" "
        "text:bullet-char=\"-\"/></text:list-style>"
        "</office:automatic-styles><office:body><office:text>";
    // Characters outside ASCII are written as UTF-8 bytes, as the XML declaration promises. A hex
    // escape takes in every hex digit that follows it, so the next character must not be one: the
    // v after \xAF is fine, but an a or e there would be read as part of the escape.
    static const char *const sentences[] = {
        "The quick brown fox jumps over the lazy dog, and the dog does not mind at all. ",
        "<text:span text:style-name=\"T1\">Bold words</text:span> stand beside "
        "<text:span text:style-name=\"T2\">italic ones</text:span> and a caf\xC3\xA9 with a "
        "na\xC3\xAFve menu. ",
        "Numbers like 1,234.56 and quotes \xE2\x80\x9Clike these\xE2\x80\x9D keep<text:s "
        "text:c=\"2\"/>their place. ",
        "A longer clause follows here<text:tab/>with a tab before the sentence ends. "};
    for (size_t i = 0; xml.size() < size; ++i) {
        // A list of two items goes in ahead of paragraphs 60, 180, 300 and so on, one for every
        // 120 paragraphs.
        if (i % 120 == 60)
            xml += "<text:list text:style-name=\"L1\"><text:list-item><text:p>An item of the "
                   "list.</text:p></text:list-item><text:list-item><text:p>Another item."
                   "</text:p></text:list-item></text:list>";
        xml += "<text:p text:style-name=\"P1\">";
        // Twelve sentences are three rounds of the four. Starting at i makes neighbouring
        // paragraphs open differently with the same content in total: paragraph 1 takes sentences
        // 1, 2, 3, 0 and so on.
        for (size_t j = 0; j < 12; ++j)
            xml += sentences[(i + j) % 4];
        xml += "</text:p>";
    }
    return xml + "</office:text></office:body></office:document-content>";
}

// The package in a temporary folder, gone with the object.
struct ProsePackage
{
    // The process id keeps runs at the same time apart. Two packages alive together in one process
    // would share the folder, and the first destroyed would delete the other's files.
    explicit ProsePackage(size_t size)
        : folder(std::filesystem::temp_directory_path() /
                 ("qm-odt-bench-" + std::to_string(::getpid())))
    {
        std::filesystem::create_directories(folder);
        const std::string content = Content(size);
        contentSize = content.size();
        // The stream is a temporary, closed at the end of the statement, so the file is completely
        // written before the archive reads it. The same holds for content.xml below.
        std::ofstream(folder / "mimetype", std::ios::binary)
            << "application/vnd.oasis.opendocument.text";
        std::ofstream(folder / "content.xml", std::ios::binary) << content;
        TZipFile zip;
        // OpenDocument wants mimetype as the first entry and uncompressed, hence the order and the
        // call just before it. The comma expression lets that call stand in the chain as true. The
        // first step that fails ends the chain and leaves ok false.
        ok = zip.CreateArchive(Wide("prose.odt")) && (zip.StoreNextUncompressed(), true) &&
             zip.AddFile(Wide("mimetype"), u"mimetype") &&
             zip.AddFile(Wide("content.xml"), u"content.xml") && zip.Finish();
    }
    ~ProsePackage() { std::filesystem::remove_all(folder); }

    WideString Wide(const char *name) const
    {
        return platform::Utf8ToWide((folder / name).string());
    }

    std::filesystem::path folder;
    size_t contentSize = 0;
    bool ok = false;
};

// The package is written before the loop, so only creating and loading documents is timed, along
// with freeing the document of the round before.
void ReadOdtRepeatedly(benchmark::State &state, size_t size)
{
    const bool wasQuiet = SetMessageBoxQuiet(true);
    HeadlessDocumentHost host;
    RegisterWordFormatReaders();
    const ProsePackage package(size);
    if (!package.ok)
        state.SkipWithError("the package was not written");
    // Declared outside the loop so that the last document is still there for the page count, which
    // is taken after the timing. It is also destroyed before the package folder and the host,
    // which were made earlier.
    std::unique_ptr<TDoc> loaded;
    for (auto _ : state) {
        loaded = NewDocumentWithoutWindow();
        TDocOpeningOptions options;
        options.FileName = package.Wide("prose.odt");
        options.Format = dfOdt;
        if (!LoadDocument(*loaded, options))
            state.SkipWithError("the ODT file did not load");
    }
    if (loaded)
        state.counters["pages"] = TextPages(*loaded);
    // Uses the unpacked size of content.xml, since the compressed package would give a much lower
    // rate for the same work.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                            static_cast<int64_t>(package.contentSize));
    SetMessageBoxQuiet(wasQuiet);
}

void OdtRead(benchmark::State &state)
{
    ReadOdtRepeatedly(state, kTenMegabytes);
}
BENCHMARK(OdtRead)->Unit(benchmark::kMillisecond);

// The size is 2,764,800 bytes, or 4,608 for each of 600 pages. Two thirds of that, about 3,070,
// are characters of text.
void OdtRead600Pages(benchmark::State &state)
{
    ReadOdtRepeatedly(state, kSixHundredPages);
}
BENCHMARK(OdtRead600Pages)->Unit(benchmark::kMillisecond);

} // namespace

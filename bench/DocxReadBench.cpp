// DOCX: reading a generated package (prose in formatted runs, a table every few pages, some
// pictures) through the real loading driver, inflating included: one whose document.xml is
// about 20 MB, and one of 600 pages. Bytes processed are those of document.xml.
#include "document/TDoc.h"
#include "files/DocumentLoader.h"
#include "foundation/MessageBox.h"
#include "foundation/archives/TZipFile.h"
#include "platform/Unicode.h"
#include "support/HeadlessDocumentHost.h"
#include "wordformats/WordFormatReaders.h"

#include <benchmark/benchmark.h>

#include <QBuffer>
#include <QImage>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {

constexpr size_t kLongDocumentSize = 20 * 1024 * 1024;
// The generated prose lays out at about 190 pages per megabyte of document.xml.
constexpr size_t kSixHundredPagesSize = 3'180'000;
// The two intervals first meet after 1,200 paragraphs, where the table comes before the picture.
constexpr int kParagraphsPerTable = 120;
constexpr int kParagraphsPerPicture = 400;

// Declared once on the root element, these prefixes hold for every paragraph, table and picture
// below it.
const char *const kNamespaces =
    "xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\" "
    "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\" "
    "xmlns:wp=\"http://schemas.openxmlformats.org/drawingml/2006/wordprocessingDrawing\" "
    "xmlns:a=\"http://schemas.openxmlformats.org/drawingml/2006/main\" "
    "xmlns:pic=\"http://schemas.openxmlformats.org/drawingml/2006/picture\"";

// Three runs: plain, bold italic, and sized and coloured. xml:space keeps the space at the end of
// the first two, which a reader may otherwise drop. The number makes the text of each paragraph
// differ.
std::string Paragraph(int i)
{
    return "<w:p><w:pPr><w:spacing w:after=\"120\"/></w:pPr>"
           "<w:r><w:t xml:space=\"preserve\">The quick brown fox jumps over the lazy dog, and "
           "the dog does not mind at all. </w:t></w:r>"
           "<w:r><w:rPr><w:b/><w:i/></w:rPr><w:t xml:space=\"preserve\">Caf\xC3\xA9 and "
           "na\xC3\xAFve words stand beside plain ones. </w:t></w:r>"
           "<w:r><w:rPr><w:sz w:val=\"28\"/><w:color w:val=\"1F4E79\"/></w:rPr><w:t>A longer "
           "sentence follows here, number " +
           std::to_string(i) + ".</w:t></w:r></w:p>";
}

// One row is repeated five times, its four cells matching the four grid columns. A pct width
// counts fiftieths of a percent, so 5000 is the full width.
std::string Table()
{
    std::string cells;
    for (int c = 0; c < 4; ++c)
        cells += "<w:tc><w:tcPr><w:tcW w:w=\"2000\" w:type=\"dxa\"/></w:tcPr><w:p><w:r><w:t>Cell "
                 "text</w:t></w:r></w:p></w:tc>";
    std::string rows;
    for (int r = 0; r < 5; ++r)
        rows += "<w:tr>" + cells + "</w:tr>";
    return "<w:tbl><w:tblPr><w:tblW w:w=\"5000\" w:type=\"pct\"/></w:tblPr><w:tblGrid>"
           "<w:gridCol w:w=\"2000\"/><w:gridCol w:w=\"2000\"/><w:gridCol w:w=\"2000\"/>"
           "<w:gridCol w:w=\"2000\"/></w:tblGrid>" +
           rows + "</w:tbl>";
}

// The extent of 914400 is one inch in DrawingML units. rPic must equal the relationship Id in
// MakePackage; every picture refers to that one image part.
std::string Picture()
{
    return "<w:p><w:r><w:drawing><wp:inline><wp:extent cx=\"914400\" cy=\"914400\"/><a:graphic>"
           "<a:graphicData><pic:pic><pic:blipFill><a:blip r:embed=\"rPic\"/></pic:blipFill>"
           "</pic:pic></a:graphicData></a:graphic></wp:inline></w:drawing></w:r></w:p>";
}

std::string DocumentXml(size_t size)
{
    std::string xml =
        std::string("<?xml version=\"1.0\"?><w:document ") + kNamespaces + "><w:body>";
    // The size is tested only between paragraphs, so the result passes it by up to one paragraph
    // with its table and picture, and by the closing tags.
    for (int i = 0; xml.size() < size; ++i) {
        xml += Paragraph(i);
        if (i % kParagraphsPerTable == kParagraphsPerTable - 1)
            xml += Table();
        if (i % kParagraphsPerPicture == kParagraphsPerPicture - 1)
            xml += Picture();
    }
    return xml + "</w:body></w:document>";
}

std::string Png()
{
    QImage image(64, 64, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    QByteArray bytes;
    // The buffer writes into bytes and has to be open before save() can use it.
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes.toStdString();
}

// The package file with a document.xml of at least size bytes; its size in documentBytes.
std::string MakePackage(size_t size, size_t &documentBytes)
{
    // Source files and package share one folder, named after the process id to keep runs at the
    // same time apart.
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("qm-docx-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    const std::string document = DocumentXml(size);
    // Set before the steps that can fail, so the caller has the size of the XML even when no
    // package is made.
    documentBytes = document.size();
    const std::pair<std::string, std::string> parts[] = {
        {"[Content_Types].xml",
         "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
         "<Override PartName=\"/word/document.xml\" ContentType=\"application/"
         "vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml\"/></Types>"},
        {"word/document.xml", document},
        {"word/_rels/document.xml.rels",
         "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
         "<Relationship Id=\"rPic\" Type=\"image\" Target=\"media/p.png\"/></Relationships>"},
        {"word/media/p.png", Png()},
    };
    const std::string package = (folder / "bench.docx").string();
    TZipFile zip;
    // A package that cannot be made stays unnamed: the load then fails and the run says so.
    if (!zip.CreateArchive(platform::Utf8ToWide(package)))
        return {};
    int n = 0;
    for (const auto &[name, bytes] : parts) {
        // Sources are named 0 to 3, since part names with slashes would need subfolders.
        const std::string source = (folder / std::to_string(n++)).string();
        // The temporary stream is destroyed at the end of this statement, which flushes and closes
        // the file before AddFile is given its path.
        std::ofstream(source, std::ios::binary) << bytes;
        if (!zip.AddFile(platform::Utf8ToWide(source), platform::Utf8ToWide(name)))
            return {};
    }
    return zip.Finish() ? package : std::string();
}

void ReadPackage(benchmark::State &state, size_t size)
{
    const bool wasQuiet = SetMessageBoxQuiet(true);
    HeadlessDocumentHost host;
    RegisterWordFormatReaders();
    size_t documentBytes = 0;
    // The package is made outside the timed loop; opening and inflating it happen inside, on every
    // iteration.
    const std::string file = MakePackage(size, documentBytes);
    for (auto _ : state) {
        auto doc = NewDocumentWithoutWindow();
        TDocOpeningOptions options;
        options.FileName = platform::Utf8ToWide(file);
        // The format is left to be detected, so that work is timed too.
        options.Format = dfDetect;
        if (!LoadDocument(*doc, options))
            state.SkipWithError("the DOCX file did not load");
        else
            benchmark::DoNotOptimize(doc->MainCount());
    }
    // Counts the XML before compression, not the size of the package.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                            static_cast<int64_t>(documentBytes));
    std::filesystem::remove_all(std::filesystem::path(file).parent_path());
    SetMessageBoxQuiet(wasQuiet);
}

void DocxRead(benchmark::State &state)
{
    ReadPackage(state, kLongDocumentSize);
}
// With a fixed count of three the library does not call the function again to find one, so the
// package is not rebuilt for trial runs.
BENCHMARK(DocxRead)->Unit(benchmark::kMillisecond)->Iterations(3);

void DocxRead600Pages(benchmark::State &state)
{
    // At about 190 pages a megabyte, 3.18 million bytes come to about 604 pages.
    ReadPackage(state, kSixHundredPagesSize);
}
BENCHMARK(DocxRead600Pages)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

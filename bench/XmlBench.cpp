// The XML tree on a generated 20 MB main document part: prose in formatted runs and a
// table every few pages, parsed as the DOCX reader parses it and written back.
#include "files/xml/TXmlPass.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace {

constexpr size_t kDocumentPartSize = 20 * 1024 * 1024;
// The last of every 120 blocks is a table: blocks 119, 239 and so on, counted from zero.
constexpr int kParagraphsBetweenTables = 120;

// Two runs, one formatted and one plain. The entities and the two-byte UTF-8 letter make the
// parser decode text and not merely copy it.
const char *const kRun =
    "<w:r><w:rPr><w:rFonts w:ascii=\"Carlito\" w:hAnsi=\"Carlito\"/><w:b/><w:sz w:val=\"24\"/>"
    "</w:rPr><w:t xml:space=\"preserve\">Bold words &amp; a caf\xC3\xA9 </w:t></w:r>"
    "<w:r><w:t>plain running text that fills the line of a page as prose does, with "
    "&quot;quotes&quot; and numbers like 1,234.</w:t></w:r>";

// The size is a lower bound: it is tested before each block is added, so the text passes it by at
// most one paragraph or table plus the closing tags.
std::string MakeDocumentPart(size_t size)
{
    std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\r\n"
                      "<w:document xmlns:w=\"http://schemas.openxmlformats.org/"
                      "wordprocessingml/2006/main\"><w:body>";
    for (int par = 0; xml.size() < size; ++par) {
        if (par % kParagraphsBetweenTables == kParagraphsBetweenTables - 1) {
            xml += "<w:tbl><w:tblPr><w:tblW w:w=\"5000\" w:type=\"pct\"/></w:tblPr>";
            for (int row = 0; row < 4; ++row) {
                xml += "<w:tr>";
                for (int cell = 0; cell < 3; ++cell)
                    xml += "<w:tc><w:tcPr><w:tcW w:w=\"3000\" w:type=\"dxa\"/></w:tcPr><w:p>"
                           "<w:r><w:t>cell text</w:t></w:r></w:p></w:tc>";
                xml += "</w:tr>";
            }
            xml += "</w:tbl>";
            continue;
        }
        xml += "<w:p><w:pPr><w:pStyle w:val=\"BodyText\"/><w:spacing w:after=\"120\"/></w:pPr>";
        for (int run = 0; run < 3; ++run)
            xml += kRun;
        xml += "</w:p>";
    }
    return xml + "</w:body></w:document>";
}

// Built at the first call and kept, so both benchmarks work on the same bytes. Each calls it
// before its loop, which keeps the generating out of the timing.
const std::string &DocumentPart()
{
    static const std::string part = MakeDocumentPart(kDocumentPartSize);
    return part;
}

void BM_XmlParse(benchmark::State &state)
{
    InitXmlUnit();
    const std::string &part = DocumentPart();
    for (auto _ : state) {
        // Each round parses into a new pass, which owns the resulting tree through its release
        // list; no nodes pile up from round to round.
        auto pass = std::make_unique<TXmlPass>();
        benchmark::DoNotOptimize(
            TXML::LoadFromBytes(part, pass->ReleaseList(), {.TrimText = true}));
        // Releasing the tree is the end of the read, not parsing.
        state.PauseTiming();
        pass.reset();
        state.ResumeTiming();
    }
    // The rate is counted in bytes of XML read.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * part.size()));
}
BENCHMARK(BM_XmlParse)->Unit(benchmark::kMillisecond);

void BM_XmlWrite(benchmark::State &state)
{
    InitXmlUnit();
    TXmlPass pass;
    // Parsed once, outside the timing, and here without TrimText. The tree lives as long as the
    // pass, so the pass has to outlast the loop.
    const TXML *root = TXML::LoadFromBytes(DocumentPart(), pass.ReleaseList());
    size_t written = 0;
    for (auto _ : state) {
        const AnsiString xml = TXML::WriteToString(root, "", {}, DocumentPart().size());
        // The tree does not change between rounds, so the last size stands for each of them. The
        // rate is thus in bytes written, which need not equal the size of the source text.
        written = xml.size();
        benchmark::DoNotOptimize(xml.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * written));
}
BENCHMARK(BM_XmlWrite)->Unit(benchmark::kMillisecond);

} // namespace

// Reading pasted HTML: a generated 10 MB page of paragraphs, spans, lists and tables,
// loaded from memory through the real loading driver in the HTML load mode.
#include "document/TDoc.h"
#include "files/DocumentLoader.h"
#include "foundation/MessageBox.h"
#include "support/HeadlessDocumentHost.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

namespace {

constexpr size_t kHtmlPageSize = 10 * 1024 * 1024;

// Blocks are added whole, so the page ends a little past size, by at most one block and the
// closing tags.
std::string MakeWebPage(size_t size)
{
    std::string html =
        "<html><head><style>.k{color:#204080} p.n{margin:0 0 6pt 0}</style></head><body>";
    // The remainder picks the kind: blocks 0, 4, 8 are paragraphs, 1, 5, 9 lists, 2, 6, 10 tables,
    // and the rest justified divs.
    for (int block = 0; html.size() < size; ++block) {
        switch (block % 4) {
        case 0:
            html += "<p class=n>Plain words of a paragraph with <b>bold</b>, <i>italic</i> and "
                    "<span class=k style=\"font-size:13px\">styled</span> text &amp; a "
                    "<a href=\"https://example.org/page#part\">link</a>.</p>\n";
            break;
        case 1:
            html += "<ul><li>First item<li>Second item<ul><li>nested one<li>nested two</ul>"
                    "<li>Third item</ul>\n";
            break;
        case 2:
            html += "<table border=1><tr><th>Name<th>Value<th>Note<tr><td>alpha<td>1<td>first"
                    "<tr><td width=30%>beta<td>2<td>second</table>\n";
            break;
        default:
            html += "<div style=\"text-align:justify;line-height:1.2\">A longer block of "
                    "running text that wraps over several lines in the page, as news and "
                    "encyclopaedia pages have them.</div>\n";
        }
    }
    html += "</body></html>";
    // StartHTML is the offset of the markup from the start of the buffer, which is this header's
    // own length: 13 characters for the version line and 22 for the StartHTML line make 35. The
    // %010d padding keeps that length fixed, so a change to the header text needs a new number.
    char header[64];
    std::snprintf(header, sizeof header, "Version:0.9\r\nStartHTML:%010d\r\n", 35);
    return header + html;
}

void ReadHtmlPage(benchmark::State &state)
{
    const bool wasQuiet = SetMessageBoxQuiet(true);
    HeadlessDocumentHost host;
    const std::string page = MakeWebPage(kHtmlPageSize);
    for (auto _ : state) {
        auto doc = NewDocumentWithoutWindow();
        TDocOpeningOptions options;
        // The options are given a pointer and a length into page, so page is built before the
        // loop, outside the timing, and stays unchanged through it. The length has to fit in
        // int32_t, as 10 MB does.
        options.Init(reinterpret_cast<const uint8_t *>(page.data()),
                     static_cast<int32_t>(page.size()));
        options.Format = kHtmlLoadMode;
        if (!LoadDocument(*doc, options))
            state.SkipWithError("the page did not load");
        benchmark::DoNotOptimize(doc->MainCount());
    }
    // The rate counts the whole buffer, header included, once for each iteration.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                            static_cast<int64_t>(page.size()));
    SetMessageBoxQuiet(wasQuiet);
}
BENCHMARK(ReadHtmlPage)->Unit(benchmark::kMillisecond);

} // namespace

// ocBuildTableOfContents on a document of 600 pages with 500 headings, right-aligned page numbers,
// so the chained update that numbers the entries runs too; and the size search of a three-line drop
// cap with the measured fonts forgotten first.
#include "PaginationTiming.h"
#include "document/OperationDispatcher.h"
#include "document/TInlineCode.h"
#include "document/selection/SelectionFormats.h"
#include "document/styles/TStyleManager.h"
#include "editing/DropCapSizing.h"
#include "editing/FormatOperationHandlers.h"
#include "editing/fields/BookmarkOperations.h"
#include "editing/fields/FieldUpdate.h"
#include "editing/fields/HyperlinkOperations.h"
#include "editing/fields/TableOfContents.h"
#include "editing/text/TextOperationHandlers.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// One paragraph is made for each page, each ending in a page break; the first 500 are headings and
// the last 100 body text.
constexpr int32_t kPages = 600;
constexpr int32_t kHeadings = 500;

void RegisterOperations()
{
    // The static's initializer runs once per process, so repeated calls do not register the
    // handlers again.
    static const bool done = [] {
        RegisterTextOperations();
        RegisterFormatOperationHandlers();
        RegisterBookmarkOperations();
        RegisterHyperlinkOperations();
        RegisterFieldUpdateOperations();
        RegisterTableOfContentsOperations();
        return true;
    }();
    (void)done;
}

std::unique_ptr<TDoc> MakeDocument()
{
    auto doc = NewDocumentWithWindow();
    const TStyleList &defaults = StyleManager().DefaultList();
    // Styles are added in identifier order because the paragraphs below refer to them by index: 0
    // for body text, 1 to 3 for headings.
    for (TBuiltInStyleId id = bsNormal; id <= bsHeading1 + 2; ++id) {
        const int32_t index = doc->Styles().AddStyle(
            std::make_unique<TStyle>(&doc->Styles(), defaults[defaults.FindBuiltIn(id)]));
        // Base and Next are indexes into this document's own list, so the values copied from the
        // defaults are replaced: the first style has no base (-1), and the others build on index
        // 0.
        doc->Styles()[index].Base = id == bsNormal ? -1 : 0;
        doc->Styles()[index].Next = 0;
    }
    doc->Styles()[0].ParAttrs.OutlineLevel = kBodyTextOutlineLevel;
    for (int32_t i = 0; i < kPages; ++i) {
        // A new document already has paragraph 0, so that one is filled first and the rest are
        // appended.
        TPar &par = i == 0 ? *doc->ParagraphAt(0) : doc->AppendParagraph(spMain, NewPar(*doc));
        par.Attrs() = DefaultParAttrs();
        const bool heading = i < kHeadings;
        // Headings cycle through three levels: paragraph 4 gets style 2 and outline level 1. Style
        // indexes start one higher because 0 is the body style.
        par.Attrs().Style = heading ? 1 + i % 3 : 0;
        par.Attrs().OutlineLevel = heading ? int8_t(i % 3) : kBodyTextOutlineLevel;
        par.AppendText(heading ? u"A heading of the document" : u"Text of a page.");
        par.AppendCode(icSpecialChar, scPageBreak);
    }
    doc->ParagraphAt(kPages - 1)->AppendCode(icSpecialChar, scParMark);
    return doc;
}

void BuildTableOfContents600Pages(benchmark::State &state)
{
    // Never deleted, so the fonts and services outlive every document made here.
    static pagination_timing::Setup &setup = *new pagination_timing::Setup;
    (void)setup;
    RegisterOperations();
    TTOC_Options options;
    options.DigitSwitchSet = 1;
    int32_t pages = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // The operation changes the document, so each round needs a fresh one; building it and
        // laying out its pages stay outside the timing.
        std::unique_ptr<TDoc> doc = MakeDocument();
        PaginateAll(*doc);
        state.ResumeTiming();
        Perform(*doc, TBuildTableOfContentsRequest{options});
        state.PauseTiming();
        // The count must be read before the document is freed, and freeing it is kept out of the
        // timing too.
        pages = PageCount(*doc);
        doc.reset();
        state.ResumeTiming();
    }
    state.counters["pages"] = double(pages);
}
BENCHMARK(BuildTableOfContents600Pages)->Unit(benchmark::kMillisecond)->Iterations(3);

void DropCapSizeSearch(benchmark::State &state)
{
    static pagination_timing::Setup &setup = *new pagination_timing::Setup;
    (void)setup;
    auto doc = NewDocumentWithWindow();
    TPar &par = *doc->ParagraphAt(0);
    par.AppendText(u"When the evening came the boats were drawn up.");
    par.AppendCode(icSpecialChar, scParMark);
    TCharAttrs format;
    GetParCharFormatAt(*doc, 0, 1, format);
    // The text metrics and the target height for three lines do not change between rounds, so they
    // are worked out once and only the search is timed.
    const DropCapTextMetrics text = MeasureTextBeside(*doc, 0, 1);
    const int32_t target = DropCapTargetHeight(*doc, 0, text, 3);
    for (auto _ : state) {
        state.PauseTiming();
        // Without this, rounds after the first could reuse fonts already measured and the time
        // would no longer include measuring them.
        FontManager().Refresh();
        state.ResumeTiming();
        // The letter searched for is the first one of the paragraph's text.
        benchmark::DoNotOptimize(FindDropCapSize(format, u"W", text, target, doc->ScreenDpi()));
    }
}
BENCHMARK(DropCapSizeSearch)->Unit(benchmark::kMillisecond);

} // namespace

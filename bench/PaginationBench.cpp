#include "bench/BenchLineLayout.h"
#include "document/TDoc.h"
#include "document/TInlineCode.h"
#include "document/undo/ParTextSplice.h"
#include "document/undo/UndoRedo.h"
#include "layout/Pagination.h"
#include "layout/TDocLineContext.h"
#include "support/HeadlessDocumentHost.h"
#include "support/QuietPageLayout.h"

#include <benchmark/benchmark.h>

#include <array>
#include <memory>
#include <string>

namespace {

constexpr int32_t kDocumentPages = 1000;

const std::array<std::u16string_view, 12> kWords = {u"pages",  u"are",   u"built", u"only",
                                                    u"as",     u"far",   u"as",    u"a",
                                                    u"caller", u"asks,", u"then",  u"kept."};

// A document of prose paragraphs of six to ten lines, one section, US Letter pages.
struct PaginationSetup
{
    PaginationSetup()
    {
        doc = std::make_unique<TDoc>(false);
        uint32_t seed = 7;
        while (true) {
            AddParagraph(seed);
            if (doc->MainCount() % 50 != 0)
                continue;
            PaginateAll(*doc);
            if (PageCount(*doc) >= kDocumentPages)
                break;
            ClearPages(*doc);
        }
    }

    void AddParagraph(uint32_t &seed)
    {
        TPar *par = doc->ParagraphAt(0);
        if (par->Length() > 0)
            par = &doc->AppendParagraph(spMain, NewPar(*doc));
        par->Attrs() = DefaultParAttrs();
        seed = seed * 1103515245u + 12345u;
        const int32_t words = 90 + int32_t((seed >> 16) % 60);
        std::u16string text;
        for (int32_t i = 0; i < words; ++i)
            text += std::u16string(kWords[size_t(i) % kWords.size()]) + u" ";
        par->AppendText(text);
        par->AppendCode(icSpecialChar, scParMark);
    }

    BenchLineLayout<TDocLineContext> lines;
    HeadlessDocumentHost host;
    QuietPageLayout layout;
    std::unique_ptr<TDoc> doc;
};

PaginationSetup &Setup()
{
    // Kept to the end of the run: fonts and pools outlive the benchmarks.
    static PaginationSetup &setup = *new PaginationSetup;
    return setup;
}

// Lines and pages from nothing, as opening a document and asking for all pages does.
void PaginateFromScratch(benchmark::State &state)
{
    TDoc &doc = *Setup().doc;
    for (auto _ : state) {
        state.PauseTiming();
        ClearPages(doc);
        Setup().layout.ClearAllLineLayouts(doc);
        state.ResumeTiming();
        PaginateAll(doc);
    }
    state.counters["pages"] = double(PageCount(doc));
}
BENCHMARK(PaginateFromScratch)->Unit(benchmark::kMillisecond);

// One character typed in the middle of the document, and what the post-edit update then
// lays out: the paragraph in place, or the pages from the one before it to five more.
void RelayoutAfterOneCharacter(benchmark::State &state)
{
    TDoc &doc = *Setup().doc;
    PaginateAll(doc);
    const int32_t middle = doc.MainCount() / 2;
    int64_t repaginated = 0;
    int32_t k = 0;
    for (auto _ : state) {
        TPar &par = *doc.ParagraphAt(middle + (k++ % 20));
        std::vector<ObjectHandle> passed;
        const char16_t typed = u'x';
        InsertParText(par, InsertionByteOffset(par, 20, passed),
                      reinterpret_cast<const uint8_t *>(&typed), 2);
        TPostActions &actions = CurrentPostActions(doc);
        Setup().layout.ReflowParagraph(doc, par.GetIndex());
        if (actions.FirstPage != TPostActions::kNoPage) {
            ++repaginated;
            Setup().layout.Paginate(doc, actions.FirstPage, actions.FirstPage + 6);
            // The pages past those the update builds come back before the next edit.
            state.PauseTiming();
            PaginateAll(doc);
            state.ResumeTiming();
        }
        actions.Reset();
    }
    state.counters["repaginated"] = double(repaginated);
}
BENCHMARK(RelayoutAfterOneCharacter)->Unit(benchmark::kMicrosecond);

} // namespace

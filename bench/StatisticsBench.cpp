// The word-frequency count of a generated 600-page document, every paragraph's word list
// built afresh in each round (goal: under 1 s); and the statistics of the same document
// with its pages laid out (goal: at least 10 million characters a second). The statistics
// count pages, lines, paragraphs, sentences, words and characters; the pages are laid out
// before timing, so a round's layout pass finds them current and the time is the counting.
#include "PaginationTiming.h"
#include "document/DocumentStatistics.h"
#include "document/TDoc.h"
#include "document/TInlineCode.h"
#include "document/words/WordFrequencyTable.h"
#include "editing/WordFrequencies.h"
#include "support/LocatingPageLayout.h"

#include <benchmark/benchmark.h>

#include <array>
#include <memory>
#include <string>

namespace {

constexpr int32_t kDocumentPages = 600;
constexpr int32_t kEnglishUS = 0x0409;

// Common words, so phrases repeat as they do in prose.
const std::array<std::u16string_view, 40> kWords = {
    u"the",    u"report",  u"of",     u"a",      u"long",   u"day",    u"and",     u"night",
    u"was",    u"written", u"in",     u"to",     u"be",     u"or",     u"not",     u"house",
    u"river",  u"stone",   u"light",  u"quiet",  u"market", u"letter", u"window",  u"road",
    u"winter", u"garden",  u"people", u"we",     u"they",   u"kept",   u"walked",  u"found",
    u"old",    u"new",     u"small",  u"across", u"under",  u"every",  u"morning", u"town"};

struct Document
{
    Document()
    {
        doc = std::make_unique<TDoc>(false);
        uint32_t seed = 11;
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

    // Four to eight sentences of six to seventeen words.
    void AddParagraph(uint32_t &seed)
    {
        TPar *par = doc->ParagraphAt(0);
        if (par->Length() > 0)
            par = &doc->AppendParagraph(spMain, NewPar(*doc));
        par->Attrs() = DefaultParAttrs();
        par->AppendCode(caLanguage, kEnglishUS);
        auto next = [&seed](uint32_t range) {
            seed = seed * 1103515245u + 12345u;
            return (seed >> 16) % range;
        };
        std::u16string text;
        for (uint32_t sentence = 0, sentences = 4 + next(5); sentence < sentences; ++sentence) {
            const uint32_t words = 6 + next(12);
            for (uint32_t w = 0; w < words; ++w) {
                std::u16string word(kWords[next(kWords.size())]);
                if (w == 0)
                    word[0] = static_cast<char16_t>(word[0] - u'a' + u'A');
                text += word + (w + 1 < words ? u" " : u". ");
            }
        }
        par->AppendText(text);
        par->AppendCode(icSpecialChar, scParMark);
    }

    pagination_timing::Setup setup;
    LocatingPageLayout layout; // pages counted as laid out
    std::unique_ptr<TDoc> doc;
};

Document &Generated()
{
    // Kept to the end of the run: fonts and pools outlive the benchmarks.
    static Document &document = *new Document;
    return document;
}

void WordFrequenciesOf600Pages(benchmark::State &state)
{
    TDoc &doc = *Generated().doc;
    for (auto _ : state) {
        state.PauseTiming();
        FreeWordFrequencyTable(doc);
        for (int32_t i = 0; i < doc.ParagraphCount(); ++i) {
            TPar &par = *doc.ParagraphAt(i);
            par.SetFlags(par.Flags() & ~kParWordListBuilt);
        }
        state.ResumeTiming();
        benchmark::DoNotOptimize(GetWordFrequencies(doc));
    }
    state.counters["pages"] = double(PageCount(doc));
    state.counters["entries"] = double(WordFrequencyTableOf(doc)->Entries.size());
}
BENCHMARK(WordFrequenciesOf600Pages)->Unit(benchmark::kMillisecond)->Iterations(3);

void StatisticsWithPagesLaidOut(benchmark::State &state)
{
    TDoc &doc = *Generated().doc;
    TDocStatistics statistics;
    for (auto _ : state)
        ComputeStatistics(doc, false, statistics);
    state.SetItemsProcessed(state.iterations() * statistics.CharsWithSpaces);
    state.counters["pages"] = statistics.Pages;
}
BENCHMARK(StatisticsWithPagesLaidOut)->Unit(benchmark::kMillisecond);

} // namespace

// The find panel's hits of a word with about 10,000 occurrences in a generated document of
// about 1,000 pages, collected in idle slices as the panel collects them: the total time
// and the longest slice (goal: no slice over 120 ms).
#include "FindProse.h"
#include "PaginationTiming.h"
#include "document/DocSearchStates.h"
#include "sideboard/find/PanelHits.h"
#include "sideboard/find/SearchSettings.h"
#include "sideboard/find/TToken.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>

namespace {

constexpr size_t kMarkerEvery = 50;

TDoc &Document()
{
    static pagination_timing::Setup setup;
    // The search states are made first, so that they outlive the document at exit.
    static std::unique_ptr<TDoc> doc = [] {
        std::unique_ptr<TDoc> made = find_prose::MakeDocument(u"zebra", kMarkerEvery);
        SearchStateOf(*made);
        return made;
    }();
    return *doc;
}

void Restart(TDoc &doc)
{
    TDocSearchState &searched = SearchStateOf(doc);
    ResetFragment(*searched.PanelHits);
    searched.PanelHitRecords.clear();
    searched.PanelHitTexts.clear();
    searched.PanelResumePar = 0;
    searched.PanelCutOffSlices = 0;
}

void BM_CollectPanelHits(benchmark::State &state)
{
    TDoc &doc = Document();
    CreateFindTokens();
    SearchSettings() = TSearchSettings{};
    SearchSettings().FindText = u"zebra";
    double longest = 0;
    int32_t slices = 0;
    for (auto _ : state) {
        Restart(doc);
        slices = 0;
        while (SearchStateOf(doc).PanelResumePar >= 0) {
            const auto start = std::chrono::steady_clock::now();
            if (!CollectPanelHits(doc, SearchSettings().FindText)) {
                state.SkipWithError("the pattern does not compile");
                return;
            }
            const std::chrono::duration<double, std::milli> took =
                std::chrono::steady_clock::now() - start;
            longest = std::max(longest, took.count());
            ++slices;
        }
    }
    state.counters["hits"] = static_cast<double>(SearchStateOf(doc).PanelHitRecords.size());
    state.counters["slices"] = slices;
    state.counters["longest_slice_ms"] = longest;
}
BENCHMARK(BM_CollectPanelHits)->Unit(benchmark::kMillisecond);

} // namespace

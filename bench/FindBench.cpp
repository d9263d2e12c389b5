// Find Next walking a generated document of about 1,000 pages (3 million characters of
// prose, no page layout needed) without a hit: a literal word (goal: under 50 ms) and the
// wildcard patterns '<[a-z]@qx>' and '(<[a-z]@>) \1' (goal: each under 200 ms). The text
// has no doubled words and no word ending in "qx".
#include "FindProse.h"
#include "PaginationTiming.h"
#include "document/DocSearchStates.h"
#include "sideboard/find/FindEngine.h"
#include "sideboard/find/SearchSettings.h"
#include "sideboard/find/TToken.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace {

TDoc &Document()
{
    static pagination_timing::Setup setup;
    // The search states are made first, so that they outlive the document at exit.
    static std::unique_ptr<TDoc> doc = [] {
        std::unique_ptr<TDoc> made = find_prose::MakeDocument();
        SearchStateOf(*made);
        return made;
    }();
    return *doc;
}

void WalkWithoutHit(benchmark::State &state, const std::u16string &pattern, bool wildcards)
{
    TDoc &doc = Document();
    CreateFindTokens();
    SearchSettings().Options = wildcards ? kFindWildcards : 0;
    int32_t pos = 1;
    if (!FindTokens().Find.Compile(pattern, pos, wildcards, kCompileFind, 0)) {
        state.SkipWithError("the pattern does not compile");
        return;
    }
    TFindWalk walk;
    walk.Bound = {doc.ParagraphCount(), 0};
    for (auto _ : state) {
        TTextPos start{0, 0};
        const TFindResult result = FindFrom(doc, start, walk, nullptr);
        if (result.Found)
            state.SkipWithError("the pattern was found");
        benchmark::DoNotOptimize(result);
    }
    state.counters["paragraphs"] = doc.ParagraphCount();
}

void BM_FindLiteralWord(benchmark::State &state)
{
    WalkWithoutHit(state, u"zebra", false);
}
BENCHMARK(BM_FindLiteralWord)->Unit(benchmark::kMillisecond);

void BM_FindWordsEndingInQx(benchmark::State &state)
{
    WalkWithoutHit(state, u"<[a-z]@qx>", true);
}
BENCHMARK(BM_FindWordsEndingInQx)->Unit(benchmark::kMillisecond);

void BM_FindDoubledWords(benchmark::State &state)
{
    WalkWithoutHit(state, u"(<[a-z]@>) \\1", true);
}
BENCHMARK(BM_FindDoubledWords)->Unit(benchmark::kMillisecond);

} // namespace

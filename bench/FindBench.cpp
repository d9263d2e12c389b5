// Find Next walking a generated document of about 1,000 pages (3 million characters of
// prose, no page layout needed) without a hit: a literal word (goal: under 50 ms) and the
// wildcard patterns '<[a-z]@qx>' and '(<[a-z]@>) \1' (goal: each under 200 ms). The text
// has no doubled words and no word ending in "qx".
#include "PaginationTiming.h"
#include "document/TDoc.h"
#include "document/TInlineCode.h"
#include "document/TParAttrs.h"
#include "document/DocSearchStates.h"
#include "sideboard/FindEngine.h"
#include "sideboard/SearchSettings.h"
#include "sideboard/TToken.h"

#include <benchmark/benchmark.h>

#include <array>
#include <memory>
#include <string>

namespace {

// About 3,000 characters a page.
constexpr size_t kDocumentCharacters = 3'000'000;

const std::array<std::u16string_view, 24> kWords = {
    u"the",   u"report", u"of",    u"a",      u"long",  u"day",    u"and",   u"night",
    u"was",   u"written", u"in",   u"river",  u"stone", u"light",  u"quiet", u"market",
    u"letter", u"window", u"road", u"winter", u"garden", u"people", u"kept", u"town"};

std::unique_ptr<TDoc> MakeDocument()
{
    auto doc = std::make_unique<TDoc>(false);
    uint32_t seed = 58;
    auto next = [&seed](uint32_t range) {
        seed = seed * 1103515245u + 12345u;
        return (seed >> 16) % range;
    };
    size_t total = 0;
    size_t previous = kWords.size();
    while (total < kDocumentCharacters) {
        TPar *par = doc->ParagraphAt(0);
        if (par->Length() > 0)
            par = &doc->AppendParagraph(spMain, NewPar(*doc));
        par->Attrs() = DefaultParAttrs();
        std::u16string text;
        for (uint32_t words = 60 + next(60); words > 0; --words) {
            size_t word = next(kWords.size());
            if (word == previous)
                word = (word + 1) % kWords.size();
            previous = word;
            text += kWords[word];
            text += words % 12 == 1 ? u". " : u" ";
        }
        par->AppendText(text);
        par->AppendCode(icSpecialChar, scParMark);
        total += text.size() + 1;
    }
    return doc;
}

TDoc &Document()
{
    static pagination_timing::Setup setup;
    // The search states are made first, so that they outlive the document at exit.
    static std::unique_ptr<TDoc> doc = [] {
        std::unique_ptr<TDoc> made = MakeDocument();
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

// Hyphenation points of 100,000 English words with the system's US patterns (goal: over
// 200,000 words a second), and the first load of the system's English thesaurus (goal:
// under a second).
#include "platform/Unicode.h"
#include "proofing/BoundedFileRead.h"
#include "proofing/hyphenation/HyphPatternFile.h"
#include "proofing/hyphenation/TLangHyphData.h"
#include "proofing/thesaurus/TThesData.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace {

constexpr size_t kWordCount = 100000;

// The words of the system's US hunspell dictionary (without their affix flags), repeated
// up to the count.
std::vector<WideString> EnglishWords()
{
    std::ifstream in("/usr/share/hunspell/en_US.dic");
    std::vector<WideString> words;
    std::string line;
    std::getline(in, line); // the count
    while (std::getline(in, line))
        if (WideString word = platform::Utf8ToWide(line.substr(0, line.find('/'))); !word.empty())
            words.push_back(std::move(word));
    for (size_t i = 0; !words.empty() && words.size() < kWordCount; ++i)
        words.push_back(words[i]);
    words.resize(std::min(words.size(), kWordCount));
    return words;
}

void BM_HyphenatePointsOf100kEnglishWords(benchmark::State &state)
{
    TLangHyphData english(1033);
    const std::optional<AnsiString> patterns =
        ReadBoundedFile(u"/usr/share/hyphen/hyph_en_US.dic", kMaxPatternFileBytes);
    const std::vector<WideString> words = EnglishWords();
    if (!patterns || words.empty()) {
        state.SkipWithError("hyphen-en-us and hunspell-en-us are needed");
        return;
    }
    english.ReadPatterns(DecodePatternFile(*patterns));
    std::vector<int32_t> points;
    for (auto _ : state) {
        for (const WideString &word : words)
            english.GetHyphenPoints(word, points);
        benchmark::DoNotOptimize(points.data());
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(words.size()));
}
BENCHMARK(BM_HyphenatePointsOf100kEnglishWords)->Unit(benchmark::kMillisecond);

void BM_LoadEnglishSystemThesaurus(benchmark::State &state)
{
    for (auto _ : state) {
        const std::optional<AnsiString> bytes =
            ReadBoundedFile(u"/usr/share/mythes/th_en_US_v2.dat", kMaxThesaurusBytes);
        if (!bytes) {
            state.SkipWithError("mythes-en-us is needed");
            return;
        }
        const TThesData thesaurus = TThesData::Parse(*bytes);
        benchmark::DoNotOptimize(thesaurus.Headwords().data());
    }
}
BENCHMARK(BM_LoadEnglishSystemThesaurus)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

// Grouping the frequency list of a generated 1,000-page document with inflected forms on
// (goal: under 3 s). The document's 500,000 words are drawn from the first 20,000 words of
// the system's English (United States) hunspell dictionary, in sentences of ten, so that
// thousands of distinct words each ask for their related forms; the count itself runs once, before
// timing. Counters: the table's entries and the items listed.
#include "document/TDoc.h"
#include "document/TInlineCode.h"
#include "document/TPar.h"
#include "document/words/WordFrequencyTable.h"
#include "editing/WordFrequencies.h"
#include "platform/Unicode.h"
#include "proofing/overused/FrequencyList.h"
#include "support/HeadlessDocumentHost.h"

#include <benchmark/benchmark.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr const char *kEnglishDictionary = "/usr/share/hunspell/en_US.dic";
constexpr size_t kVocabulary = 20000;
constexpr int kPages = 1000;
constexpr int kWordsPerPage = 500;
constexpr int kWordsPerParagraph = 100;
constexpr int kWordsPerSentence = 10;
constexpr int32_t kEnglishUS = 1033;
constexpr int32_t kEnglish = 9;

std::vector<std::u16string> DictionaryWords()
{
    std::ifstream in(kEnglishDictionary);
    std::string line;
    std::getline(in, line); // the word count
    std::vector<std::u16string> words;
    while (words.size() < kVocabulary && std::getline(in, line)) {
        const std::string word = line.substr(0, line.find('/'));
        if (!word.empty())
            words.push_back(platform::Utf8ToWide(word));
    }
    return words;
}

void FillFromVocabulary(TDoc &doc, const std::vector<std::u16string> &words)
{
    uint32_t seed = 7;
    for (int w = 0; w < kPages * kWordsPerPage; w += kWordsPerParagraph) {
        TPar &par = w == 0 ? *doc.ParagraphAt(0) : doc.AppendParagraph(spMain, NewPar(doc));
        par.AppendCode(caLanguage, kEnglishUS);
        std::u16string text;
        for (int i = 0; i < kWordsPerParagraph; ++i) {
            seed = seed * 1103515245u + 12345u;
            text += words[(seed >> 8) % words.size()];
            text += (i + 1) % kWordsPerSentence == 0 ? u". " : u" ";
        }
        par.AppendText(text);
        par.AppendCode(icSpecialChar, scParMark);
    }
}

void BM_GroupFrequencyList(benchmark::State &state)
{
    const std::vector<std::u16string> words = DictionaryWords();
    if (words.empty()) {
        state.SkipWithError("hunspell-en-us is not installed");
        return;
    }
    HeadlessDocumentHost host;
    std::unique_ptr<TDoc> doc = NewDocumentWithoutWindow();
    FillFromVocabulary(*doc, words);
    if (!GetWordFrequencies(*doc)) {
        state.SkipWithError("the count was cancelled");
        return;
    }
    const TWordFrequencyTable &table = *WordFrequencyTableOf(*doc);
    size_t listed = 0;
    for (auto _ : state) {
        // Fresh word lists each round: the data keeps the word-form answers it gave.
        TOverusedWords_LangData data(kEnglish, {}, {},
                                     TOverusedWords_LangData::DefaultIgnoredPairs(kEnglish), {});
        data.BuildWordMaps();
        listed = BuildFrequencyList(table, kOverusedGroupInflected, &data).size();
    }
    state.counters["entries"] = static_cast<double>(table.Entries.size());
    state.counters["listed"] = static_cast<double>(listed);
}

BENCHMARK(BM_GroupFrequencyList)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

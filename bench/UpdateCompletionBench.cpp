// Word completion per keystroke in the generated 1,000-page document, on the system's
// English (United States) hunspell dictionary with 50,000 collected words: the caret at
// the end of the document after a typed prefix, each iteration one keystroke's
// UpdateCompletion with the program's 50 ms document-scan bound.
// Argument: 0 a prefix few collected words begin with, 1 one that very many do.
// Counters: candidates found and the paragraphs the document holds.
#include "EnglishWordDocument.h"

#include "document/TDoc.h"
#include "foundation/settings/TOptionsHolder.h"
#include "platform/Unicode.h"
#include "proofing/DocumentSpelling.h"
#include "proofing/TSpellcheckManager.h"
#include "support/HeadlessDocumentHost.h"

#include <benchmark/benchmark.h>

#include <QTemporaryDir>

#include <fstream>
#include <memory>
#include <string>

namespace {

constexpr size_t kCollectedWords = 50000;
constexpr const char *kEnglishDictionary = "/usr/share/hunspell/en_US.dic";
// A prefix few collected words begin with, and one that very many do.
const std::u16string kTypedTexts[] = {u"the gov", u"the con"};

// The dictionary's words (affix flags cut) as collected words, with varied counts.
void CollectDictionaryWords(CountedWords &collected)
{
    std::ifstream in(kEnglishDictionary);
    std::string line;
    std::getline(in, line); // the word count
    for (uint32_t n = 0; collected.size() < kCollectedWords && std::getline(in, line); ++n) {
        const std::string word = line.substr(0, line.find('/'));
        if (word.size() >= 3)
            collected.emplace(platform::Utf8ToWide(word), n % 17);
    }
    for (const char16_t *word : kEnglishWords)
        collected.emplace(word, 20);
}

void BM_UpdateCompletion(benchmark::State &state)
{
    QTemporaryDir folder;
    TSpellcheckManager manager(folder.path().toStdU16String() + u"/", {u"/usr/share/hunspell"});
    manager.ScanConfigs();
    TSpellchecker *checker = manager.GetSpellchecker(1033, true);
    if (checker == nullptr) {
        state.SkipWithError("hunspell-en-us is not installed");
        return;
    }
    CollectDictionaryWords(checker->Completion().Collected);
    HeadlessDocumentHost host;
    std::unique_ptr<TDoc> doc = NewDocumentWithoutWindow();
    FillEnglishWordDocument(*doc);
    GetOptionsHolder().Edit.Flags |= static_cast<int32_t>(kEditFlagVovurAvuz);
    GetOptionsHolder().Edit.VovurAvuz_SuggAddedLength = 2;
    // The typed text closes the document, whose scan then runs back through all of it.
    TPar &par = doc->AppendParagraph(spMain, NewPar(*doc));
    par.AppendCode(caLanguage, 1033);
    const std::u16string typed = kTypedTexts[state.range(0)];
    par.AppendText(typed);
    par.AppendCode(icSpecialChar, scParMark);
    doc->Caret = {doc->ParagraphCount() - 1, static_cast<int32_t>(typed.size())};
    size_t candidates = 0;
    for (auto _ : state)
        candidates = manager.UpdateCompletion(*doc);
    state.counters["candidates"] = static_cast<double>(candidates);
    state.counters["paragraphs"] = doc->ParagraphCount();
}

BENCHMARK(BM_UpdateCompletion)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace

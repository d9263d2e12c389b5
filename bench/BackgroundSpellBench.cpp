// Background spell checking of a generated 1,000-page document of English words with
// about 1 % misspellings, on the system's English (United States) hunspell dictionary:
// the background steps of the program (32-character steps for at most 10 ms a call), as
// the background timer makes them.
// Counters: words per second and the longest single call in milliseconds, in wall-clock
// time and in the thread's processor time (a busy machine stretches the first).
#include "document/TCharAttrs.h"
#include "document/TDoc.h"
#include "document/TInlineCode.h"
#include "document/TPar.h"
#include "proofing/DocumentSpelling.h"
#include "proofing/TSpellcheckManager.h"
#include "support/HeadlessDocumentHost.h"

#include <benchmark/benchmark.h>

#include <QTemporaryDir>

#include <chrono>
#include <ctime>
#include <memory>
#include <vector>

namespace {

constexpr int kPages = 1000;
constexpr int kWordsPerPage = 500;
constexpr int kWordsPerParagraph = 100;

const char16_t *const kWords[] = {
    u"the", u"of", u"and", u"to", u"in", u"is", u"was", u"that", u"for", u"with", u"as", u"his",
    u"they", u"at", u"be", u"this", u"from", u"have", u"word", u"but", u"what", u"some", u"other",
    u"were", u"which", u"their", u"time", u"will", u"way", u"about", u"many", u"then", u"them",
    u"would", u"write", u"like", u"these", u"long", u"make", u"thing", u"look", u"more", u"could",
    u"people", u"water", u"number", u"sound", u"place", u"years", u"little", u"work", u"know",
    u"house", u"world", u"country", u"question", u"government", u"important", u"children",
    u"between", u"different", u"something", u"following", u"mountain", u"together", u"beautiful"};

std::u16string Misspelt(std::u16string word)
{
    if (word.size() > 2)
        std::swap(word[1], word[2]);
    else
        word += u"q";
    return word;
}

double ThreadCpuMs()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

void FillDocument(TDoc &doc)
{
    const size_t vocabulary = std::size(kWords);
    for (int w = 0; w < kPages * kWordsPerPage; w += kWordsPerParagraph) {
        TPar &par = w == 0 ? *doc.ParagraphAt(0) : doc.AppendParagraph(spMain, NewPar(doc));
        par.AppendCode(caLanguage, 1033);
        std::u16string text;
        for (int i = w; i < w + kWordsPerParagraph; ++i) {
            std::u16string word = kWords[(i * 7919u) % vocabulary];
            text += (i % 100 == 37 ? Misspelt(word) : word) + u" ";
        }
        par.AppendText(text);
        par.AppendCode(icSpecialChar, scParMark);
    }
}

void BM_BackgroundSpelling(benchmark::State &state)
{
    QTemporaryDir folder;
    TSpellcheckManager manager(folder.path().toStdU16String() + u"/", {u"/usr/share/hunspell"});
    manager.ScanConfigs();
    if (manager.GetSpellchecker(1033, true) == nullptr) {
        state.SkipWithError("hunspell-en-us is not installed");
        return;
    }
    HeadlessDocumentHost host;
    DocumentSpelling spelling(manager);
    ScopedService<SpellingService> installed(SpellingServiceSlot(), spelling);
    std::unique_ptr<TDoc> doc = NewDocumentWithoutWindow();
    FillDocument(*doc);
    double longestMs = 0;
    double longestCpuMs = 0; // the call's own work, without the time other programs took
    for (auto _ : state) {
        doc->ScheduleSpellRecheck();
        while (doc->Spelling.State == kSpellChecking) {
            const auto start = std::chrono::steady_clock::now();
            const double cpuStart = ThreadCpuMs();
            spelling.BackgroundStep(*doc);
            const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
            longestMs = std::max(longestMs, ms);
            longestCpuMs = std::max(longestCpuMs, ThreadCpuMs() - cpuStart);
        }
    }
    const double words = static_cast<double>(kPages) * kWordsPerPage * static_cast<double>(state.iterations());
    state.counters["words_per_second"] = benchmark::Counter(words, benchmark::Counter::kIsRate);
    state.counters["longest_call_ms"] = longestMs;
    state.counters["longest_call_cpu_ms"] = longestCpuMs;
}

BENCHMARK(BM_BackgroundSpelling)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

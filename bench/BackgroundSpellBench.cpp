// Background spell checking of a generated 1,000-page document of English words with
// about 1 % misspellings, on the system's English (United States) hunspell dictionary:
// the background steps of the program (32-character steps for at most 10 ms a call), as
// the background timer makes them.
// Counters: words per second and the longest single call in milliseconds, in wall-clock
// time and in the thread's processor time (a busy machine stretches the first).
#include "EnglishWordDocument.h"

#include "document/TDoc.h"
#include "proofing/DocumentSpelling.h"
#include "proofing/TSpellcheckManager.h"
#include "support/HeadlessDocumentHost.h"

#include <benchmark/benchmark.h>

#include <QTemporaryDir>

#include <chrono>
#include <ctime>
#include <memory>

namespace {

double ThreadCpuMs()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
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
    FillEnglishWordDocument(*doc);
    double longestMs = 0;
    double longestCpuMs = 0; // the call's own work, without the time other programs took
    for (auto _ : state) {
        doc->ScheduleSpellRecheck();
        while (doc->Spelling.State == kSpellChecking) {
            const auto start = std::chrono::steady_clock::now();
            const double cpuStart = ThreadCpuMs();
            spelling.BackgroundStep(*doc);
            const double ms =
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                    .count();
            longestMs = std::max(longestMs, ms);
            longestCpuMs = std::max(longestCpuMs, ThreadCpuMs() - cpuStart);
        }
    }
    const double words = static_cast<double>(kEnglishWordPages) * kEnglishWordsPerPage *
                         static_cast<double>(state.iterations());
    state.counters["words_per_second"] = benchmark::Counter(words, benchmark::Counter::kIsRate);
    state.counters["longest_call_ms"] = longestMs;
    state.counters["longest_call_cpu_ms"] = longestCpuMs;
}

BENCHMARK(BM_BackgroundSpelling)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

// Typing into the middle of a long document, one character per operation, each through
// the dispatcher with its post-edit update, as the window types.
#include "document/OperationDispatcher.h"
#include "document/TInlineCode.h"
#include "editing/DocumentEditingAnswers.h"
#include "editing/text/TextOperationHandlers.h"
#include "editing/text/Typing.h"
#include "foundation/ScreenUnits.h"
#include "support/HeadlessDocumentHost.h"
#include "support/SelectionStateFollowUps.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

namespace {

constexpr int32_t kParsPerPage = 10;
constexpr int32_t kCharsPerPar = 300; // about 3,000 characters a page
constexpr int32_t kTypedChars = 10000;

void FillDocument(TDoc &doc, int32_t pages)
{
    std::u16string text;
    for (int32_t i = 0; i < kCharsPerPar; ++i)
        text += (i % 7 == 6) ? u' ' : static_cast<char16_t>(u'a' + i % 26);
    for (int32_t i = 0; i < pages * kParsPerPage; ++i) {
        TPar &par = i == 0 ? *doc.ParagraphAt(0) : doc.AppendParagraph(spMain, NewPar(doc));
        par.AppendText(text);
        par.AppendCode(icSpecialChar, scParMark);
    }
}

// Argument: pages. Counter us_per_char: the time of one typed character.
void TypeIntoTheMiddle(benchmark::State &state)
{
    SetScreenDpi(96);
    // The model alone: no window, no layout.
    HeadlessDocumentHost host;
    DocumentEditingAnswers editing;
    ScopedDocumentEditing installedEditing(editing);
    SelectionStateFollowUps followUps;
    RegisterTextOperations();
    auto pages = static_cast<int32_t>(state.range(0));
    double perChar = 0;
    for (auto _ : state) {
        std::unique_ptr<TDoc> doc = NewDocumentWithWindow();
        FillDocument(*doc, pages);
        SetPos(doc->ParagraphCount() / 2, kCharsPerPar / 2, doc->Caret);
        followUps.UpdateSelectionState(*doc);
        TMemory typed;
        auto start = std::chrono::steady_clock::now();
        for (int32_t i = 0; i < kTypedChars; ++i) {
            typed.Clear();
            typed.AppendWord(i % 6 == 5 ? u' ' : static_cast<char16_t>(u'a' + i % 26));
            Perform(*doc, TTypeTextRequest{&typed});
        }
        std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
        state.SetIterationTime(elapsed.count());
        perChar = elapsed.count() * 1e6 / kTypedChars;
    }
    state.counters["us_per_char"] = perChar;
}
BENCHMARK(TypeIntoTheMiddle)
    ->Arg(10)
    ->Arg(1000)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

} // namespace

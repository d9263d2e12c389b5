// AutoCorrect after a typed space (ocAutoCorrectAfterTyping) at the end of a long paragraph of a
// 1,000-page document with the built-in English lists, each call through the dispatcher as the
// typing path runs it.
#include "document/OperationDispatcher.h"
#include "document/TInlineCode.h"
#include "editing/DocumentEditingAnswers.h"
#include "editing/text/TextOperationHandlers.h"
#include "foundation/ScreenUnits.h"
#include "foundation/settings/TIniFile.h"
#include "foundation/settings/TOptionsHolder.h"
#include "proofing/autocorrect/AutocorrectOperations.h"
#include "proofing/autocorrect/TAutocorrectManager.h"
#include "support/HeadlessDocumentHost.h"
#include "support/SelectionStateFollowUps.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

namespace {

constexpr int32_t kPages = 1000;
constexpr int32_t kParsPerPage = 10;
constexpr int32_t kCharsPerPar = 300;
constexpr int32_t kLongParChars = 20000;
constexpr int32_t kCalls = 2000;
constexpr int32_t kAllAutocorrectOptions = 0x1BFF;

std::u16string Prose(int32_t length)
{
    std::u16string text;
    for (int32_t i = 0; i < length; ++i)
        text += (i % 7 == 6) ? u' ' : static_cast<char16_t>(u'a' + i % 26);
    return text;
}

// kPages pages of paragraphs; the last one long and ending in a word and a space.
void FillDocument(TDoc &doc)
{
    const std::u16string text = Prose(kCharsPerPar);
    for (int32_t i = 0; i < kPages * kParsPerPage; ++i) {
        TPar &par = i == 0 ? *doc.ParagraphAt(0) : doc.AppendParagraph(spMain, NewPar(doc));
        par.AppendText(i + 1 == kPages * kParsPerPage ? Prose(kLongParChars) + u"word " : text);
        par.AppendCode(icSpecialChar, scParMark);
    }
}

// Counter us_per_call: the time of one ocAutoCorrectAfterTyping.
void AutocorrectAfterSpace(benchmark::State &state)
{
    SetScreenDpi(96);
    HeadlessDocumentHost host;
    DocumentEditingAnswers editing;
    ScopedDocumentEditing installedEditing(editing);
    SelectionStateFollowUps followUps;
    RegisterTextOperations();
    RegisterAutocorrectOperations();
    TIniFile noSettings(u"", false);
    TAutocorrectManager manager([&]() -> TSettingsStorage & { return noSettings; }, 0x0409);
    ScopedService<TAutocorrectManager> installed(AutocorrectManagerSlot(), manager);
    GetOptionsHolder().Autocorrect.Flags = kAllAutocorrectOptions;
    double perCall = 0;
    for (auto _ : state) {
        std::unique_ptr<TDoc> doc = NewDocumentWithWindow();
        FillDocument(*doc);
        const int32_t last = doc->ParagraphCount() - 1;
        SetPos(last, doc->ParagraphAt(last)->Length() - 1, doc->Caret);
        followUps.UpdateSelectionState(*doc);
        manager.GetLangOptions(0x0409); // loaded before the clock starts
        char16_t space = u' ';
        auto start = std::chrono::steady_clock::now();
        for (int32_t i = 0; i < kCalls; ++i) {
            TTextPos at = doc->Caret;
            Perform(*doc, TAutoCorrectAfterTypingRequest{space, at});
        }
        std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
        state.SetIterationTime(elapsed.count());
        perCall = elapsed.count() * 1e6 / kCalls;
    }
    state.counters["us_per_call"] = perCall;
}
BENCHMARK(AutocorrectAfterSpace)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

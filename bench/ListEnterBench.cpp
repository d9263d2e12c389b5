// Enter in a numbered list of 10,000 items (1,000 pages), through the dispatcher with
// its post-edit update and the label pass: in the middle every later label changes, at
// the end only the new item's.
#include "BenchLineLayout.h"

#include "document/OperationDispatcher.h"
#include "document/TAutoList.h"
#include "document/TInlineCode.h"
#include "editing/DocumentEditingAnswers.h"
#include "editing/lists/ListLabels.h"
#include "editing/text/TextOperationHandlers.h"
#include "editing/text/Typing.h"
#include "foundation/ScreenUnits.h"
#include "layout/TDocLineContext.h"
#include "support/HeadlessDocumentHost.h"
#include "support/SelectionStateFollowUps.h"

#include <benchmark/benchmark.h>

#include <chrono>

namespace {

constexpr int32_t kItems = 10000;
constexpr int32_t kEnters = 20;

// The program's answers, timing the label pass they run.
class TimedLabels : public DocumentEditingAnswers
{
public:
    void UpdateListLabelsIfStale(TDoc &doc) override
    {
        const auto start = std::chrono::steady_clock::now();
        DocumentEditingAnswers::UpdateListLabelsIfStale(doc);
        spent += std::chrono::steady_clock::now() - start;
    }

    std::chrono::duration<double> spent{};
};

void FillList(TDoc &doc)
{
    auto list = NewAutoList();
    list->Levels[0].LevelText = std::u16string(1, u'\0') + u".";
    const ObjectHandle handle = doc.AddList(std::move(list));
    for (int32_t i = 0; i < kItems; ++i) {
        TPar &par = i == 0 ? *doc.ParagraphAt(0) : doc.AppendParagraph(spMain, NewPar(doc));
        par.AppendText(u"An item of the list");
        par.AppendCode(icSpecialChar, scParMark);
        par.Attrs().List = handle;
        par.Attrs().LeftIndent = 720;
        par.Attrs().FirstIndent = -360;
    }
    UpdateListLabels(doc);
}

// Argument: the item Enter is pressed at the end of, from the end (0: the last item).
// Counters: ms_per_enter, and label_share the part of it the label pass takes.
void EnterInANumberedList(benchmark::State &state)
{
    SetScreenDpi(96);
    BenchLineLayout<TDocLineContext> lines;
    HeadlessDocumentHost host;
    TimedLabels editing;
    ScopedDocumentEditing installedEditing(editing);
    SelectionStateFollowUps followUps;
    RegisterTextOperations();
    const auto fromEnd = static_cast<int32_t>(state.range(0));
    double perEnter = 0;
    double labelShare = 0;
    for (auto _ : state) {
        std::unique_ptr<TDoc> doc = NewDocumentWithWindow();
        FillList(*doc);
        TMemory enter;
        enter.AppendWord(u'\r');
        std::chrono::duration<double> total{};
        editing.spent = {};
        for (int32_t i = 0; i < kEnters; ++i) {
            const int32_t par = doc->ParagraphCount() - 1 - fromEnd;
            SetPos(par, doc->ParagraphAt(par)->Length() - 1, doc->Caret);
            followUps.UpdateSelectionState(*doc);
            const auto start = std::chrono::steady_clock::now();
            Perform(*doc, TTypeTextRequest{&enter});
            total += std::chrono::steady_clock::now() - start;
        }
        state.SetIterationTime(total.count());
        perEnter = total.count() * 1e3 / kEnters;
        labelShare = editing.spent.count() / total.count();
    }
    state.counters["ms_per_enter"] = perEnter;
    state.counters["label_share"] = labelShare;
    lines.installed.reset();
    DestroyFontManager(); // it measures in the bitmap that goes with lines
}
BENCHMARK(EnterInANumberedList)
    ->Arg(kItems / 2)
    ->Arg(0)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

} // namespace

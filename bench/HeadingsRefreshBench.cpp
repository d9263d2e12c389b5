// The Headings page's refresh on a generated 1,000-page document with 2,000 headings: once
// after a character is typed into a heading (the heading items are built again and
// compared), and once with nothing changed (a flag test and the caret's item).
#include "document/OperationDispatcher.h"
#include "document/TInlineCode.h"
#include "editing/DocumentEditingAnswers.h"
#include "editing/text/TextOperationHandlers.h"
#include "editing/text/Typing.h"
#include "foundation/ScreenUnits.h"
#include "sideboard/docmap/DocMapItemsMemory.h"
#include "sideboard/docmap/HeadingsPage.h"
#include "sideboard/docmap/TDocMap.h"
#include "support/HeadlessApplication.h"
#include "support/HeadlessDocumentHost.h"
#include "support/SelectionStateFollowUps.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

namespace {

constexpr int32_t kPages = 1000;
constexpr int32_t kParsPerPage = 10;
constexpr int32_t kParsPerHeading = 5; // 2,000 headings in 10,000 paragraphs
constexpr int32_t kCharsPerPar = 300;
constexpr int32_t kHeadingLevels = 3;

// Every seventh character is a space that takes the place of its letter, so the text begins
// "abcdef hijklm opq".
std::u16string Letters(int32_t count)
{
    std::u16string text;
    for (int32_t i = 0; i < count; ++i)
        text += (i % 7 == 6) ? u' ' : static_cast<char16_t>(u'a' + i % 26);
    return text;
}

void FillDocument(TDoc &doc)
{
    const std::u16string body = Letters(kCharsPerPar);
    for (int32_t i = 0; i < kPages * kParsPerPage; ++i) {
        TPar &par = i == 0 ? *doc.ParagraphAt(0) : doc.AppendParagraph(spMain, NewPar(doc));
        const bool heading = i % kParsPerHeading == 0;
        par.AppendText(heading ? u"Heading " + std::u16string(1, u'A' + i % 26) : body);
        par.AppendCode(icSpecialChar, scParMark);
        // Headings go through the three levels in turn: paragraphs 0, 5 and 10 get levels 0, 1 and
        // 2, and paragraph 15 gets 0 again.
        par.Attrs().OutlineLevel = heading
                                       ? static_cast<int8_t>(i / kParsPerHeading % kHeadingLevels)
                                       : kBodyTextOutlineLevel;
    }
}

// Holds a filled document with the caret in a heading near its middle, and a headings page that
// has been refreshed once. The members are made in the order they are declared, and that order
// matters: the application comes before the map, and the editing answers before the object that
// installs them.
struct HeadingsRefreshFixture
{
    HeadingsRefreshFixture()
    {
        SetScreenDpi(96);
        RegisterTextOperations();
        doc = NewDocumentWithWindow();
        FillDocument(*doc);
        // Rounds the middle paragraph down to a multiple of five, which is a heading. With 10,000
        // paragraphs this gives 5,000.
        heading = doc->ParagraphCount() / 2 / kParsPerHeading * kParsPerHeading;
        SetPos(heading, 3, doc->Caret);
        followUps.UpdateSelectionState(*doc);
        map.resize(250, 800);
        // This first refresh builds the items, so the benchmarks measure later refreshes and not
        // the first filling.
        RefreshHeadingsPage(map, *doc);
    }
    ~HeadingsRefreshFixture()
    {
        // Runs while the document and the map still exist, since members are destroyed only after
        // this body. The map lets go of the items before the memory kept for the document is
        // dropped.
        map.LetGoOfItems();
        ForgetDocMapItems(*doc);
    }
    void TypeIntoHeading()
    {
        TMemory typed;
        typed.AppendWord(u'x');
        // The request holds only a pointer to the typed text, which therefore has to live until
        // this call returns.
        Perform(*doc, TTypeTextRequest{&typed});
    }
    template <class Step> double TimeOf(Step step)
    {
        const auto start = std::chrono::steady_clock::now();
        step();
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }

    // The comma expression is there for its side effect: it sets up the application while the
    // members are being made. The constructor's body would be too late, as the map exists by then.
    bool application = (EnsureHeadlessApplication(), true); // before the map
    HeadlessDocumentHost host;
    DocumentEditingAnswers editing;
    ScopedDocumentEditing installedEditing{editing};
    SelectionStateFollowUps followUps;
    std::unique_ptr<TDoc> doc;
    int32_t heading = 0;
    TDocMap map;
};

// Counter ms_per_refresh: one refresh after one character typed into a heading.
void RefreshAfterTypingIntoAHeading(benchmark::State &state)
{
    HeadingsRefreshFixture fixture;
    double total = 0;
    int64_t refreshes = 0;
    for (auto _ : state) {
        fixture.TypeIntoHeading();
        // Only the refresh is inside the measured step. The typing before it makes the items out
        // of date and is left out of the time.
        const double seconds =
            fixture.TimeOf([&] { RefreshHeadingsPage(fixture.map, *fixture.doc); });
        state.SetIterationTime(seconds);
        total += seconds;
        ++refreshes;
    }
    // The total is in seconds, so 50 refreshes taking 0.4 s together give 8 ms.
    state.counters["ms_per_refresh"] = total * 1e3 / double(refreshes);
}
// The number of rounds is fixed, so the heading grows by exactly 50 characters. Manual time makes
// the library use the seconds set in the loop.
BENCHMARK(RefreshAfterTypingIntoAHeading)
    ->Iterations(50)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// The time of one refresh with nothing changed since the last.
void RefreshWithNothingChanged(benchmark::State &state)
{
    // The fixture has already refreshed the page, so even the first round finds nothing changed.
    HeadingsRefreshFixture fixture;
    for (auto _ : state)
        RefreshHeadingsPage(fixture.map, *fixture.doc);
}
BENCHMARK(RefreshWithNothingChanged)->Unit(benchmark::kMicrosecond);

} // namespace

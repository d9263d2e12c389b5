#include "foundation/fonts/InstalledFaceCache.h"
#include "foundation/fonts/TFontManager.h"
#include "foundation/pictures/TServiceBitmap.h"
#include "platform/Unicode.h"
#include "support/HeadlessApplication.h"

#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <array>
#include <memory>
#include <string>

namespace {

using Attrs = std::array<int32_t, kFontKeyAttrCount>;

// The program's service bitmap and font manager, made once for all benchmarks.
TServiceBitmap &Bitmap()
{
    EnsureHeadlessApplication();
    static TServiceBitmap bitmap(256, 256);
    return bitmap;
}

TFontManager &Manager()
{
    static TFontManager manager(Bitmap().DC());
    return manager;
}

Attrs Format(ObjectHandle face, int32_t bold)
{
    Attrs attrs{};
    attrs[kFontAttrFace] = face;
    attrs[kFontAttrBold] = bold;
    attrs[kFontAttrScale] = 100;
    return attrs;
}

// Widths of a run of text in one font, as line layout asks for them: Latin text (table
// lookups) or Cyrillic text (searches in the list of higher codes).
void CharWidths(benchmark::State &state)
{
    TFontManager &manager = Manager();
    TSharedFont &font =
        manager.SelectSharedFont(Format(manager.ArialFont(), 0), -256, false, nullptr);
    const char16_t base = state.range(0) ? u'\u0410' : u'a';
    for (char16_t c = base; c < base + 26; ++c)
        font.GetCharWidth(c); // measured once, as in a running program
    int64_t total = 0;
    for (auto _ : state) {
        for (char16_t c = base; c < base + 26; ++c)
            total += font.GetCharWidth(c);
    }
    benchmark::DoNotOptimize(total);
    state.SetItemsProcessed(state.iterations() * 26);
}
BENCHMARK(CharWidths)->Arg(0)->Arg(1);

// Selecting the shared font of a run: the same format again (the current-font test), or
// alternating with the oldest of range(0) cached fonts (a search through the whole cache).
void SelectSharedFont(benchmark::State &state)
{
    TFontManager &manager = Manager();
    const int32_t cached = int32_t(state.range(0));
    const Attrs attrs = Format(manager.DefaultFont(), 0);
    for (int32_t height = 1; height <= cached; ++height)
        manager.SelectSharedFont(attrs, -height, false, nullptr);
    const bool alternate = state.range(1) != 0;
    int64_t selections = 0;
    for (auto _ : state) {
        const int32_t height = alternate && selections % 2 ? -1 : -cached;
        benchmark::DoNotOptimize(&manager.SelectSharedFont(attrs, height, false, nullptr));
        ++selections;
    }
    state.SetItemsProcessed(selections);
}
BENCHMARK(SelectSharedFont)->Args({16, 0})->Args({16, 1})->Args({128, 1});

// Making a new shared font: what a cache miss costs.
void CreateSharedFont(benchmark::State &state)
{
    TFontManager &manager = Manager();
    int32_t height = 1000;
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            &manager.SelectSharedFont(Format(manager.ArialFont(), 0), -++height, false, nullptr));
        if (manager.SharedFontCount() > kMaxSharedFonts)
            manager.TrimSharedFontCache();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(CreateSharedFont);

// Making the font manager as start-up does, over the installed fonts: with the facts of
// the faces kept by an earlier start (range(0) = 1), or with none kept, so that every
// face is read from its font (0). Qt keeps the fonts it has opened, so from the second
// round on reading a face costs less than in a new process; scripts/measure-startup.py
// times whole starts.
void StartUpFontManager(benchmark::State &state)
{
    TServiceBitmap &bitmap = Bitmap();
    const bool hadCacheHome = qEnvironmentVariableIsSet("XDG_CACHE_HOME");
    const QByteArray savedCacheHome = qgetenv("XDG_CACHE_HOME");
    const QTemporaryDir cacheHome;
    qputenv("XDG_CACHE_HOME", cacheHome.path().toUtf8());
    const bool kept = state.range(0) != 0;
    if (kept)
        TFontManager warmUp(bitmap.DC());
    for (auto _ : state) {
        if (!kept) {
            state.PauseTiming();
            QFile::remove(QString::fromStdU16String(InstalledFaceCacheFile()));
            state.ResumeTiming();
        }
        TFontManager manager(bitmap.DC());
        benchmark::DoNotOptimize(&manager);
    }
    if (hadCacheHome)
        qputenv("XDG_CACHE_HOME", savedCacheHome);
    else
        qunsetenv("XDG_CACHE_HOME");
}
BENCHMARK(StartUpFontManager)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// Registering a face that is not known yet, with range(0) faces registered before it, as
// a document's font table does for each of its names: the cost must barely grow with the
// registry, which never shrinks.
void RegisterNewFace(benchmark::State &state)
{
    TFontManager &manager = Manager();
    static int32_t registered = 0;
    for (; registered < state.range(0); ++registered)
        manager.GetFont(u"Bench Face " + platform::Utf8ToWide(std::to_string(registered)), 1);
    int64_t made = 0;
    for (auto _ : state) {
        manager.GetFont(u"New Face " + platform::Utf8ToWide(std::to_string(registered + made)), 1);
        ++made;
    }
    registered += static_cast<int32_t>(made);
    state.SetItemsProcessed(made);
}
BENCHMARK(RegisterNewFace)->Arg(1000)->Arg(100000);

} // namespace

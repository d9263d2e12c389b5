// The screen pass: whole-pixel widths at the current zoom that stay near the exact
// positions, kept per paragraph in its width cache.
#include "document/PlainTextStack.h"
#include "document/TInlineCode.h"
#include "document/TPar.h"
#include "foundation/TMemory.h"
#include "layout/LayoutCharSets.h"
#include "layout/lines/LineLayoutContext.h"
#include "layout/lines/LineLayoutEngine.h"
#include "layout/lines/TLine.h"
#include "platform/MulDiv.h"

#include <algorithm>
#include <cstring>

namespace {

// The cache holds this 4-byte key, then one 16-bit width for each character of the paragraph, so
// the width of character n lies at byte 4 + 2n. Lines share the cache and each one fills its own
// stretch.
constexpr int32_t kCacheKeyBytes = 4;
// Exact positions are sixteenths of a pixel at 100 %: x zoom / 1600 gives screen pixels.
constexpr int64_t kExactPerScreen = 1600;
constexpr int32_t kOnePixel = 1600;

// The setting takes the low 16 bits and the zoom in effect the high ones: setting 100 with 150 in
// effect gives 150 * 65536 + 100 = 9830500. A change of either makes the cache stale.
uint32_t CacheKey(const LayoutScale &zoom)
{
    return uint32_t(zoom.zoomSetting & 0xFFFF) | uint32_t(zoom.zoomInEffect) << 16;
}

uint32_t ReadKey(const TMemory &cache)
{
    uint32_t key;
    std::memcpy(&key, cache.Data(), sizeof key);
    return key;
}

// (Re)makes the cache when its key is not the document's zoom pair.
TMemory &WidthCache(TPar &par, const LayoutScale &zoom)
{
    const uint32_t key = CacheKey(zoom);
    const int32_t size = kCacheKeyBytes + 2 * par.Length();
    TMemory *cache = par.PositionCache();
    // The size is compared as well as the key, so a paragraph that has grown or shrunk gets a new
    // cache even at an unchanged zoom.
    if (cache && cache->Size() == size && ReadKey(*cache) == key)
        return *cache;
    auto made = TMemory::WithSize(size);
    std::memset(made->Data(), 0, size_t(size));
    std::memcpy(made->Data(), &key, sizeof key);
    par.SetPositionCache(std::move(made));
    // The new cache is all zeros behind its key. A line that kept its flag would have those zeros
    // read as widths, so each line has to be formatted again.
    for (TLine *line : par.Lines())
        line->Flags &= ~kLineScreenWidthsCurrent;
    return *par.PositionCache();
}

// Rounds to the nearest pixel, halves away from zero, so positions left of the origin mirror those
// right of it: at zoom 100, 24 gives 2400 / 1600 = 1.5, hence 2, and -24 gives -2. The product is
// 64-bit because position times zoom can pass 32 bits.
int32_t ExactToScreen(int32_t exact, int32_t zoom)
{
    int64_t product = int64_t(exact) * zoom;
    return int32_t(product >= 0 ? (product + kExactPerScreen / 2) / kExactPerScreen
                                : -((-product + kExactPerScreen / 2) / kExactPerScreen));
}

bool IsSpaceOrNonBreaking(char16_t ch)
{
    return ch == u' ' || ch == 0x0B || ch == 0xA0;
}

struct WidthFit
{
    const int32_t *exact;  // n + 1 exact positions
    const int32_t *screen; // n + 1 positions measured at screen scale
    const char16_t *chars;
    int32_t count;
    int32_t zoom; // in effect
    int32_t alignment;
    bool countNonBreaking;
};

// Walks the characters keeping the screen x within limits of the exact position; the
// limits never allow more than a pixel.
void FitWidths(const WidthFit &fit, uint16_t *widths)
{
    // Limits and errors are in 1600ths of a screen pixel. From zoom 100 up both limits are capped
    // at one pixel; below that alignments 0 and 1 tolerate twice the drift: at zoom 50 leftLimit
    // is 1600 and tightLimit 800.
    const bool loose = fit.alignment == 0 || fit.alignment == 1;
    const int32_t leftLimit = std::min(fit.zoom * (loose ? 32 : 16), kOnePixel);
    const int32_t tightLimit = std::min(fit.zoom * 16, kOnePixel);
    int32_t g = ExactToScreen(fit.exact[0], fit.zoom);
    // What rounding the start cost is taken out of each later error, so the characters are not
    // squeezed or widened to make up for it.
    const int64_t startError = int64_t(g) * kExactPerScreen - int64_t(fit.exact[0]) * fit.zoom;
    for (int32_t i = 0; i < fit.count; ++i) {
        const char16_t ch = fit.chars[i];
        const bool snaps =
            ch == u'\t' || (fit.alignment == 3 &&
                            (ch == u' ' || (fit.countNonBreaking && IsNonBreakingWhiteSpace(ch))));
        int32_t width;
        // Tabs, and spaces under alignment 3, end on the rounded exact position and so absorb the
        // drift gathered before them. The width stops at 0 when g has already passed that
        // position.
        if (snaps) {
            width = std::max(0, ExactToScreen(fit.exact[i + 1], fit.zoom) - g);
        } else {
            width = std::max(0, fit.screen[i + 1] - fit.screen[i]);
            const int64_t error = int64_t(g + width) * kExactPerScreen -
                                  int64_t(fit.exact[i + 1]) * fit.zoom - startError;
            // Behind a space the tighter limit applies: at zoom 50 with alignment 0 an error of
            // 900 takes a pixel from a character that follows a space, but from no other.
            const bool afterSpace = i > 0 && IsSpaceOrNonBreaking(fit.chars[i - 1]);
            const int32_t rightLimit = afterSpace ? tightLimit : leftLimit;
            // A positive error means the screen position has run ahead of the exact one. A
            // character changes by one pixel at most, a zero width is not reduced, and the first
            // character is never widened.
            if (error >= rightLimit && width > 0)
                --width;
            else if (error <= -leftLimit && i > 0)
                ++width;
        }
        g += width;
        widths[i] = uint16_t(std::min(width, 0xFFFF));
    }
}

} // namespace

void TLine::Format()
{
    LineLayoutEngine &engine = LineLayout();
    const LayoutScale zoom = engine.Context().ScaleOf(*Par->Owner());
    // This has to come before the flag is set at the end, since remaking the cache clears the flag
    // on every line of the paragraph, this one included.
    TMemory &cache = WidthCache(*Par, zoom);
    const std::vector<int32_t> &screen = engine.MeasureAtScreen(*this);
    // Positions are sixteenths of a pixel, so when both zooms are equal this is a division by 16:
    // 1600 gives 100.
    StartX = platform::MulDiv(Positions[0], zoom.zoomInEffect, zoom.zoomSetting * 16);
    ScopedPlainText text(*Par);
    WidthFit fit;
    fit.exact = Positions.data();
    fit.screen = screen.data();
    fit.chars = text.Text() + StartOffset;
    // Characters beyond the measured positions are left out of the fit and keep the width 0 that
    // the vector starts with.
    fit.count = std::min<int32_t>(Length, int32_t(screen.size()) - 1);
    fit.zoom = zoom.zoomInEffect;
    fit.alignment = Alignment();
    fit.countNonBreaking = engine.Context().FlagsDOn() & kFlagsDOnCountNonBreakingSpaces;
    std::vector<uint16_t> widths(size_t(Length), 0);
    FitWidths(fit, widths.data());
    std::memcpy(cache.Data() + kCacheKeyBytes + 2 * StartOffset, widths.data(), widths.size() * 2);
    Flags |= kLineScreenWidthsCurrent;
}

namespace {

// Format makes the widths and the line's StartX together, so a line re-broken or
// re-aligned since has both stale.
void FormatIfStale(TLine &line)
{
    // A zoom change leaves the line's flag set: the cache's key tells.
    const TMemory *cache = line.Par->PositionCache();
    // A line without positions is left alone, because Format reads Positions[0].
    if (!line.Positions.empty() &&
        (!(line.Flags & kLineScreenWidthsCurrent) || !cache ||
         ReadKey(*cache) != CacheKey(LineLayout().Context().ScaleOf(*line.Par->Owner()))))
        line.Format();
}

} // namespace

int32_t TLine::ScreenWidth(int32_t n)
{
    FormatIfStale(*this);
    uint16_t width;
    std::memcpy(&width, Par->PositionCache()->Data() + kCacheKeyBytes + 2 * (StartOffset + n),
                sizeof width);
    return width;
}

// The sum is brought back to 100 %, and a remainder of 50 or more adds a pixel: at zoom 150 a sum
// of 10 gives 1000 / 150 = 6, remainder 100, hence 7.
int32_t TLine::ScreenXFromWidths(int32_t sum) const
{
    const int32_t zoom = LineLayout().Context().ScaleOf(*Par->Owner()).zoomInEffect;
    const int32_t product = sum * 100;
    return StartX + product / zoom + (product % zoom > 49 ? 1 : 0);
}

int32_t TLine::GetCharX(int32_t n)
{
    FormatIfStale(*this); // boundary 0 reads no width, only StartX
    int32_t sum = 0;
    // Widths are summed at the current zoom and converted once, so rounding does not pile up from
    // character to character. An n beyond Length gives the line's end.
    for (int32_t i = 0; i < n && i < Length; ++i)
        sum += ScreenWidth(i);
    return ScreenXFromWidths(sum);
}

void TLine::GetCharXs(std::vector<int32_t> &xs)
{
    FormatIfStale(*this);
    xs.resize(size_t(Length) + 1);
    int32_t sum = 0;
    for (int32_t i = 0; i <= Length; ++i) {
        if (i > 0)
            sum += ScreenWidth(i - 1);
        xs[size_t(i)] = ScreenXFromWidths(sum);
    }
}

int32_t TLine::TextWidth()
{
    const int32_t end = CharAt(Length - 1) == scParMark ? Length - 1 : Length;
    // StartX is part of both values and cancels out, so indent and alignment do not count.
    return GetCharX(end) - GetCharX(0);
}

int32_t TLine::CharIndexAtX(int32_t x)
{
    int32_t sum = 0;
    int32_t previous = 0;
    int32_t found = Length;
    for (int32_t n = 0; n <= Length; ++n) {
        if (n > 0)
            sum += ScreenWidth(n - 1);
        const int32_t at = ScreenXFromWidths(sum);
        // The first boundary at or right of x competes with the one before it, and a tie goes to
        // the right: between 10 and 20, x = 14 picks the left one and x = 15 the right. Left of
        // the line gives 0, beyond its end Length.
        if (at >= x) {
            found = n > 0 && x - previous < at - x ? n - 1 : n;
            break;
        }
        previous = at;
    }
    // On the paragraph's last line the result stays before the final character, so a click far to
    // the right does not land behind the paragraph's end.
    if (IsLastOfPar() && found >= Length)
        found = std::max(0, Length - 1);
    return found;
}

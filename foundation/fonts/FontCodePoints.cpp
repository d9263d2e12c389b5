/*
 * Lists the characters of a font in three steps: the segments of one cmap subtable are chosen, cut
 * to the printable range and merged, then expanded into single codes. FontCodePoints finally
 * shifts the codes of a symbol font down. Merging before expanding is what makes the list sorted
 * and free of duplicates.
 */
#include "foundation/fonts/FontCodePoints.h"

#include "platform/DeviceContext.h"
#include "platform/fonts/FontCmap.h"
#include "platform/fonts/FontHandle.h"
#include "platform/fonts/FontNameTable.h"

#include <algorithm>

namespace {

using platform::CodeRange;

constexpr uint32_t kFirstPrintable = 32;
constexpr uint32_t kLastCode = 0x10FFFF;
constexpr uint32_t kSymbolArea = 0xF000;

// The segments of the first Windows symbol or Unicode BMP subtable, as stored.
std::vector<CodeRange> CoverageSegments(const platform::FontCmap &cmap, bool &found)
{
    for (const auto &s : cmap.Subtables()) {
        if (s.platformId != platform::kPlatformWindows ||
            (s.encodingId != platform::kCmapWindowsSymbol &&
             s.encodingId != platform::kCmapWindowsBmp))
            continue;
        std::vector<CodeRange> segments = cmap.Ranges(s);
        // The first matching subtable decides: in another format it leaves found false, and later
        // subtables are not tried.
        found = s.format == 4 || s.format == 12;
        // A format 4 subtable closes with a segment that maps nothing.
        if (s.format == 4 && !segments.empty())
            segments.pop_back();
        return segments;
    }
    return {};
}

// Joins overlapping segments, so that a damaged table repeating one large range many
// times costs no more than the range itself.
std::vector<CodeRange> Merge(std::vector<CodeRange> ranges)
{
    std::sort(ranges.begin(), ranges.end(),
              [](const CodeRange &a, const CodeRange &b) { return a.first < b.first; });
    std::vector<CodeRange> merged;
    for (const CodeRange &r : ranges) {
        // Adjacent ranges are joined as well: 32-64 and 65-90 become 32-90. PrintableCodes has
        // already capped last at 0x10FFFF, so adding 1 cannot overflow.
        if (!merged.empty() && r.first <= merged.back().last + 1)
            merged.back().last = std::max(merged.back().last, r.last);
        else
            merged.push_back(r);
    }
    return merged;
}

std::vector<uint32_t> PrintableCodes(const std::vector<CodeRange> &segments)
{
    std::vector<CodeRange> kept;
    for (const CodeRange &s : segments) {
        if (s.last == 0xFFFF || s.last < kFirstPrintable)
            continue;
        // The fallback range 0-255 becomes 32-255 here, and the loop below leaves out 128-159.
        kept.push_back({std::max(kFirstPrintable, s.first), std::min(kLastCode, s.last)});
    }
    std::vector<uint32_t> codes;
    for (const CodeRange &r : Merge(std::move(kept))) {
        for (uint32_t code = r.first; code <= r.last; ++code) {
            if (code < 128 || code > 159)
                codes.push_back(code);
        }
    }
    return codes;
}

} // namespace

std::vector<uint32_t> FontCodePoints(const platform::FontCmap *cmap, bool &found)
{
    found = false;
    std::vector<CodeRange> segments;
    if (cmap)
        segments = CoverageSegments(*cmap, found);
    // Also taken when a subtable was found but has no segments; found then stays true.
    if (segments.empty())
        segments.push_back({0, 255});
    std::vector<uint32_t> codes = PrintableCodes(segments);
    // The codes are sorted, so the first is the smallest: if it reaches 0xF000 they all do, and
    // the subtraction cannot wrap. 0xF041 becomes 0x41. A font with even one lower code is left
    // unshifted.
    if (!codes.empty() && codes.front() >= kSymbolArea) {
        for (uint32_t &code : codes)
            code -= kSymbolArea;
    }
    return codes;
}

void GetFontCodePoints(const platform::DeviceContext &dc, std::vector<uint32_t> &list, bool &found)
{
    const platform::FontHandle *font = dc.SelectedFont();
    list = FontCodePoints(font ? font->Cmap() : nullptr, found);
}

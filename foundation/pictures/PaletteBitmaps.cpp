/*
 * Gives pictures palette storage, either by keeping their colours when there are at most 256 or by
 * reducing them to a palette of a chosen size. Both ways start from a true-colour copy, so pixels
 * can be read as colours whatever the source depth. The first sorts the distinct colours and looks
 * up each pixel; the second leaves the palette to a quantizer and the choice of index to a
 * ditherer. The eBook switch is shared by the whole process and affects just the first.
 */
#include "foundation/pictures/PaletteBitmaps.h"

#include "foundation/colors/BasicColors.h"
#include "foundation/pictures/TColorQuantizer.h"
#include "foundation/pictures/TDitherer.h"

#include <algorithm>
#include <unordered_set>

namespace {

constexpr size_t kMaxPaletteColors = 256;
constexpr size_t kEbookMinColors = 3;
constexpr size_t kEbookMaxColors = 16;
constexpr size_t kEbookPaletteColors = 17;
constexpr int32_t kFirstDitheredDepth = 5; // 64 colours and up are dithered

bool &EbookSwitch()
{
    static bool on = false;
    return on;
}

// The distinct colours, lines from the bottom up, stopping after the line on which there
// came to be more than 256.
std::vector<uint32_t> DistinctColors(const TBitmap &bitmap)
{
    std::unordered_set<uint32_t> seen;
    // Transparent pixels are stored as white later, so white needs an entry even if no pixel has
    // it.
    if (bitmap.transparent)
        seen.insert(kWhite);
    for (int32_t y = bitmap.Height() - 1; y >= 0 && seen.size() <= kMaxPaletteColors; --y)
        for (int32_t x = 0; x < bitmap.Width(); ++x)
            seen.insert(bitmap.PixelColor(x, y));
    return {seen.begin(), seen.end()};
}

TPixelFormat PaletteFormat(size_t colors)
{
    if (colors <= 2)
        return TPixelFormat::Bits1;
    // 16 colours are the most that 4 bits can index, so 17 already take 8.
    return colors <= kEbookMaxColors ? TPixelFormat::Bits4 : TPixelFormat::Bits8;
}

} // namespace

void SetPaletteBitmapsForEbook(bool on)
{
    EbookSwitch() = on;
}

void ConvertToPaletteBitmap(TBitmap &bitmap)
{
    TBitmap full = bitmap;
    full.MakeTrueColor();
    std::vector<uint32_t> colors = DistinctColors(full);
    if (colors.size() > kMaxPaletteColors)
        return;
    // Unused values from 0 upwards fill the list to 17: three colours gain 14 more. That count is
    // what makes PaletteFormat choose 8 bits.
    if (EbookSwitch() && colors.size() >= kEbookMinColors && colors.size() <= kEbookMaxColors)
        for (uint32_t value = 0; colors.size() < kEbookPaletteColors; ++value)
            if (std::find(colors.begin(), colors.end(), value) == colors.end())
                colors.push_back(value);
    // The set yields its colours in no set order, and the binary search below needs them sorted.
    // It finds an exact match because the pixels' colours, and white if needed, are in the list.
    std::sort(colors.begin(), colors.end());

    TBitmap result(full.Width(), full.Height(), PaletteFormat(colors.size()));
    std::copy(colors.begin(), colors.end(), result.Palette().begin());
    const uint32_t transparent = full.transparentColor & kWhite;
    for (int32_t y = 0; y < full.Height(); ++y)
        for (int32_t x = 0; x < full.Width(); ++x) {
            uint32_t color = full.PixelColor(x, y);
            if (full.transparent && color == transparent)
                color = kWhite;
            const auto at = std::lower_bound(colors.begin(), colors.end(), color);
            result.SetPixelIndex(x, y, uint8_t(at - colors.begin()));
        }
    bitmap = std::move(result);
}

TBitmap ReduceColorDepth(const TBitmap &bitmap, int32_t n, const LineProgress &progress)
{
    TBitmap source = bitmap;
    source.MakeTrueColor();
    // n 7 gives 256 entries, the most an 8-bit index can reach; n 0 gives two, black and white.
    const size_t entries = size_t(1) << (n + 1);
    std::vector<uint32_t> palette(entries, 0);
    if (n == 0) {
        palette[1] = kWhite;
    } else {
        TColorQuantizer quantizer{int32_t(entries)};
        quantizer.ProcessImage(source);
        const std::vector<uint32_t> colors = quantizer.GetPaletteColors();
        // Entries the quantizer leaves unfilled stay 0, and the minimum keeps a longer list from
        // running past the palette.
        std::copy_n(colors.begin(), std::min(colors.size(), entries), palette.begin());
    }
    TColorLookup lookup(palette);
    TDitherer ditherer(source.Width(), lookup, n < kFirstDitheredDepth);
    TBitmap result(source.Width(), source.Height(), TPixelFormat::Bits8);
    result.Palette() = palette;
    for (int32_t y = 0; y < source.Height(); ++y) {
        const uint8_t *row = source.ScanLine(y);
        uint8_t *out = result.ScanLine(y);
        // The ditherer holds the position, so X() is asked again after each pixel, and testing
        // both ends allows a row to run either way.
        for (int32_t x = ditherer.X(); x >= 0 && x < source.Width(); x = ditherer.X()) {
            const uint8_t *p = row + size_t(x) * 3;
            // The row stores blue, green, red, so the bytes are passed in reverse.
            out[x] = ditherer.Dither(p[2], p[1], p[0]);
        }
        ditherer.NextLine();
        if (progress)
            progress(y + 1);
    }
    return result;
}

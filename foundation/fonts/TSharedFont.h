#pragma once
// One measured font of the shared-font cache: a font made for a character format and a
// height, with the metrics layout places lines by and the advance widths of the
// characters measured so far.
#include "foundation/fonts/FontKey.h"
#include "platform/StringTypes.h"
#include "platform/fonts/FontHandle.h"

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

constexpr int32_t kWidthNotMeasured = INT32_MIN; // 0x80000000

class TSharedFont
{
public:
    // The font of the face for the format at the height (negative: the character height).
    // face gives the face name, its character set and class (which choose the family
    // that stands in for a missing face) and the quality; the format gives the rest.
    TSharedFont(FontAttrs attrs, int32_t height, platform::FontDescription face);
    TSharedFont(const TSharedFont &) = delete;
    TSharedFont &operator=(const TSharedFont &) = delete;

    const FontKey &Key() const { return key_; }
    bool Matches(FontAttrs attrs, int32_t height) const
    {
        return FontKeyMatches(key_, attrs, height);
    }

    // nullptr only when no font at all could be loaded; such a font measures 0.
    const platform::FontHandle *Handle() const { return handle_.get(); }
    // The font's text metrics with ascent and descent taken from its outline metrics:
    // the line gap is shared out between them, the larger half going below.
    const platform::TextMetrics &Metrics() const { return metrics_; }
    int32_t Descent() const { return metrics_.descent; }
    int32_t LineHeight() const { return metrics_.ascent + metrics_.descent; }
    // How far the outline ascent lies above the font's own ascent.
    int32_t AscentShift() const { return ascentShift_; }

    // The advance width of a UTF-16 code unit, measured once and then remembered. The
    // em, en and four-per-em spaces are computed from the em.
    int32_t GetCharWidth(char16_t code);

    int32_t UseCount() const { return useCount_; }
    void CountUse() { ++useCount_; }

private:
    void TakeMetrics();
    int32_t Measure(char16_t code) const;

    FontKey key_;
    std::unique_ptr<platform::FontHandle> handle_;
    platform::TextMetrics metrics_;
    int32_t ascentShift_ = 0;
    std::array<int32_t, 256> lowWidths_;
    std::vector<char16_t> highCodes_; // sorted
    std::vector<int32_t> highWidths_;
    int32_t useCount_ = 0;
};

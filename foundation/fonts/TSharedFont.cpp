/*
 * Creates a platform font for a format and height, replaces its ascent and descent with values
 * from the outline metrics, and measures character widths on demand. The constructor may create
 * the font twice, because a horizontal scale can only be applied once the unscaled average width
 * is known. Widths go into a flat array for codes below 256 and into a pair of parallel sorted
 * vectors for the rest.
 */
#include "foundation/fonts/TSharedFont.h"

#include "platform/MulDiv.h"

#include <algorithm>
#include <utility>

namespace {

constexpr char16_t kEnSpace = 0x2002;
constexpr char16_t kEmSpace = 0x2003;
constexpr char16_t kFourPerEmSpace = 0x2005;

} // namespace

TSharedFont::TSharedFont(FontAttrs attrs, int32_t height, platform::FontDescription face)
    : key_(MakeFontKey(attrs, height))
{
    platform::FontDescription description = std::move(face);
    description.height = height;
    description.weight = attrs[kFontAttrBold] ? 700 : 400;
    description.italic = attrs[kFontAttrItalic] != 0;
    handle_ = platform::FontHandle::Create(description);
    TakeMetrics();
    const int32_t scale = attrs[kFontAttrScale];
    if (handle_ && scale != 100) {
        // An average width of 8 at a scale of 150 asks for 12; the floor of 1 keeps a small scale
        // from giving 0. If the scaled font cannot be created, the unscaled one stays with its
        // metrics.
        description.width = std::max(1, platform::MulDiv(metrics_.aveCharWidth, scale, 100));
        if (auto scaled = platform::FontHandle::Create(description)) {
            handle_ = std::move(scaled);
            TakeMetrics();
        }
    }
    // A marker is needed because 0 is a valid measured width.
    lowWidths_.fill(kWidthNotMeasured);
}

void TSharedFont::TakeMetrics()
{
    if (!handle_)
        return;
    metrics_ = handle_->Metrics();
    const platform::OutlineMetrics &outline = handle_->Outline();
    // A line gap of 5 gives 2 to the ascent and 3 to the descent. macDescent is subtracted below,
    // so a negative value makes the descent larger.
    const int32_t half = outline.macLineGap / 2;
    const int32_t ascent = outline.macAscent + half;
    metrics_.descent = (outline.macLineGap - half) - outline.macDescent;
    // Must be taken before the next line overwrites the font's own ascent.
    ascentShift_ = ascent - metrics_.ascent;
    metrics_.ascent = ascent;
}

int32_t TSharedFont::GetCharWidth(char16_t code)
{
    if (code < lowWidths_.size()) {
        int32_t &width = lowWidths_[code];
        if (width == kWidthNotMeasured)
            width = Measure(code);
        return width;
    }
    // The position found serves both as the lookup result and as the insertion point. Both vectors
    // must be changed at the same index, or widths would belong to the wrong codes.
    const auto at = std::lower_bound(highCodes_.begin(), highCodes_.end(), code);
    const auto index = at - highCodes_.begin();
    if (at != highCodes_.end() && *at == code)
        return highWidths_[size_t(index)];
    const int32_t width = Measure(code);
    highCodes_.insert(at, code);
    highWidths_.insert(highWidths_.begin() + index, width);
    return width;
}

int32_t TSharedFont::Measure(char16_t code) const
{
    const int32_t em = metrics_.height - metrics_.internalLeading;
    switch (code) {
    case kEmSpace:
        return em;
    case kEnSpace:
        return platform::MulDiv(em, 50, 100);
    case kFourPerEmSpace:
        return platform::MulDiv(em, 25, 100);
    default:
        return handle_ ? handle_->CharWidth(code) : 0;
    }
}

/*
 * Measures a character's ink in whole pixels, taking both glyph index and outline from the font
 * FontFor picks, as an index means nothing in another font.
 */
#include "platform/fonts/GlyphBlackBox.h"

#include "platform/fonts/FontHandle.h"

#include <QRawFont>

#include <cmath>

namespace platform {

GlyphBlackBox BlackBoxOf(const FontHandle &font, char32_t code)
{
    const FontHandle &drawing = font.FontFor(code);
    const QRectF box = drawing.RawFont().boundingRect(drawing.GlyphIndex(code));
    if (box.isEmpty())
        return {};
    // Y grows downwards: a top of -7.3 becomes -8 and a bottom of 1.2 becomes 2, giving ascent 8
    // and height 10.
    const auto top = static_cast<int32_t>(std::floor(box.top()));
    return {-top, static_cast<int32_t>(std::ceil(box.bottom())) - top};
}

} // namespace platform

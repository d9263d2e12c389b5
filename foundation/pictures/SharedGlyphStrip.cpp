/*
 * Keeps the decoded strip in a function-local static, which C++ initialises once even when several
 * threads make the first call together.
 */
#include "foundation/pictures/SharedGlyphStrip.h"

#include "embedded/SharedGlyphs.h"

const QImage &SharedGlyphStrip()
{
    static const QImage strip = [] {
        const std::string_view data = embedded::SharedGlyphs();
        return QImage::fromData(QByteArrayView(data.data(), qsizetype(data.size())))
            .convertToFormat(QImage::Format_RGB32);
    }();
    return strip;
}

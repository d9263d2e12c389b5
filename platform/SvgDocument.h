#pragma once
// SVG pictures drawn through Qt SVG. Parsing reads the root's "width" and "height" as
// plain numbers (pixels) for the natural size, 100 × 100 where absent, truncated to whole
// pixels. Before the renderer sees the bytes, every link that would reach outside the
// picture (an image or use pointing at a file or an address) is dropped: only links inside
// the document ("#id") and embedded data ("data:") stay.
#include "platform/StringTypes.h"

#include <QImage>

#include <memory>
#include <optional>
#include <string_view>

class QSvgRenderer;

namespace platform {

constexpr int32_t kSvgDefaultSize = 100;

class SvgDocument
{
public:
    // Nothing when the bytes are not an SVG document Qt SVG can draw.
    static std::optional<SvgDocument> Parse(std::string_view bytes);
    ~SvgDocument();
    SvgDocument(SvgDocument &&) noexcept;
    SvgDocument &operator=(SvgDocument &&) noexcept;

    int32_t NaturalWidth() const { return width_; }
    int32_t NaturalHeight() const { return height_; }

    // Fills the image white and draws the picture scaled to the whole image.
    void Render(QImage &image) const;

private:
    SvgDocument();
    std::unique_ptr<QSvgRenderer> renderer_;
    int32_t width_ = kSvgDefaultSize;
    int32_t height_ = kSvgDefaultSize;
};

// Fills the image white and centres the lines of the notice in it.
void DrawSvgNotice(QImage &image, const QString &lines);

} // namespace platform

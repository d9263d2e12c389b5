#pragma once
// An SVG picture: the file's bytes kept unchanged, drawn through the platform's SVG
// renderer, and handed out as PNG renderings for drawing and the writers, plus a
// zlib-compressed copy of the bytes for the RTF writer. A picture that cannot be parsed
// draws a notice and reports a fallback size; nothing is raised.
#include "foundation/pictures/TPNGImage.h"
#include "platform/PixelGeometry.h"
#include "platform/StringTypes.h"

#include <memory>
#include <optional>
#include <string_view>

namespace platform {
class DeviceContext;
class SvgDocument;
} // namespace platform

class TSVGImage
{
public:
    TSVGImage();
    ~TSVGImage();
    TSVGImage(const TSVGImage &) = delete;
    TSVGImage &operator=(const TSVGImage &) = delete;

    // Drops every cached rendering and copy.
    void LoadFromBytes(std::string_view bytes);
    void Assign(const TSVGImage &other);
    const AnsiString &Bytes() const { return bytes_; }
    bool Empty() const { return bytes_.empty(); }

    // The natural size once parsed; without a document 200 pixels at 96 DPI, scaled to
    // the screen, each way.
    int32_t Width();
    int32_t Height();

    // White, then the picture scaled to the rectangle (or the notice).
    void Draw(platform::DeviceContext &dc, const platform::PixelRect &rect);
    // The picture as a 24-bit bitmap of the size, white where it draws nothing.
    TBitmap Render(int32_t width, int32_t height);

    const TPNGImage &GetPNG();
    const TPNGImage &GetPNGAtSize(int32_t width, int32_t height);
    const AnsiString &GetPNGStream();
    const AnsiString &GetCompressedStream();

    // Renderings made since loading, for measuring the caches.
    int32_t RenderCount() const { return renderCount_; }

private:
    void Parse();
    void Release();

    AnsiString bytes_;
    bool parsed_ = false;
    std::unique_ptr<platform::SvgDocument> document_;
    std::optional<TPNGImage> png_;
    std::optional<TPNGImage> sizedPng_;
    std::optional<AnsiString> pngStream_;
    std::optional<AnsiString> compressed_;
    int32_t renderCount_ = 0;
};

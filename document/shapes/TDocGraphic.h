#pragma once
// The picture of a shape. Its bytes live in a file of their own, normally one the program
// made in its private temporary folder, kept open for the picture's life so the file stays
// in place. The picture is decoded on demand and may be dropped again at any time (it is
// then read back from the file), so that the decoded pictures of all documents stay
// within one budget; see PictureMemory.h for the accounting.
#include "document/shapes/TShapeProps.h"
#include "foundation/pictures/PictureEffects.h"
#include "foundation/pictures/TPNGImage.h"
#include "platform/PixelGeometry.h"
#include "platform/StringTypes.h"

#include <QImage>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

class QFile;
class TShape;
class TSVGImage;

namespace platform {
class DeviceContext;
}

enum TGraphicKind : uint8_t
{
    gkMetafile = 0, // EMF, or WMF converted when loaded
    gkPng = 1,      // every raster picture other than JPEG
    gkJpeg = 2,
    gkSvg = 3,
    gkNone = 255, // no picture yet, or one that could not be read
};

constexpr int32_t kMappingModeAnisotropic = 8;
// The largest side of a picture rendered for export or drawn from a metafile, pixels.
constexpr int32_t kMaxRenderSide = 4000;

class TDocGraphic
{
public:
    explicit TDocGraphic(TShape &owner);
    ~TDocGraphic();
    TDocGraphic(const TDocGraphic &) = delete;
    TDocGraphic &operator=(const TDocGraphic &) = delete;

    // Gives the picture its file. With keepPath the named file itself is used (the caller
    // vouches that it is the program's own); otherwise a new temporary file takes a copy
    // of the named file, or the bytes when no name is given. False (and the picture keeps
    // no file) when the file cannot be written or opened.
    bool SetSourceFile(const WideString &existing, std::string_view bytes, bool keepPath);
    const WideString &ImageFile() const { return imageFile_; }
    // The stored bytes as the file holds them; empty when there is no file.
    AnsiString ReadSourceBytes() const;

    bool Unloaded() const { return unloaded_; }
    // Loading decodes the file; a failure leaves the picture without a decoded object.
    // Both directions keep the program-wide total right.
    void SetUnloaded(bool unloaded);
    // The decoded object of a raster or SVG picture as a bitmap; nullptr for metafiles
    // and failed loads.
    const TBitmap *GetGraphicForExport();
    TSVGImage *Svg() const { return svg_.get(); }
    // The decoded size in pixels; empty before loading or after a failed one.
    TPoint DecodedSize() const;
    // A new bitmap of the picture: raster and SVG pictures at their own size; a metafile
    // played at the shape's pixel size. Empty when nothing decodes.
    TBitmap RenderToBitmap();
    // The picture rendered as PNG (RenderToBitmap), for writers that need a raster copy;
    // empty when there is none.
    const AnsiString &EnsurePngData();

    // The tight wrap polygon from the picture's non-background pixels (WrapContour.h); the
    // default square when nothing decodes.
    std::vector<WrapPoint> TraceWrapContour();

    // Draws the decoded picture into the rectangle (stretched when needed) with the shape's
    // colour adjustments, pale when faded; nothing when it does not decode. The adjusted
    // rendering is kept until the size, the fading or the adjustments change. Counts the
    // draw.
    void Draw(platform::DeviceContext &dc, const platform::PixelRect &rect, bool faded);

    int32_t MemorySize() const { return memorySize_; }
    int32_t DrawCount() const { return drawCount_; }
    TShape &Owner() const { return owner_; }

    uint8_t ImageKind = gkNone;
    bool FromWindowsMetafile = false;
    int32_t MappingMode = kMappingModeAnisotropic;
    int32_t MetafileXExtent = 0;
    int32_t MetafileYExtent = 0;
    int32_t Reserved = 0;

private:
    void Load();
    void Release();
    TBitmap RenderMetafile(int32_t width, int32_t height);
    void UpdateMemorySize();
    QImage Scaled(const QImage &source, const TPoint &size, bool faded,
                  const PictureEffects &effects);
    void CloseFile();

    TShape &owner_;
    WideString imageFile_;
    bool ownsFile_ = false; // made by the program in its private folder
    std::unique_ptr<QFile> file_;
    int32_t memorySize_ = 0;
    int32_t drawCount_ = 0;
    bool unloaded_ = true;
    std::optional<TPNGImage> bitmap_; // PNG and JPEG pictures
    std::unique_ptr<TSVGImage> svg_;
    AnsiString metafile_; // the metafile's bytes while decoded
    AnsiString pngData_;
    QImage drawn_; // the last drawn rendering, kept while the size and fading stay
    bool drawnFaded_ = false;
    PictureEffects drawnEffects_;
};

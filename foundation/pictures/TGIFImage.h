#pragma once
// GIF pictures with the program's own LZW coder. A GIF holds frames; only the current one
// is shown, and animation, delays, disposal and comments are not kept. A frame keeps its
// coded data as read and is decoded into a palette bitmap when first needed; a frame made
// from a bitmap is coded when saved.
#include "foundation/pictures/TBitmap.h"
#include "platform/Status.h"
#include "platform/StringTypes.h"

#include <array>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

constexpr size_t kGifTableBytes = 256 * 3;

struct TGIFData
{
    uint8_t globalBits = 0;
    int32_t globalCount = 0; // 0: no global table
    std::array<uint8_t, kGifTableBytes> globalTable{};
};

struct TGIFItem
{
    AnsiString lzw; // minimum code size, sub-blocks and terminator, as in the file
    int32_t width = 0;
    int32_t height = 0;
    uint8_t flags = 0;
    uint8_t tableBits = 0;
    int32_t colorCount = 0;
    std::array<uint8_t, kGifTableBytes> table{};
};

enum class TExtensionKind : uint8_t
{
    GraphicControl,
    PlainText,
    Application,
    Comment,
};

struct TExtension
{
    TExtensionKind kind = TExtensionKind::Comment;
    std::array<uint8_t, 13> bytes{};
};

struct TGIFFrame
{
    std::optional<TBitmap> bitmap;
    std::shared_ptr<TGIFItem> item;
    std::vector<TExtension> extensions;
    int32_t left = 0;
    int32_t top = 0;
    bool interlaced = false;
    bool hasLocalTable = false;
};

class TGIFImage
{
public:
    TGIFImage();

    // False when no frame was read or the first frame cannot be decoded (then there are
    // no frames). Damage after a frame ends reading quietly with the frames read so far.
    bool LoadFromBytes(std::string_view bytes);
    // Nothing when a frame cannot be coded (an empty bitmap).
    std::optional<AnsiString> SaveToBytes();
    // Writes the whole file or nothing: a failure to code or write is reported and the
    // old file, if any, stays.
    Status SaveToFile(const AnsiString &path);

    // Appends a frame made from the bitmap, makes it current and returns its index.
    int32_t AddFrame(const TBitmap &bitmap);
    void Assign(const TGIFImage &other);
    void AssignBitmap(const TBitmap &bitmap);
    void Clear();

    bool Empty() const;
    int32_t Width() const;
    int32_t Height() const;
    int32_t FrameCount() const { return int32_t(frames_.size()); }
    int32_t CurrentFrame() const { return current_; }
    void SetCurrentFrame(int32_t index) { current_ = index; }
    const TGIFFrame &Frame(int32_t index) const { return frames_[size_t(index)]; }
    int32_t ScreenWidth() const { return screenWidth_; }
    int32_t ScreenHeight() const { return screenHeight_; }
    const TGIFData &Data() const { return *data_; }

    // The current frame's bitmap (frame 0 when none is current), decoded when needed.
    const TBitmap &GetFrameBitmap();

private:
    bool DecodeFrame(TGIFFrame &frame);
    bool EncodeFrame(TGIFFrame &frame);
    const TGIFFrame *Current() const;

    std::shared_ptr<TGIFData> data_;
    std::vector<TGIFFrame> frames_;
    int32_t current_ = -1;
    uint16_t screenWidth_ = 0;
    uint16_t screenHeight_ = 0;
};

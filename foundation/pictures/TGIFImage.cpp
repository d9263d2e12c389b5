/*
 * Reads, holds and writes GIF pictures. LoadFromBytes lets GifParser collect the screen data and
 * the frames with their coded bytes, then decodes just the first frame; GetFrameBitmap decodes
 * another when it is asked for. SaveToBytes runs EncodeFrame on frames that have no coded bytes
 * yet and writes the stored bytes of the others as they are. Images assigned from one another
 * share data_ and the frame items, so once loading is done these are replaced rather than changed
 * in place.
 */
#include "foundation/pictures/TGIFImage.h"

#include "embedded/UITextIds.h"
#include "foundation/pictures/GifLzw.h"
#include "foundation/pictures/PaletteBitmaps.h"
#include "platform/AtomicFile.h"
#include "platform/LittleEndianView.h"
#include "platform/PictureBudget.h"
#include "platform/Unicode.h"

#include <algorithm>
#include <cctype>
#include <unordered_set>

namespace {

using platform::LittleEndianView;

constexpr uint8_t kExtensionIntroducer = 0x21;
constexpr uint8_t kImageSeparator = 0x2C;
constexpr uint8_t kTrailer = 0x3B;
constexpr uint8_t kLabelGraphicControl = 0xF9;
constexpr uint8_t kLabelPlainText = 0x01;
constexpr uint8_t kLabelApplication = 0xFF;
constexpr uint8_t kLabelComment = 0xFE;
constexpr uint8_t kFlagTable = 0x80;
constexpr uint8_t kFlagInterlaced = 0x40;
constexpr uint8_t kTransparencyFlag = 0x01;
constexpr size_t kScreenDescriptorSize = 7;
constexpr size_t kImageDescriptorSize = 9;
// Lies above kMaxTableBits, so DecodeFrame recognises a frame that has no usable table.
constexpr int32_t kNoFittingBits = 9;
constexpr int32_t kMaxTableBits = 8;
constexpr uint32_t kUnusedEntryGrey = 0x808080;
constexpr int32_t kReduceTo256 = 7;

// Reads the blocks of a GIF; any read past the end stops it, keeping what was read.
class GifParser
{
public:
    explicit GifParser(std::string_view bytes) : bytes_(bytes), view_(bytes) {}

    bool ReadScreen(TGIFData &data, uint16_t &width, uint16_t &height)
    {
        // The signature is accepted in either letter case, and the three version characters after
        // it are skipped unread.
        if (bytes_.size() < 3 || std::toupper(uint8_t(bytes_[0])) != 'G' ||
            std::toupper(uint8_t(bytes_[1])) != 'I' || std::toupper(uint8_t(bytes_[2])) != 'F')
            return false;
        at_ = 6;
        width = view_.U16(at_);
        height = view_.U16(at_ + 2);
        const uint8_t flags = view_.U8(at_ + 4);
        at_ += kScreenDescriptorSize;
        // The low three bits hold the table's bits less one: 7 means 8 bits and 256 colours.
        data.globalBits = uint8_t((flags & 7) + 1);
        if (flags & kFlagTable) {
            data.globalCount = 1 << data.globalBits;
            ReadTable(data.globalTable, data.globalCount);
        }
        return view_.ok();
    }

    void ReadFrames(const TGIFData &data, uint16_t width, uint16_t height,
                    std::vector<TGIFFrame> &frames)
    {
        std::vector<TExtension> extensions;
        while (view_.ok() && at_ < bytes_.size()) {
            const uint8_t block = view_.U8(at_++);
            if (block == kExtensionIntroducer) {
                if (!ReadExtension(extensions))
                    return;
            } else if (block == kImageSeparator) {
                TGIFFrame frame = ReadFrame(data, width, height);
                // A frame cut off in its header or table is dropped, while the frames before it
                // stay in the list.
                if (!view_.ok())
                    return;
                // Extensions belong to the image that follows them. ApplyTransparency reads them
                // from the frame, so they have to be moved in before it runs.
                frame.extensions = std::move(extensions);
                extensions.clear();
                ApplyTransparency(frame);
                frames.push_back(std::move(frame));
                // Surplus zero bytes after an image are stepped over here, since the main loop
                // would take one as the end of the picture.
                while (at_ < bytes_.size() && bytes_[at_] == 0)
                    ++at_;
            } else {
                return; // the trailer, a zero byte or anything unknown
            }
        }
    }

private:
    // count runs from 2 to 256, so a table takes 6 to 768 bytes.
    void ReadTable(std::array<uint8_t, kGifTableBytes> &table, int32_t count)
    {
        const std::string_view bytes = view_.Sub(at_, size_t(count) * 3);
        std::copy(bytes.begin(), bytes.end(), table.begin());
        at_ += size_t(count) * 3;
    }

    // Steps over length-prefixed blocks and leaves at_ just past the zero length that ends them;
    // false when the data stops before that.
    bool SkipSubBlocks()
    {
        for (;;) {
            const uint8_t length = view_.U8(at_++);
            if (!view_.ok())
                return false;
            if (length == 0)
                return true;
            at_ += length;
        }
    }

    bool ReadExtension(std::vector<TExtension> &extensions)
    {
        const uint8_t label = view_.U8(at_++);
        TExtension extension;
        size_t fixed = 0;
        switch (label) {
        case kLabelGraphicControl:
            // Six bytes cover the whole body: the size byte, four data bytes and the terminator.
            // That is why this label alone skips SkipSubBlocks below.
            extension.kind = TExtensionKind::GraphicControl, fixed = 6;
            break;
        case kLabelPlainText:
            // The size byte and its 12 bytes of data; the text sub-blocks that follow are skipped,
            // not kept.
            extension.kind = TExtensionKind::PlainText, fixed = 13;
            break;
        case kLabelApplication:
            extension.kind = TExtensionKind::Application, fixed = 12;
            break;
        case kLabelComment:
            extension.kind = TExtensionKind::Comment;
            break;
        default:
            // An unknown label ends the reading, and ReadFrames keeps the frames it has so far.
            return false;
        }
        const std::string_view bytes = view_.Sub(at_, fixed);
        std::copy(bytes.begin(), bytes.end(), extension.bytes.begin());
        at_ += fixed;
        if (label != kLabelGraphicControl && !SkipSubBlocks())
            return false;
        extensions.push_back(extension);
        return view_.ok();
    }

    TGIFFrame ReadFrame(const TGIFData &data, uint16_t screenWidth, uint16_t screenHeight)
    {
        TGIFFrame frame;
        auto item = std::make_shared<TGIFItem>();
        frame.left = view_.U16(at_);
        frame.top = view_.U16(at_ + 2);
        item->width = view_.U16(at_ + 4);
        item->height = view_.U16(at_ + 6);
        item->flags = view_.U8(at_ + 8);
        at_ += kImageDescriptorSize;
        frame.interlaced = item->flags & kFlagInterlaced;
        frame.hasLocalTable = item->flags & kFlagTable;
        if (frame.hasLocalTable) {
            item->tableBits = uint8_t((item->flags & 7) + 1);
            item->colorCount = 1 << item->tableBits;
            ReadTable(item->table, item->colorCount);
        } else {
            // Stays in force when no power of two from 2 to 256 equals globalCount, as when the
            // picture has no global table.
            item->tableBits = kNoFittingBits;
            for (int32_t n = 1; n <= kMaxTableBits; ++n)
                if (1 << n == data.globalCount) {
                    item->tableBits = uint8_t(n);
                    break;
                }
            item->colorCount = data.globalCount;
            // A copy of its own, so that ApplyTransparency whitens an entry for this frame without
            // touching the global table or other frames.
            item->table = data.globalTable;
        }
        // A side of zero takes the size of the screen.
        if (item->width == 0)
            item->width = screenWidth;
        if (item->height == 0)
            item->height = screenHeight;
        item->lzw = ReadCodedData();
        frame.item = std::move(item);
        return frame;
    }

    // The minimum code size and the sub-blocks up to and including the terminator; a
    // sub-block running past the end is cut to what is left.
    AnsiString ReadCodedData()
    {
        // substr throws for a start beyond the end, and at_ may have run past it.
        const size_t start = std::min(at_, bytes_.size());
        // Steps over the code size byte, which stays part of the result because start lies before
        // it.
        view_.U8(at_++);
        while (at_ < bytes_.size()) {
            const size_t length = uint8_t(bytes_[at_++]);
            if (length == 0)
                break;
            // A length of 200 with 50 bytes left moves at_ to the end, so a truncated image still
            // yields what there is.
            at_ = std::min(bytes_.size(), at_ + length);
        }
        return AnsiString(bytes_.substr(start, std::min(at_, bytes_.size()) - start));
    }

    // Whitens the table entry of the transparent colour, so see-through pixels decode as white. In
    // a graphic control block byte 1 holds the flags and byte 4 the index; index 3 overwrites
    // table bytes 9 to 11.
    static void ApplyTransparency(TGIFFrame &frame)
    {
        for (const TExtension &e : frame.extensions) {
            const uint8_t index = e.bytes[4];
            if (e.kind == TExtensionKind::GraphicControl && (e.bytes[1] & kTransparencyFlag) &&
                index < frame.item->colorCount)
                std::fill_n(frame.item->table.begin() + index * 3, 3, uint8_t(0xFF));
        }
    }

    std::string_view bytes_;
    LittleEndianView view_;
    // Can pass the end of bytes_, so direct reads of bytes_ test it against the size first.
    size_t at_ = 0;
};

// TBitmap has no 2, 3, 5, 6 or 7 bit format, so those tables use the next larger one.
TPixelFormat FormatForTableBits(int32_t bits)
{
    if (bits == 1)
        return TPixelFormat::Bits1;
    return bits <= 4 ? TPixelFormat::Bits4 : TPixelFormat::Bits8;
}

// The smallest n, at least 1, for which 2^n reaches count: 1 gives 1, 5 gives 3 and 256 gives 8.
// EncodeFrame and SaveToBytes both size their tables by it.
int32_t BitsForCount(int32_t count)
{
    int32_t n = 1;
    while (1 << n < count)
        ++n;
    return n;
}

// The colours a frame's table must hold: its distinct colours and at least every index
// it uses, rounded up to a power of two from 2 to 256.
int32_t TableCount(const TBitmap &bitmap)
{
    std::unordered_set<uint32_t> colors;
    int32_t highest = 0;
    for (int32_t y = 0; y < bitmap.Height(); ++y)
        for (int32_t x = 0; x < bitmap.Width(); ++x) {
            highest = std::max<int32_t>(highest, bitmap.PixelIndex(x, y));
            // Counting may stop beyond 256, as the result is capped there anyway.
            if (colors.size() <= 256)
                colors.insert(bitmap.PixelColor(x, y));
        }
    // Two distinct colours with a highest index of 20 still need 21 entries, which makes a table
    // of 32.
    const int32_t needed = std::max<int32_t>(int32_t(colors.size()), highest + 1);
    return 1 << BitsForCount(std::min(needed, 256));
}

// Low byte first, as GIF stores its numbers: 320 is written as 0x40, 0x01.
void PutU16(AnsiString &out, uint32_t value)
{
    out += char(value & 0xFF);
    out += char(value >> 8 & 0xFF);
}

void PutTable(AnsiString &out, const std::array<uint8_t, kGifTableBytes> &table, int32_t count)
{
    out.append(reinterpret_cast<const char *>(table.data()), size_t(count) * 3);
}

} // namespace

TGIFImage::TGIFImage() : data_(std::make_shared<TGIFData>()) {}

void TGIFImage::Clear()
{
    // A new object instead of a reset one, since another image may share the old one through
    // Assign.
    data_ = std::make_shared<TGIFData>();
    frames_.clear();
    current_ = -1;
    screenWidth_ = screenHeight_ = 0;
}

bool TGIFImage::LoadFromBytes(std::string_view bytes)
{
    Clear();
    GifParser parser(bytes);
    if (!parser.ReadScreen(*data_, screenWidth_, screenHeight_))
        return false;
    parser.ReadFrames(*data_, screenWidth_, screenHeight_, frames_);
    if (frames_.empty())
        return false;
    current_ = 0;
    if (!DecodeFrame(frames_.front())) {
        frames_.erase(frames_.begin());
        current_ = -1;
        return false;
    }
    return true;
}

bool TGIFImage::DecodeFrame(TGIFFrame &frame)
{
    const TGIFItem &item = *frame.item;
    // Tested before the bitmap is made, because the TBitmap constructor leaves the size check to
    // its caller.
    if (!platform::FitsPictureBudget(item.width, item.height))
        return false;
    if (item.tableBits < 1 || item.tableBits > kMaxTableBits) {
        frame.bitmap = TBitmap(); // no table to decode against: the frame stays blank
        return true;
    }
    TBitmap bitmap(item.width, item.height, FormatForTableBits(item.tableBits));
    // The bitmap's palette can be larger than the table: 3 table bits give 8 colours in a 16-entry
    // palette, and entries 8 to 15 turn grey.
    for (size_t i = 0; i < bitmap.Palette().size(); ++i)
        bitmap.Palette()[i] = int32_t(i) < item.colorCount
                                  ? uint32_t(item.table[i * 3]) << 16 |
                                        uint32_t(item.table[i * 3 + 1]) << 8 | item.table[i * 3 + 2]
                                  : kUnusedEntryGrey;
    DecodeGifPixels(item.lzw, item.tableBits, frame.interlaced, bitmap);
    frame.bitmap = std::move(bitmap);
    return true;
}

const TGIFFrame *TGIFImage::Current() const
{
    if (current_ < 0 || current_ >= FrameCount())
        return nullptr;
    return &frames_[size_t(current_)];
}

// Gives an image without frames a blank one first, and falls back to the first frame when current_
// is out of range. The reference lasts only until the frames change or a later call drops this
// bitmap.
const TBitmap &TGIFImage::GetFrameBitmap()
{
    if (frames_.empty())
        AddFrame(TBitmap());
    TGIFFrame &frame = frames_[current_ >= 0 && current_ < FrameCount() ? size_t(current_) : 0];
    // Only bitmaps with coded data behind them are dropped; a frame added as a plain bitmap has
    // nothing to decode again from.
    if ((!frame.bitmap || frame.bitmap->Empty()) && frame.item && !frame.item->lzw.empty()) {
        // One decoded frame at a time: the others decode again from their data when shown.
        for (TGIFFrame &other : frames_)
            if (other.item && !other.item->lzw.empty())
                other.bitmap.reset();
        if (!DecodeFrame(frame))
            frame.bitmap = TBitmap();
    }
    if (!frame.bitmap)
        frame.bitmap = TBitmap();
    return *frame.bitmap;
}

// A frame that has coded data but is not decoded yet counts as filled, although Width and Height
// return 0 for it until GetFrameBitmap has run.
bool TGIFImage::Empty() const
{
    const TGIFFrame *frame = Current();
    return frame == nullptr || ((!frame->bitmap || frame->bitmap->Empty()) &&
                                (!frame->item || frame->item->lzw.empty()));
}

int32_t TGIFImage::Width() const
{
    const TGIFFrame *frame = Current();
    return frame && frame->bitmap ? frame->bitmap->Width() : 0;
}

int32_t TGIFImage::Height() const
{
    const TGIFFrame *frame = Current();
    return frame && frame->bitmap ? frame->bitmap->Height() : 0;
}

int32_t TGIFImage::AddFrame(const TBitmap &bitmap)
{
    TGIFFrame frame;
    frame.bitmap = bitmap;
    frames_.push_back(std::move(frame));
    current_ = FrameCount() - 1;
    return current_;
}

void TGIFImage::Assign(const TGIFImage &other)
{
    // Shares the screen data with the other image; EncodeFrame makes its own copy before it writes
    // to it.
    data_ = other.data_;
    frames_ = other.frames_;
    current_ = other.current_;
    screenWidth_ = other.screenWidth_;
    screenHeight_ = other.screenHeight_;
}

void TGIFImage::AssignBitmap(const TBitmap &bitmap)
{
    Clear();
    AddFrame(bitmap);
}

// Gives the frame a coded item made from its bitmap; false when there is no bitmap, it is empty or
// a side exceeds 65535. The first frame coded without a global table supplies that table, so the
// order of calls decides which frame does.
bool TGIFImage::EncodeFrame(TGIFFrame &frame)
{
    constexpr int32_t kMaxSide = 0xFFFF; // sizes are stored in 16 bits
    if (!frame.bitmap || frame.bitmap->Empty() || frame.bitmap->Width() > kMaxSide ||
        frame.bitmap->Height() > kMaxSide)
        return false;
    // The reduction works on a copy, so the frame keeps its bitmap at full depth.
    TBitmap source = *frame.bitmap;
    if (!source.HasPalette())
        source = ReduceColorDepth(source, kReduceTo256);
    auto item = std::make_shared<TGIFItem>();
    item->width = source.Width();
    item->height = source.Height();
    // Has to follow the reduction, since a 24-bit bitmap has no indexes to count.
    item->colorCount = TableCount(source);
    item->tableBits = uint8_t(BitsForCount(item->colorCount));
    for (size_t i = 0; i < size_t(item->colorCount) && i < source.Palette().size(); ++i) {
        item->table[i * 3] = uint8_t(source.Palette()[i] >> 16);
        item->table[i * 3 + 1] = uint8_t(source.Palette()[i] >> 8);
        item->table[i * 3 + 2] = uint8_t(source.Palette()[i]);
    }
    item->lzw = EncodeGifPixels(source);
    if (data_->globalCount == 0) {
        // The first coded frame's table becomes the picture's global table.
        data_ = std::make_shared<TGIFData>(*data_);
        // Written to the fresh copy, so images that share the old data keep their table.
        data_->globalCount = item->colorCount;
        data_->globalBits = item->tableBits;
        data_->globalTable = item->table;
        frame.hasLocalTable = false;
    } else {
        frame.hasLocalTable = true;
    }
    frame.item = std::move(item);
    return true;
}

std::optional<AnsiString> TGIFImage::SaveToBytes()
{
    // One frame that cannot be coded fails the whole save, and past this loop each frame has an
    // item.
    for (TGIFFrame &frame : frames_)
        if ((!frame.item || frame.item->lzw.empty()) && !EncodeFrame(frame))
            return std::nullopt;
    int32_t width = 0, height = 0;
    for (const TGIFFrame &frame : frames_) {
        // The screen is the smallest that holds every frame: left 10 and width 300 need 310. The
        // size read at loading plays no part.
        width = std::max(width, frame.left + frame.item->width);
        height = std::max(height, frame.top + frame.item->height);
    }
    if (width > 0xFFFF || height > 0xFFFF)
        return std::nullopt;
    AnsiString out = "GIF89a";
    PutU16(out, uint32_t(width));
    PutU16(out, uint32_t(height));
    const int32_t globalBits = data_->globalCount > 0 ? BitsForCount(data_->globalCount) : 0;
    // The flag, the colour resolution and the table size, both less one: 16 colours have 4 bits,
    // giving 0x80 + 16 × 3 + 3 = 0xB3.
    out += char(
        data_->globalCount > 0 ? kFlagTable + 16 * (globalBits - 1) + (data_->globalBits - 1) : 0);
    // The background colour index and the pixel aspect ratio, both left at zero.
    out.append(2, '\0');
    if (data_->globalCount > 0)
        PutTable(out, data_->globalTable, 1 << globalBits);
    for (const TGIFFrame &frame : frames_) {
        const TGIFItem &item = *frame.item;
        out += char(kImageSeparator);
        PutU16(out, uint32_t(frame.left));
        PutU16(out, uint32_t(frame.top));
        PutU16(out, uint32_t(item.width));
        PutU16(out, uint32_t(item.height));
        const int32_t localBits = BitsForCount(item.colorCount);
        // An interlaced frame with its own 8 colours gets 0x40 | (0x80 + 2) = 0xC2.
        out += char((frame.interlaced ? kFlagInterlaced : 0) |
                    (frame.hasLocalTable ? kFlagTable + localBits - 1 : 0));
        if (frame.hasLocalTable)
            PutTable(out, item.table, 1 << localBits);
        // The coded bytes must already start with the code size and end with the terminator, as
        // ReadCodedData stores them; nothing is added here.
        out += item.lzw;
    }
    out += char(kTrailer);
    return out;
}

Status TGIFImage::SaveToFile(const AnsiString &path)
{
    // The bytes are complete before the file is touched, so a picture that cannot be coded leaves
    // an existing file as it was.
    const auto bytes = SaveToBytes();
    if (!bytes)
        return Status::Fail(kTextErrorWritingFile, {platform::Utf8ToWide(path)});
    return platform::WriteFileAtomically(path, *bytes);
}

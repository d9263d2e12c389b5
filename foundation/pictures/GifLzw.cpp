/*
 * Turns GIF image data into pixel indices and back with variable-width LZW codes. Decoding joins
 * the sub-blocks, reads codes at the width the decoder currently asks for, and passes the unwound
 * strings to a sink that knows the row order. Encoding grows strings through a hash table, packs
 * their codes into bits and cuts the bytes into sub-blocks. Both sides must widen their codes and
 * reset their tables at matching points, or the rest of the stream is misread.
 */
#include "foundation/pictures/GifLzw.h"

#include <algorithm>
#include <array>
#include <memory>
#include <vector>

namespace {

constexpr int32_t kMaxCodeBits = 12;
constexpr int32_t kTableSize = 1 << kMaxCodeBits;
// Limits how far a prefix chain is followed; no valid string has more links than the table has
// entries.
constexpr size_t kStackLimit = kTableSize + 1;
constexpr int32_t kMinCodeSize = 2;
constexpr int32_t kMaxMinCodeSize = 9;
constexpr size_t kSubBlockSize = 255;

// The sub-blocks' bytes after the minimum code size byte, joined.
std::vector<uint8_t> JoinSubBlocks(std::string_view data)
{
    std::vector<uint8_t> bytes;
    for (size_t at = 1; at < data.size();) {
        const size_t length = uint8_t(data[at]);
        if (length == 0)
            break;
        // A last block that promises more than is left is cut to the bytes present.
        const size_t take = std::min(length, data.size() - at - 1);
        bytes.insert(bytes.end(), data.begin() + long(at + 1), data.begin() + long(at + 1 + take));
        at += 1 + take;
    }
    return bytes;
}

class BitReader
{
public:
    explicit BitReader(std::vector<uint8_t> bytes) : bytes_(std::move(bytes)) {}
    // -1 when the data ends.
    int32_t Read(int32_t width)
    {
        // Leftover bits too few for a whole code count as the end.
        if (bitPos_ + size_t(width) > bytes_.size() * 8)
            return -1;
        int32_t code = 0;
        // Lowest bit first: the byte 0x8C read with width 3 gives 4, then 1.
        for (int32_t i = 0; i < width; ++i, ++bitPos_)
            code |= (bytes_[bitPos_ / 8] >> (bitPos_ % 8) & 1) << i;
        return code;
    }

private:
    std::vector<uint8_t> bytes_;
    size_t bitPos_ = 0;
};

// Places pixels left to right into the rows in file order (the four passes when
// interlaced).
class PixelSink
{
public:
    PixelSink(TBitmap &bitmap, bool interlaced) : bitmap_(bitmap), interlaced_(interlaced) {}

    bool Full() const { return row_ >= bitmap_.Height(); }
    void Put(uint8_t index)
    {
        if (Full())
            return;
        bitmap_.SetPixelIndex(x_, row_, index);
        if (++x_ < bitmap_.Width())
            return;
        x_ = 0;
        NextRow();
    }

private:
    void NextRow()
    {
        static constexpr std::array<int32_t, 4> kStart = {0, 4, 2, 1};
        static constexpr std::array<int32_t, 4> kStep = {8, 8, 4, 2};
        if (!interlaced_) {
            ++row_;
            return;
        }
        // For a height of 5 the rows come as 0, 4, 2, 1, 3.
        row_ += kStep[pass_];
        // A pass whose start lies below a short picture is skipped. After the last pass row_ stays
        // at or past the height, so Full turns true and kStep is not indexed with pass 4.
        while (row_ >= bitmap_.Height() && ++pass_ < kStart.size())
            row_ = kStart[pass_];
    }

    TBitmap &bitmap_;
    bool interlaced_;
    int32_t x_ = 0;
    int32_t row_ = 0;
    size_t pass_ = 0;
};

class LzwDecoder
{
public:
    LzwDecoder(int32_t minCodeSize, int32_t pixelMask, PixelSink &sink)
        : minCodeSize_(minCodeSize), clear_(1 << minCodeSize), pixelMask_(pixelMask), sink_(sink)
    {
        Reset();
    }

    // False once decoding must stop.
    bool Take(int32_t code)
    {
        if (code == clear_) {
            Reset();
            return true;
        }
        // Stops at the end code, at a code not yet defined, and at a first code after a reset that
        // is no pixel.
        if (code == clear_ + 1 || code > next_ || (previous_ < 0 && code > clear_))
            return false;
        if (previous_ < 0)
            return Output(code, -1);
        // A code equal to next_ names the entry about to be made: the previous string plus its own
        // first pixel. The pixels 1 1 1 can arrive as code 1 and then next_.
        const int32_t first = code == next_ ? FirstOf(previous_) : -1;
        if (code == next_ && first < 0)
            return false;
        if (!Output(code == next_ ? previous_ : code, first))
            return false;
        // Output has just set firstOfLast_, while previous_ still holds the code before; the two
        // form the new entry, so previous_ moves on afterwards.
        AddEntry(previous_, uint8_t(firstOfLast_));
        previous_ = code;
        return true;
    }

    int32_t Width() const { return width_; }

private:
    void Reset()
    {
        width_ = minCodeSize_ + 1;
        next_ = clear_ + 2;
        previous_ = -1;
    }

    int32_t FirstOf(int32_t code) const
    {
        for (size_t depth = 0; code > clear_ + 1; ++depth) {
            if (depth > kStackLimit)
                return -1;
            code = prefix_[size_t(code)];
        }
        return code <= pixelMask_ ? code : -1;
    }

    // Unwinds the string of code (plus the extra pixel when given) and writes it.
    bool Output(int32_t code, int32_t extra)
    {
        stack_.clear();
        // The stack is written from the top, so the extra pixel, pushed first, comes out last.
        if (extra >= 0)
            stack_.push_back(uint8_t(extra));
        while (code > clear_ + 1) {
            if (stack_.size() >= kStackLimit)
                return false;
            stack_.push_back(suffix_[size_t(code)]);
            code = prefix_[size_t(code)];
        }
        // The chain must end in a pixel the colour table can hold. Nothing has reached the sink
        // yet when this fails.
        if (code > pixelMask_ || code >= clear_)
            return false;
        stack_.push_back(uint8_t(code));
        firstOfLast_ = code;
        if (previous_ < 0)
            previous_ = code;
        for (auto it = stack_.rbegin(); it != stack_.rend(); ++it)
            sink_.Put(*it);
        return true;
    }

    void AddEntry(int32_t prefix, uint8_t suffix)
    {
        if (next_ >= kTableSize)
            return;
        prefix_[size_t(next_)] = int16_t(prefix);
        suffix_[size_t(next_)] = suffix;
        // With a minimum code size of 2 the width starts at 3 and entries at 6; after entry 7,
        // next_ is 8 and the width becomes 4. It stays at 12 once the table is full.
        if (++next_ == 1 << width_ && width_ < kMaxCodeBits)
            ++width_;
    }

    int32_t minCodeSize_;
    int32_t clear_;
    int32_t pixelMask_;
    PixelSink &sink_;
    int32_t width_ = 0;
    int32_t next_ = 0;
    int32_t previous_ = -1;
    int32_t firstOfLast_ = 0;
    std::array<int16_t, kTableSize> prefix_{};
    std::array<uint8_t, kTableSize> suffix_{};
    std::vector<uint8_t> stack_;
};

class BitWriter
{
public:
    void Put(int32_t code, int32_t width)
    {
        // Fewer than 8 bits wait between calls, so a code of up to 12 bits fits easily above them.
        bits_ |= uint64_t(code) << count_;
        count_ += width;
        while (count_ >= 8) {
            bytes_ += char(bits_ & 0xFF);
            bits_ >>= 8;
            count_ -= 8;
        }
    }
    // The bytes as sub-blocks of 255 and a last shorter one, then the terminator.
    AnsiString Finish()
    {
        if (count_ > 0)
            bytes_ += char(bits_ & 0xFF);
        AnsiString out;
        // 300 bytes become a block of 255, one of 45 and the terminator.
        for (size_t at = 0; at < bytes_.size(); at += kSubBlockSize) {
            const size_t n = std::min(kSubBlockSize, bytes_.size() - at);
            out += char(n);
            out.append(bytes_, at, n);
        }
        out += '\0';
        return out;
    }

private:
    AnsiString bytes_;
    uint64_t bits_ = 0;
    int32_t count_ = 0;
};

// (prefix code, pixel) → code, by the hash the format's encoders have always used.
class EncoderTable
{
public:
    // Far more slots than the 4096 possible codes, so Find meets an empty slot and ends.
    static constexpr uint32_t kSlots = 17777;
    EncoderTable() { Clear(); }
    // Code 0 is a valid entry, so empty slots need -1. The other arrays are read through a filled
    // slot and can keep old values.
    void Clear() { slots_.fill(-1); }

    // The slot where (prefix, pixel) is or would go; code is its code or -1.
    uint32_t Find(uint32_t start, int32_t prefix, uint8_t pixel, int32_t &code) const
    {
        for (uint32_t slot = start;; slot = (slot + 1) % kSlots) {
            const int32_t entry = slots_[slot];
            if (entry < 0 || (prefix_[size_t(entry)] == prefix && pixel_[size_t(entry)] == pixel)) {
                code = entry;
                return slot;
            }
        }
    }
    void Add(uint32_t slot, int32_t code, int32_t prefix, uint8_t pixel)
    {
        slots_[slot] = int16_t(code);
        prefix_[size_t(code)] = int16_t(prefix);
        pixel_[size_t(code)] = pixel;
    }

private:
    std::array<int16_t, kSlots> slots_{};
    std::array<int16_t, kTableSize> prefix_{};
    std::array<uint8_t, kTableSize> pixel_{};
};

} // namespace

void DecodeGifPixels(std::string_view data, int32_t tableBits, bool interlaced, TBitmap &bitmap)
{
    if (data.empty())
        return;
    int32_t minCodeSize = uint8_t(data[0]);
    // An out-of-range size is clamped, and then one code at most is decoded.
    const bool stopAfterFirst = minCodeSize < kMinCodeSize || minCodeSize > kMaxMinCodeSize;
    minCodeSize = std::clamp(minCodeSize, kMinCodeSize, kMaxMinCodeSize);
    BitReader reader(JoinSubBlocks(data));
    PixelSink sink(bitmap, interlaced);
    LzwDecoder decoder(minCodeSize, (1 << tableBits) - 1, sink);
    // The width is asked for anew before each read, because Take may have changed it.
    for (int32_t code = reader.Read(decoder.Width()); code >= 0 && !sink.Full();
         code = reader.Read(decoder.Width())) {
        if (!decoder.Take(code) || stopAfterFirst)
            break;
    }
}

AnsiString EncodeGifPixels(const TBitmap &bitmap)
{
    constexpr int32_t kResetAfter = 4093;
    // One-bit pictures start at width 3, as the minimum code size is 2; 8-bit ones start at 9,
    // with 256 as the clear code.
    const int32_t initialWidth = bitmap.BitsPerPixel() == 1 ? 3 : bitmap.BitsPerPixel() + 1;
    const int32_t clear = 1 << (initialWidth - 1);
    AnsiString out(1, char(initialWidth - 1));
    BitWriter writer;
    auto table = std::make_unique<EncoderTable>();
    int32_t width = initialWidth, next = clear + 2;
    writer.Put(clear, width);
    bool inString = false;
    int32_t current = 0;
    uint32_t n = 0, h = 0;
    for (int32_t y = 0; y < bitmap.Height(); ++y)
        for (int32_t x = 0; x < bitmap.Width(); ++x) {
            const uint8_t pixel = bitmap.PixelIndex(x, y);
            if (!inString) {
                current = pixel, n = 1, h = 301u * pixel + 903u, inString = true;
                continue;
            }
            // The same string hashes to the same slot each time; Find compares the real pair, so a
            // collision merely costs extra steps.
            h = ((pixel + n + 5) * h) % EncoderTable::kSlots;
            int32_t code = -1;
            const uint32_t slot = table->Find(h, current, pixel, code);
            if (code >= 0) {
                current = code, ++n;
                continue;
            }
            writer.Put(current, width);
            table->Add(slot, next++, current, pixel);
            current = pixel, n = 1, h = 301u * pixel + 903u;
            // Decoders add each entry one code later, so the width grows once the code
            // 2^width itself has been given out.
            if (next > 1 << width) {
                // For 8-bit pixels, giving out code 512 makes next 513 and the width 10.
                ++width;
            } else if (next > kResetAfter) {
                // The pixel that would start the next string is written by itself, still at the
                // old width, so inString can be cleared with the table. Resetting here keeps the
                // width from passing 12.
                writer.Put(pixel, width);
                writer.Put(clear, width);
                table->Clear();
                width = initialWidth, next = clear + 2, inString = false;
            }
        }
    // Nothing is pending for an empty bitmap or after a reset on the last pixel.
    if (inString)
        writer.Put(current, width);
    writer.Put(clear + 1, width);
    return out + writer.Finish();
}

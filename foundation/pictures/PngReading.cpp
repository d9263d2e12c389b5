/*
 * Decodes a PNG held in memory into a bitmap without alpha, with transparency turned into white.
 * ReadPng gathers the chunks, checks the header and hands both to PngDecoder, which prepares the
 * gamma table, the palette and the transparent key, in that order, before it inflates, unfilters
 * and stores the rows. Palette and grey pictures become 1, 4 or 8-bit indexes, and RGB ones 24-bit
 * pixels. Data that ends early keeps the rows read so far; an unknown filter type, or no row at
 * all, gives no bitmap.
 */
#include "foundation/pictures/PngReading.h"

#include "foundation/colors/BasicColors.h"
#include "foundation/pictures/PngFilters.h"
#include "platform/BigEndianView.h"
#include "platform/PictureBudget.h"

#include <zlib.h>

#include <array>
#include <cmath>
#include <cstring>
#include <vector>

namespace {

using platform::BigEndianView;

constexpr std::string_view kSignature("\x89PNG\r\n\x1a\n", 8);
constexpr size_t kIhdrSize = 13;

// The values index both kChunkNames and Chunks::Data, so the names must keep this order.
enum ChunkKind : size_t
{
    kIhdr,
    kGama,
    kPlte,
    kIdat,
    kTrns,
    kKindCount,
};
constexpr std::array<std::string_view, kKindCount> kChunkNames = {"IHDR", "gAMA", "PLTE", "IDAT",
                                                                  "tRNS"};

enum ColorType : uint8_t
{
    kGreyscale = 0,
    kRgb = 2,
    kPalette = 3,
    kGreyAlpha = 4,
    kRgba = 6,
};

struct Header
{
    uint32_t width = 0;
    uint32_t height = 0;
    uint8_t depth = 0;
    uint8_t colorType = 0;
    bool interlaced = false;
};

// The first column and row of an interlace pass and the steps to its next ones. kWholeImage lets a
// picture without interlacing take the same path as a single pass.
struct Pass
{
    uint32_t x0, y0, dx, dy;
};
constexpr std::array<Pass, 7> kAdam7 = {{{0, 0, 8, 8},
                                         {4, 0, 8, 8},
                                         {0, 4, 4, 8},
                                         {2, 0, 4, 4},
                                         {0, 2, 2, 4},
                                         {1, 0, 2, 2},
                                         {0, 1, 1, 2}}};
constexpr Pass kWholeImage = {0, 0, 1, 1};

// The data of each kind the reader uses: the image data as the pieces of the file (it is
// megabytes, inflated where it lies), the others concatenated. Every other chunk is skipped,
// CRCs are not checked, and a length running past the end takes what is left.
struct Chunks
{
    std::array<std::string, kKindCount> Data; // kIdat stays empty
    // Views into the bytes given to ReadPng, which must stay alive until decoding ends.
    std::vector<std::string_view> ImageData;
};

std::optional<Chunks> ReadChunks(std::string_view bytes)
{
    if (bytes.substr(0, kSignature.size()) != kSignature)
        return std::nullopt;
    Chunks chunks;
    const BigEndianView view(bytes);
    size_t at = kSignature.size();
    // A chunk is a 4-byte length, a 4-byte type, the data and a 4-byte CRC. After a chunk that was
    // cut short, the position lies past the end and the loop stops.
    while (view.Has(at, 8)) {
        const size_t length = view.U32(at);
        const std::string_view type = bytes.substr(at + 4, 4);
        if (type == "IEND")
            break;
        const size_t dataAt = at + 8;
        const std::string_view data = bytes.substr(dataAt, std::min(length, bytes.size() - dataAt));
        // An empty piece would leave inflate without input, and ReadRow would take the resulting
        // error for the end of the data.
        if (type == kChunkNames[kIdat] && !data.empty())
            chunks.ImageData.push_back(data);
        for (size_t kind = 0; kind < kKindCount; ++kind)
            if (type == kChunkNames[kind] && kind != kIdat)
                chunks.Data[kind].append(data);
        at = dataAt + data.size() + 4;
    }
    // ReadHeader reads up to offset 12 without checking the size, so a shorter IHDR is refused
    // here.
    if (chunks.Data[kIhdr].size() < kIhdrSize || chunks.ImageData.empty())
        return std::nullopt;
    return chunks;
}

// Later code leans on these limits: PutTrueColorRow steps in whole bytes, and GreyOrIndex shifts
// by depth - 8, so colour and alpha pictures must have 8 or 16 bits a sample.
bool DepthAllowed(uint8_t colorType, uint8_t depth)
{
    switch (colorType) {
    case kGreyscale:
        return depth == 1 || depth == 2 || depth == 4 || depth == 8 || depth == 16;
    case kPalette:
        return depth == 1 || depth == 2 || depth == 4 || depth == 8;
    case kRgb:
    case kGreyAlpha:
    case kRgba:
        return depth == 8 || depth == 16;
    default:
        return false;
    }
}

std::optional<Header> ReadHeader(std::string_view ihdr)
{
    const BigEndianView view(ihdr);
    Header h;
    h.width = view.U32(0);
    h.height = view.U32(4);
    h.depth = view.U8(8);
    h.colorType = view.U8(9);
    h.interlaced = view.U8(12) == 1;
    // The size is checked here because PngDecoder allocates the whole bitmap from it in its
    // constructor.
    if (!DepthAllowed(h.colorType, h.depth) || !platform::FitsPictureBudget(h.width, h.height))
        return std::nullopt;
    return h;
}

size_t Channels(uint8_t colorType)
{
    switch (colorType) {
    case kRgb:
        return 3;
    case kGreyAlpha:
        return 2;
    case kRgba:
        return 4;
    default:
        return 1;
    }
}

// 2-bit samples are widened to 4-bit pixels, while 16-bit grey and grey with alpha end up as 8-bit
// indexes.
TPixelFormat FormatFor(const Header &h)
{
    if (h.colorType == kRgb || h.colorType == kRgba)
        return TPixelFormat::Bits24;
    if (h.depth == 1)
        return TPixelFormat::Bits1;
    return h.depth <= 4 ? TPixelFormat::Bits4 : TPixelFormat::Bits8;
}

uint32_t Rgb(uint32_t red, uint32_t green, uint32_t blue)
{
    return red << 16 | green << 8 | blue;
}

// Blends over white, rounding down: channel 100 at alpha 128 gives (12800 + 127 * 255) / 255 =
// 177. Alpha 0 gives 255, and alpha 255 leaves the channel unchanged.
uint8_t OnWhite(uint32_t channel, uint32_t alpha)
{
    return static_cast<uint8_t>((alpha * channel + (255 - alpha) * 255) / 255);
}

// Good for one Decode, which moves the bitmap out. The header and chunks are held by reference and
// must outlive the object.
class PngDecoder
{
public:
    // distance_ is how far back the filters look, in bytes: 16-bit RGBA gives 4 * 16 / 8 = 8,
    // while 1-bit grey gives 0 and is raised to 1. It is computed from channels_, which therefore
    // has to be declared before it.
    PngDecoder(const Header &h, const Chunks &chunks)
        : h_(h), chunks_(chunks.Data), imageData_(chunks.ImageData),
          channels_(Channels(h.colorType)), distance_(std::max<size_t>(1, channels_ * h.depth / 8)),
          bitmap_(int32_t(h.width), int32_t(h.height), FormatFor(h))
    {
    }

    std::optional<TBitmap> Decode()
    {
        MakeGammaTable();
        if (!MakePalette())
            return std::nullopt;
        ReadTransparentKey();
        if (!Inflate())
            return std::nullopt;
        return std::move(bitmap_);
    }

private:
    void MakeGammaTable()
    {
        const uint32_t g = BigEndianView(chunks_[kGama]).U32(0);
        // A short chunk or a zero gamma leaves hasGamma_ false, and Gamma then passes channels
        // through.
        if (chunks_[kGama].size() < 4 || g == 0)
            return;
        constexpr double kGammaUnit = 0.00001;
        constexpr double kDisplayGamma = 2.2;
        // A stored 45455 means 0.45455 and gives an exponent of almost exactly 1, so nothing
        // changes; 100000 gives about 0.45, which brightens the middle tones.
        const double exponent = 1.0 / (g * kGammaUnit * kDisplayGamma);
        for (size_t i = 0; i < gamma_.size(); ++i)
            gamma_[i] = uint8_t(std::lround(255.0 * std::pow(double(i) / 255.0, exponent)));
        hasGamma_ = true;
    }

    // The channel indexes a 256-entry table, so 16-bit samples must be cut to their high byte
    // first.
    uint8_t Gamma(uint32_t channel) const { return hasGamma_ ? gamma_[channel] : uint8_t(channel); }

    // Gamma, and the alpha of palette entries, are worked into the palette here, so that rows can
    // be stored as bare indexes.
    bool MakePalette()
    {
        if (!bitmap_.HasPalette())
            return true;
        std::vector<uint32_t> entries;
        if (h_.colorType == kPalette) {
            const std::string &plte = chunks_[kPlte];
            if (plte.empty() || plte.size() % 3 != 0)
                return false;
            const BigEndianView p(plte), alpha(chunks_[kTrns]);
            for (size_t i = 0; i < plte.size() / 3 && i < bitmap_.Palette().size(); ++i) {
                uint32_t r = Gamma(p.U8(3 * i)), g = Gamma(p.U8(3 * i + 1)),
                         b = Gamma(p.U8(3 * i + 2));
                // tRNS may be shorter than the palette; the entries it does not reach stay opaque.
                if (i < chunks_[kTrns].size()) {
                    const uint32_t a = alpha.U8(i);
                    r = OnWhite(r, a), g = OnWhite(g, a), b = OnWhite(b, a);
                }
                entries.push_back(Rgb(r, g, b));
            }
        } else {
            const uint32_t count = h_.depth >= 8 ? 256 : 1u << h_.depth;
            for (uint32_t i = 0; i < count; ++i) {
                // Dividing by count - 1 makes the ramp end at full white: 2-bit grey gives 0, 85,
                // 170 and 255.
                const uint32_t grey = Gamma(i * 255 / (count - 1));
                entries.push_back(Rgb(grey, grey, grey));
            }
        }
        std::vector<uint32_t> &palette = bitmap_.Palette();
        std::fill(palette.begin(), palette.end(), 0);
        // 2-bit samples are stored as 4-bit pixels 5s, which index a copy of entry s.
        const bool repeat = h_.depth == 2;
        for (size_t i = 0; i < palette.size() && (repeat || i < entries.size()); ++i)
            palette[i] = entries[i % entries.size()];
        return true;
    }

    // The colour that a grey or RGB picture's tRNS chunk marks as transparent.
    void ReadTransparentKey()
    {
        const BigEndianView key(chunks_[kTrns]);
        if (h_.colorType == kGreyscale && key.Size() >= 2) {
            greyKey_ = key.U16(0);
        } else if (h_.colorType == kRgb && key.Size() >= 6) {
            rgbKey_ = {key.U16(0), key.U16(2), key.U16(4)};
            hasRgbKey_ = true;
        }
    }

    // One zlib stream runs through all the interlace passes, so its state is handed from pass to
    // pass and closed once at the end, whether or not decoding succeeded.
    bool Inflate()
    {
        z_stream stream{};
        if (inflateInit(&stream) != Z_OK)
            return false;
        bool ok = true;
        if (h_.interlaced)
            for (size_t p = 0; ok && p < kAdam7.size() && !ended_; ++p)
                ok = DecodePass(stream, kAdam7[p]);
        else
            ok = DecodePass(stream, kWholeImage);
        inflateEnd(&stream);
        return ok && rowsRead_ > 0;
    }

    // Fills exactly one row and moves on to the next piece of image data when the input runs dry,
    // since a row may straddle pieces. It returns false if the row could not be filled.
    bool ReadRow(z_stream &stream, uint8_t *row, size_t length)
    {
        stream.next_out = row;
        stream.avail_out = static_cast<uInt>(length);
        while (stream.avail_out > 0) {
            if (stream.avail_in == 0 && nextPiece_ < imageData_.size()) {
                const std::string_view piece = imageData_[nextPiece_++];
                stream.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(piece.data()));
                stream.avail_in = static_cast<uInt>(piece.size());
            }
            const int result = inflate(&stream, Z_SYNC_FLUSH);
            if (result != Z_OK) {
                // The stream may end together with the last byte of a row. Nothing is left to fill
                // then, so the row counts as read; data that stops in mid-row sets ended_.
                ended_ = stream.avail_out > 0;
                return !ended_;
            }
        }
        return true;
    }

    bool DecodePass(z_stream &stream, const Pass &pass)
    {
        if (h_.width <= pass.x0 || h_.height <= pass.y0)
            return true; // an empty pass has no data
        // Rounds up, so a partly covered step still counts: in a picture 5 pixels wide, the second
        // pass has (5 - 4 + 7) / 8 = 1 pixel a row.
        const uint32_t width = (h_.width - pass.x0 + pass.dx - 1) / pass.dx;
        const size_t length = (size_t(width) * channels_ * h_.depth + 7) / 8;
        if (2 * (length + 1) > platform::kPictureMemoryLimit)
            return false; // one very long row of wide samples
        // The extra byte in front is the row's filter type. The buffers are made anew for each
        // pass, because the row above its first one must read as zeros.
        std::vector<uint8_t> current(length + 1), previous(length + 1, 0);
        for (uint32_t y = pass.y0; y < h_.height; y += pass.dy) {
            if (!ReadRow(stream, current.data(), length + 1))
                return true; // truncated: the rows read so far stay
            if (!UnfilterPngRow(current[0], current.data() + 1, previous.data() + 1, length,
                                distance_))
                return false;
            ++rowsRead_;
            PutRow(current.data() + 1, width, pass, y);
            // The row just restored becomes the reference for the next; ReadRow overwrites the
            // other buffer.
            current.swap(previous);
        }
        return true;
    }

    uint32_t Sample(const uint8_t *row, size_t index) const
    {
        switch (h_.depth) {
        case 16:
            return uint32_t(row[2 * index]) << 8 | row[2 * index + 1];
        case 8:
            return row[index];
        default: {
            // Samples are packed from the top bit down. At depth 2, index 1 starts at bit 2, so
            // the shift is 8 - 2 - 2 = 4 and the byte 0x30 gives 3.
            const size_t bit = index * h_.depth;
            const uint32_t mask = (1u << h_.depth) - 1;
            return uint32_t(row[bit / 8] >> (8 - h_.depth - bit % 8)) & mask;
        }
        }
    }

    // The palette index a grey or palette sample is stored as.
    uint8_t IndexOf(uint32_t sample) const
    {
        // The key is compared before the sample is shortened: at 16 bits, a key of 0x1234 must not
        // turn 0x1200 white as well.
        if (h_.colorType == kGreyscale && sample == greyKey_)
            return uint8_t(bitmap_.Palette().size() - 1); // white, the top of the ramp
        if (h_.depth == 16)
            return uint8_t(sample >> 8);
        // A 2-bit grey of 3 becomes 15, where the repeated ramp holds white again.
        return uint8_t(h_.depth == 2 ? sample * 5 : sample);
    }

    void PutRow(const uint8_t *row, uint32_t width, const Pass &pass, uint32_t y)
    {
        uint8_t *out = bitmap_.ScanLine(int32_t(y));
        // A row can be copied whole when its packed bits are already the bitmap's own: adjacent
        // pixels, no key to replace, no alpha to blend and a depth that is kept. Depths 2 and 16
        // go pixel by pixel.
        const bool plainCopy = !h_.interlaced && greyKey_ < 0 && h_.colorType != kGreyAlpha &&
                               (h_.depth == 1 || h_.depth == 4 || h_.depth == 8);
        if (plainCopy && bitmap_.HasPalette()) {
            std::memcpy(out, row, (size_t(width) * h_.depth + 7) / 8);
            return;
        }
        if (bitmap_.HasPalette()) {
            for (uint32_t i = 0; i < width; ++i) {
                const uint32_t x = pass.x0 + i * pass.dx;
                bitmap_.SetPixelIndex(int32_t(x), int32_t(y), GreyOrIndex(row, i));
            }
            return;
        }
        PutTrueColorRow(row, width, pass, out);
    }

    uint8_t GreyOrIndex(const uint8_t *row, uint32_t i) const
    {
        if (h_.colorType != kGreyAlpha)
            return IndexOf(Sample(row, i));
        // Keeps the high byte of a 16-bit sample. The blended grey then serves as an index into
        // the 256-entry ramp.
        const uint32_t grey = Sample(row, 2 * i) >> (h_.depth - 8);
        const uint32_t alpha = Sample(row, 2 * i + 1) >> (h_.depth - 8);
        return OnWhite(grey, alpha);
    }

    void PutTrueColorRow(const uint8_t *row, uint32_t width, const Pass &pass, uint8_t *out) const
    {
        const size_t step = channels_ * h_.depth / 8;
        const size_t sampleBytes = h_.depth / 8;
        const bool alpha = h_.colorType == kRgba;
        // Plain 8-bit RGB just needs its bytes reversed, as the bitmap stores blue first. Writing
        // from the start of the row is right because passes with dx 1 have x0 0.
        if (!alpha && !hasGamma_ && !hasRgbKey_ && sampleBytes == 1 && pass.dx == 1) {
            for (uint32_t i = 0; i < width; ++i, row += 3, out += 3)
                out[0] = row[2], out[1] = row[1], out[2] = row[0];
            return;
        }
        for (uint32_t i = 0; i < width; ++i, row += step) {
            uint8_t *pixel = out + size_t(pass.x0 + i * pass.dx) * 3;
            // The key is tested on the raw samples, ahead of gamma, because the file gives it in
            // those terms.
            if (hasRgbKey_ && IsKey(row)) {
                pixel[0] = pixel[1] = pixel[2] = uint8_t(kWhite);
                continue;
            }
            // For 16-bit samples these are the high bytes, which come first; the low ones are
            // dropped.
            uint32_t r = Gamma(row[0]), g = Gamma(row[sampleBytes]),
                     b = Gamma(row[2 * sampleBytes]);
            if (alpha) {
                const uint32_t a = row[3 * sampleBytes];
                r = OnWhite(r, a), g = OnWhite(g, a), b = OnWhite(b, a);
            }
            pixel[0] = uint8_t(b), pixel[1] = uint8_t(g), pixel[2] = uint8_t(r);
        }
    }

    bool IsKey(const uint8_t *pixel) const
    {
        for (size_t c = 0; c < 3; ++c) {
            const uint32_t sample =
                h_.depth == 16 ? uint32_t(pixel[2 * c]) << 8 | pixel[2 * c + 1] : pixel[c];
            if (sample != rgbKey_[c])
                return false;
        }
        return true;
    }

    const Header &h_;
    const std::array<std::string, kKindCount> &chunks_;
    const std::vector<std::string_view> &imageData_;
    size_t nextPiece_ = 0;
    size_t channels_;
    size_t distance_;
    TBitmap bitmap_;
    std::array<uint8_t, 256> gamma_{};
    bool hasGamma_ = false;
    // Signed and wider than a sample, so that -1, for no key, equals none of them.
    int64_t greyKey_ = -1;
    std::array<uint32_t, 3> rgbKey_{};
    bool hasRgbKey_ = false;
    // Stops the remaining interlace passes once the data has run out.
    bool ended_ = false;
    size_t rowsRead_ = 0;
};

} // namespace

std::optional<TBitmap> ReadPng(std::string_view bytes)
{
    const auto chunks = ReadChunks(bytes);
    if (!chunks)
        return std::nullopt;
    const auto header = ReadHeader(chunks->Data[kIhdr]);
    if (!header)
        return std::nullopt;
    return PngDecoder(*header, *chunks).Decode();
}

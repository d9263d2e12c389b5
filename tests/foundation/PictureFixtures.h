/*
 * Loads stored pictures with their reference colours for comparison with a decoded bitmap, and
 * assembles small PNG streams in memory. FixtureNames gives file stems to which a test adds an
 * extension, ReadBytes and ReadPpm load the files, and FirstDifference turns a mismatch into
 * readable text. On the building side Compressed makes image data, Chunk frames it, Ihdr returns a
 * header already framed, and Png encloses the sequence.
 */
#pragma once
// The picture fixtures of tests/data/pictures (made by make_pictures.py there) and the
// colours each must show, read from the binary PPM beside it.
#include "foundation/pictures/TBitmap.h"

#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace pictures {

inline std::filesystem::path Folder()
{
    return std::filesystem::path(QM_TEST_DATA_DIR) / "pictures";
}

inline std::string ReadBytes(const std::filesystem::path &path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    // A file that cannot be opened gives an empty string and no error, so a missing fixture shows
    // up later as a failed load or a size mismatch.
    bytes << in.rdbuf();
    return bytes.str();
}

struct Expected
{
    int32_t width = 0;
    int32_t height = 0;
    std::vector<uint32_t> colors; // 0xRRGGBB, rows from the top
};

inline Expected ReadPpm(const std::filesystem::path &path)
{
    std::istringstream in(ReadBytes(path));
    std::string magic;
    int maxValue = 0;
    Expected e;
    in >> magic >> e.width >> e.height >> maxValue;
    // A single whitespace byte separates the maximum value from the binary samples. Left unread,
    // it would become the first red sample and shift all that follow.
    in.get();
    for (int32_t i = 0; i < e.width * e.height; ++i) {
        // Declarators are initialised from left to right, so the three reads take red, green and
        // blue in file order.
        const uint32_t r = uint8_t(in.get()), g = uint8_t(in.get()), b = uint8_t(in.get());
        e.colors.push_back(r << 16 | g << 8 | b);
    }
    return e;
}

// The first pixel that differs, as "(x,y) got RRGGBB want RRGGBB", or "" when all agree.
inline std::string FirstDifference(const TBitmap &bitmap, const Expected &e)
{
    // The sizes must agree before the loops run, since they bound both the bitmap coordinates and
    // the index into the colours.
    if (bitmap.Width() != e.width || bitmap.Height() != e.height)
        return "size " + std::to_string(bitmap.Width()) + "x" + std::to_string(bitmap.Height());
    for (int32_t y = 0; y < e.height; ++y)
        for (int32_t x = 0; x < e.width; ++x) {
            const uint32_t got = bitmap.PixelColor(x, y), want = e.colors[size_t(y * e.width + x)];
            if (got != want) {
                std::ostringstream out;
                // The coordinates go out before std::hex and stay decimal. Colours carry no
                // leading zeros, so 0x0000FF shows as ff.
                out << "(" << x << "," << y << ") got " << std::hex << got << " want " << want;
                return out.str();
            }
        }
    return "";
}

inline std::vector<std::string> FixtureNames(const std::string &prefix, const std::string &ext)
{
    std::vector<std::string> names;
    for (const auto &entry : std::filesystem::directory_iterator(Folder())) {
        const std::string name = entry.path().stem().string();
        // Searching backwards from position 0 can match only at the start, which makes this a
        // prefix test.
        if (entry.path().extension() == ext && name.rfind(prefix, 0) == 0)
            names.push_back(name);
    }
    // Directory iteration has no defined order; sorting gives the same sequence on each machine.
    std::sort(names.begin(), names.end());
    return names;
}

// A PNG chunk: length, type, data and the CRC over type and data.
inline std::string Chunk(const std::string &type, const std::string &data)
{
    std::string out;
    const uint32_t length = uint32_t(data.size());
    // PNG numbers are big-endian: a length of 13 is written as 00 00 00 0D.
    for (int shift = 24; shift >= 0; shift -= 8)
        out += char(length >> shift & 0xFF);
    out += type + data;
    const std::string body = type + data;
    const uint32_t crc =
        uint32_t(crc32(0, reinterpret_cast<const Bytef *>(body.data()), uInt(body.size())));
    for (int shift = 24; shift >= 0; shift -= 8)
        out += char(crc >> shift & 0xFF);
    return out;
}

inline std::string Ihdr(uint32_t width, uint32_t height, uint8_t depth, uint8_t colorType,
                        uint8_t interlace = 0)
{
    // No value is checked here, so a test can build a header that a reader must refuse, such as
    // width 0 or colour type 5.
    std::string data;
    for (uint32_t v : {width, height})
        for (int shift = 24; shift >= 0; shift -= 8)
            data += char(v >> shift & 0xFF);
    data += char(depth);
    data += char(colorType);
    data += std::string(2, '\0');
    data += char(interlace);
    return Chunk("IHDR", data);
}

inline std::string Compressed(const std::string &raw)
{
    // compressBound gives the worst case for the buffer; compress then overwrites size with the
    // length really used, and the resize below cuts the rest.
    uLongf size = compressBound(uLong(raw.size()));
    std::string out(size, '\0');
    compress(reinterpret_cast<Bytef *>(out.data()), &size,
             reinterpret_cast<const Bytef *>(raw.data()), uLong(raw.size()));
    out.resize(size);
    return out;
}

// A PNG of the given chunks between the signature and IEND.
inline std::string Png(const std::string &chunks)
{
    return std::string("\x89PNG\r\n\x1a\n", 8) + chunks + Chunk("IEND", "");
}

} // namespace pictures

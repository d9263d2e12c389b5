#pragma once
// Small EMF and WMF files built record by record for the player's tests: a picture of the
// given size in pixels (an EMF's frame at 96 pixels per inch on a 96-dpi reference
// device; a WMF's window), records added as lists of their fields.
#include <cstdint>
#include <initializer_list>
#include <string>

namespace metafiles {

inline void Put(std::string &out, uint64_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out += char(value >> (8 * i) & 0xFF);
}

struct Emf
{
    int32_t width = 64, height = 64;
    uint16_t handles = 4;
    std::string records;
    int32_t count = 0;

    // A record of 32-bit fields followed by raw bytes.
    Emf &Rec(uint32_t type, std::initializer_list<int64_t> fields, const std::string &tail = {})
    {
        Put(records, type, 4);
        Put(records, 8 + 4 * fields.size() + tail.size(), 4);
        for (int64_t f : fields)
            Put(records, uint64_t(f), 4);
        records += tail;
        ++count;
        return *this;
    }

    std::string Bytes() const
    {
        std::string eof;
        for (uint32_t v : {14u, 20u, 0u, 16u, 20u})
            Put(eof, v, 4);
        std::string out;
        const uint32_t size = 88 + uint32_t(records.size() + eof.size());
        for (int64_t v : std::initializer_list<int64_t>{
                 1, 88, 0, 0, width - 1, height - 1, 0, 0, width * 2540 / 96, height * 2540 / 96,
                 0x464D4520, 0x10000, int64_t(size), count + 2})
            Put(out, uint64_t(v), 4);
        Put(out, handles, 2);
        Put(out, 0, 2);
        for (int64_t v : {0, 0, 0, 1920, 1440, 508, 381})
            Put(out, uint64_t(v), 4);
        return out + records + eof;
    }
};

struct Wmf
{
    int16_t width = 64, height = 64;
    uint16_t objects = 4;
    bool placeable = true;
    std::string records;

    Wmf()
    {
        Rec(0x020B, {0, 0});
        Rec(0x020C, {height, width});
    }

    // A record of 16-bit parameters followed by raw bytes (padded to a word).
    Wmf &Rec(uint16_t function, std::initializer_list<int32_t> params, std::string tail = {})
    {
        if (tail.size() % 2)
            tail += '\0';
        Put(records, 3 + params.size() + tail.size() / 2, 4);
        Put(records, function, 2);
        for (int32_t p : params)
            Put(records, uint32_t(p), 2);
        records += tail;
        return *this;
    }

    std::string Bytes() const
    {
        std::string out;
        if (placeable) {
            Put(out, 0x9AC6CDD7, 4);
            for (int32_t v : {0, 0, 0, int32_t(width), int32_t(height), 96})
                Put(out, uint32_t(v), 2);
            Put(out, 0, 4);
            uint16_t checksum = 0;
            for (size_t i = 0; i < out.size(); i += 2)
                checksum ^= uint16_t(uint8_t(out[i]) | uint8_t(out[i + 1]) << 8);
            Put(out, checksum, 2);
        }
        const std::string body = records + std::string("\x03\0\0\0\0\0", 6);
        Put(out, 1, 2);
        Put(out, 9, 2);
        Put(out, 0x0300, 2);
        Put(out, 9 + body.size() / 2, 4);
        Put(out, objects, 2);
        Put(out, 0, 4);
        Put(out, 0, 2);
        return out + body;
    }
};

// A bottom-up 24-bit DIB of 2 x 2 pixels: top row red, blue; bottom row green, white.
inline std::string TinyDib()
{
    std::string dib;
    for (int64_t v : {40, 2, 2})
        Put(dib, uint64_t(v), 4);
    Put(dib, 1, 2);
    Put(dib, 24, 2);
    for (int i = 0; i < 6; ++i)
        Put(dib, 0, 4);
    dib += std::string("\x00\xFF\x00\xFF\xFF\xFF\0\0", 8); // bottom: green, white
    dib += std::string("\x00\x00\xFF\xFF\x00\x00\0\0", 8); // top: red, blue
    return dib;
}

} // namespace metafiles

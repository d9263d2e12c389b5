#pragma once
// DOC files with pictures and drawing objects: OfficeArt records, picture headers (PICF),
// anchors (FSPA) and the drawing group, laid out byte by byte as a file stores them.
#include "tests/wordformats/DocStoryFiles.h"

#include "foundation/archives/ZlibBlocks.h"
#include "foundation/pictures/TPNGImage.h"

#include <utility>
#include <vector>

class DocDrawingTest : public DocStoryTest
{
public:
    static constexpr uint16_t kFcPlcSpaMom = 0x1DA, kFcPlcSpaHdr = 0x1E2, kFcDggInfo = 0x22A,
                              kFcPlcftxbxTxt = 0x25A;
    static constexpr uint16_t kPng = 0xF01E, kJpeg = 0xF01D, kEmf = 0xF01A, kWmf = 0xF01B,
                              kDib = 0xF01F;

    // One OfficeArt record: version and instance, type, the length field (by default the
    // payload's size) and the payload.
    static std::string Rec(uint16_t instance, uint16_t type, const std::string &payload,
                           uint8_t version = 0, std::optional<uint32_t> length = std::nullopt)
    {
        return Le16(static_cast<uint16_t>(instance << 4 | version)) + Le16(type) +
               Le32(length.value_or(static_cast<uint32_t>(payload.size()))) + payload;
    }
    static std::string Container(uint16_t type, const std::string &children)
    {
        return Rec(0, type, children, 0xF);
    }

    static std::string SmallPng()
    {
        TBitmap bitmap(3, 2, TPixelFormat::Bits24);
        return TPNGImage(std::move(bitmap)).SaveToBytes();
    }

    // A BLIP with one UID: 16 UID bytes, the tag byte of raster kinds, then the data. With
    // dataOnlyLength the length field counts the data alone, as some writers store it.
    static std::string Blip(uint16_t type, const std::string &data, bool dataOnlyLength = false)
    {
        const std::pair<uint16_t, uint16_t> instances[] = {
            {kEmf, 0x3D4}, {kWmf, 0x216}, {kJpeg, 0x46A}, {kPng, 0x6E0}, {kDib, 0x7A8}};
        uint16_t instance = 0;
        for (const auto &[t, i] : instances)
            if (t == type)
                instance = i;
        const bool tagged = type == kJpeg || type == kPng || type == kDib;
        const std::string payload = std::string(16, '\x11') + (tagged ? Byte(0xFF) : "") + data;
        return Rec(instance, type, payload, 0,
                   dataOnlyLength ? std::optional<uint32_t>(static_cast<uint32_t>(data.size()))
                                  : std::nullopt);
    }

    // A metafile behind its 34-byte header, compressed or stored.
    static std::string MetafileData(const std::string &metafile, bool compress,
                                    uint32_t declared = 0)
    {
        const std::string body = compress ? DeflateBlock(metafile) : metafile;
        std::string header = Le32(declared ? declared : static_cast<uint32_t>(metafile.size())) +
                             std::string(24, '\0') + Le32(static_cast<uint32_t>(body.size())) +
                             Byte(compress ? 0 : 0xFE) + Byte(0xFE);
        return header + body;
    }

    // A BSE record: the FBSE (size, foDelay) and the BLIP after it unless it is delayed.
    static std::string Bse(const std::string &blip, uint32_t delay = 0,
                           std::optional<uint32_t> size = std::nullopt)
    {
        std::string fbse = Byte(6) + Byte(6) + std::string(16, '\0') + Le16(0xFF) +
                           Le32(size.value_or(static_cast<uint32_t>(blip.size()))) + Le32(1) +
                           Le32(delay) + Byte(0) + Byte(0) + Byte(0) + Byte(0);
        return Rec(6, 0xF007, fbse + (delay ? "" : blip), 2);
    }

    // A property table of simple (id, value) entries and complex entries with their data.
    static std::string Opt(const std::vector<std::pair<uint16_t, uint32_t>> &simple,
                           const std::vector<std::pair<uint16_t, std::string>> &complex = {})
    {
        std::string entries, data;
        for (const auto &[id, value] : simple)
            entries += Le16(id) + Le32(value);
        for (const auto &[id, bytes] : complex) {
            entries += Le16(static_cast<uint16_t>(id | 0x8000)) +
                       Le32(static_cast<uint32_t>(bytes.size()));
            data += bytes;
        }
        return Rec(static_cast<uint16_t>(simple.size() + complex.size()), 0xF00B, entries + data,
                   3);
    }

    // A shape record; the flags say a group shape (bit 0) or a group's member (bit 1).
    static std::string Fsp(uint16_t shapeType, uint32_t spid, uint32_t flags = 0xA00)
    {
        return Rec(shapeType, 0xF00A, Le32(spid) + Le32(flags), 2);
    }
    // A rectangle record: a group's coordinate space (0xF009) or a member's place in it
    // (0xF00F).
    static std::string RectRecord(uint16_t type, int32_t left, int32_t top, int32_t right,
                                  int32_t bottom)
    {
        return Rec(0, type,
                   Le32(static_cast<uint32_t>(left)) + Le32(static_cast<uint32_t>(top)) +
                       Le32(static_cast<uint32_t>(right)) + Le32(static_cast<uint32_t>(bottom)));
    }

    // A PICF of the given mapping mode, goal size and scales, with the records after it.
    static std::string Picf(int16_t mm, int16_t goalWidth, int16_t goalHeight, uint16_t mx,
                            uint16_t my, const std::string &after, uint16_t borderKind = 0)
    {
        std::string header(68, '\0');
        const auto put16 = [&](size_t at, uint16_t v) { header.replace(at, 2, Le16(v)); };
        put16(4, 68);
        put16(6, static_cast<uint16_t>(mm));
        put16(8, 1000);
        put16(10, 500);
        put16(28, static_cast<uint16_t>(goalWidth));
        put16(30, static_cast<uint16_t>(goalHeight));
        put16(32, mx);
        put16(34, my);
        put16(44, borderKind);
        header.replace(0, 4, Le32(static_cast<uint32_t>(header.size() + after.size())));
        return header + after;
    }

    // An FSPA: the shape id, its rectangle and flags (wr in bits 5-8).
    static std::string Fspa(uint32_t spid, int32_t left, int32_t top, int32_t right, int32_t bottom,
                            uint16_t flags)
    {
        return Le32(spid) + Le32(static_cast<uint32_t>(left)) + Le32(static_cast<uint32_t>(top)) +
               Le32(static_cast<uint32_t>(right)) + Le32(static_cast<uint32_t>(bottom)) +
               Le16(flags) + Le32(0);
    }

    // The drawing group with the BSEs, then one drawing holding the shapes.
    static std::string DrawingGroup(const std::vector<std::string> &bses, const std::string &shapes)
    {
        std::string store;
        for (const std::string &bse : bses)
            store += bse;
        return Container(0xF000, Container(0xF001, store)) + Byte(0) +
               Container(0xF002, Container(0xF003, shapes));
    }
    static std::string ShapeContainer(const std::string &children)
    {
        return Container(0xF004, children);
    }

    // A one-piece file whose character at anchor is special (with further SPRMs).
    static DocFileSpec WithSpecial(const std::string &text, uint32_t anchor,
                                   const std::string &more = {})
    {
        DocFileSpec spec = OnePiece(text);
        spec.charRuns = CharRuns(static_cast<uint32_t>(text.size()), {{anchor, Special() + more}});
        return spec;
    }
    static std::string PictureAt(uint32_t location) { return Sprm(0x6A03, Le32(location)); }
    static std::string Ole() { return Sprm(0x080A, Byte(1)); }
};

/*
 * Locates the fonts inside a font file and the tables inside one font. A caller takes a start from
 * SfntFontOffsets, hands it to Parse with the same file bytes, and then asks for tables by tag.
 * The directory stores views, not copies, so the file's bytes must stay in place as long as it or
 * a returned view is used.
 */
#include "platform/fonts/SfntDirectory.h"

#include "platform/BigEndianView.h"
#include "platform/fonts/FontTables.h"

namespace platform {

namespace {

constexpr uint32_t kTrueType = 0x00010000;
constexpr size_t kDirectoryHeader = 12;
constexpr size_t kTableRecordSize = 16;
constexpr size_t kCollectionOffsets = 12;

bool IsSingleFont(uint32_t version)
{
    return version == kTrueType || version == FontTag("OTTO") || version == FontTag("true");
}

} // namespace

std::vector<uint32_t> SfntFontOffsets(std::string_view file)
{
    BigEndianView v(file);
    const uint32_t version = v.U32(0);
    if (!v.ok())
        return {};
    if (IsSingleFont(version))
        return {0};
    if (version != FontTag("ttcf"))
        return {};
    const uint32_t count = v.U32(8);
    // A count whose offset list would not fit in the file is refused before it sizes the
    // reservation.
    if (!v.ok() || !v.Has(kCollectionOffsets, size_t(count) * 4))
        return {};
    std::vector<uint32_t> offsets;
    offsets.reserve(count);
    for (size_t i = 0; i < count; ++i)
        offsets.push_back(v.U32(kCollectionOffsets + 4 * i));
    return offsets;
}

std::optional<SfntDirectory> SfntDirectory::Parse(std::string_view file, uint32_t fontOffset)
{
    BigEndianView v(file);
    const uint16_t count = v.U16(size_t(fontOffset) + 4);
    if (!v.ok() || !v.Has(size_t(fontOffset) + kDirectoryHeader, count * kTableRecordSize))
        return std::nullopt;
    SfntDirectory directory;
    for (size_t i = 0; i < count; ++i) {
        // For a font at 0, the third record (i = 2) starts at 12 + 32 = 44, with its offset at 52
        // and its length at 56.
        const size_t at = size_t(fontOffset) + kDirectoryHeader + i * kTableRecordSize;
        const uint32_t offset = v.U32(at + 8);
        const uint32_t length = v.U32(at + 12);
        // Table offsets count from the start of the file even in a collection, so fontOffset is
        // not added and fonts can share a table.
        if (v.Has(offset, length))
            directory.tables_.push_back({v.U32(at), file.substr(offset, length)});
    }
    return directory;
}

std::string_view SfntDirectory::Table(uint32_t tag) const
{
    // If a tag is listed twice, the first entry that fits in the file wins.
    for (const auto &t : tables_) {
        if (t.tag == tag)
            return t.bytes;
    }
    return {};
}

} // namespace platform

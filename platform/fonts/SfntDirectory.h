#pragma once
// The table directory of a TrueType or OpenType font file, and the fonts of a font
// collection file. Works on the file's bytes, which the caller keeps while it uses the
// tables; tables whose place lies outside the file count as absent.
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace platform {

// Where the table directory of each font of the file starts: one for a TrueType or
// OpenType file, each font of a collection ("ttcf"), none for other or damaged files.
std::vector<uint32_t> SfntFontOffsets(std::string_view file);

class SfntDirectory
{
public:
    // std::nullopt when the directory does not fit in the file.
    static std::optional<SfntDirectory> Parse(std::string_view file, uint32_t fontOffset = 0);

    // A view into the file's bytes; empty when the font has no such table.
    std::string_view Table(uint32_t tag) const;

private:
    struct Entry
    {
        uint32_t tag;
        std::string_view bytes;
    };

    std::vector<Entry> tables_;
};

} // namespace platform

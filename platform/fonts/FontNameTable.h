#pragma once
// The 'name' table of a font: family, style and full names in several platforms,
// encodings and languages. Records whose text lies outside the table are left out; a
// table whose header or record list does not fit is damaged (std::nullopt).
#include "platform/StringTypes.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

constexpr uint16_t kNameFamily = 1;
constexpr uint16_t kNameSubfamily = 2;
constexpr uint16_t kNameFullName = 4;
constexpr uint16_t kNameTypographicFamily = 16;

constexpr uint16_t kPlatformUnicode = 0;
constexpr uint16_t kPlatformMacintosh = 1;
constexpr uint16_t kPlatformWindows = 3;

struct FontNameRecord
{
    uint16_t platformId = 0;
    uint16_t encodingId = 0;
    uint16_t languageId = 0;
    uint16_t nameId = 0;
    std::string bytes; // the stored text, undecoded
};

class FontNameTable
{
public:
    static std::optional<FontNameTable> Parse(std::string_view table);

    const std::vector<FontNameRecord> &Records() const { return records_; }

    // The name in the form a Windows program would show: the US English Windows record,
    // else another Windows or Unicode record, else the Macintosh Roman one; empty when
    // the table has none.
    WideString Find(uint16_t nameId) const;

private:
    std::vector<FontNameRecord> records_;
};

// Text stored as UTF-16 big-endian (Windows and Unicode platform records); an odd
// trailing byte is dropped.
WideString DecodeUtf16BigEndian(std::string_view bytes);

} // namespace platform

/*
 * Decodes a string table in one pass, after settling from the version and the first word where the
 * strings start and how wide their characters are.
 */
#include "wordformats/doc/DocStringTable.h"

#include "platform/CodePage.h"
#include "platform/LittleEndianView.h"

namespace {

constexpr uint16_t kExtendedTable = 0xFFFF;
constexpr int32_t kWesternCodePage = 1252;

} // namespace

std::vector<WideString> DocReadStringTable(std::string_view table, bool word97, size_t maxCount)
{
    const platform::LittleEndianView v(table);
    const bool extended = word97 && v.U16(0) == kExtendedTable;
    // Word 6/95 stores the table's byte count first and no string count.
    const size_t header = extended ? 2 : 0;
    const size_t count = word97 ? v.U16(header) : maxCount;
    const size_t extra = word97 ? v.U16(header + 2) : 0;
    // The strings start at byte 6 behind marker, count and extra size, at 4 without the marker,
    // and at 2 in a Word 6/95 table.
    size_t at = word97 ? header + 4 : 2;
    std::vector<WideString> strings;
    for (size_t i = 0; i < count && i < maxCount && at < table.size(); ++i) {
        WideString text;
        if (extended) {
            const size_t length = v.U16(at);
            at += 2;
            for (size_t k = 0; k < length && v.Has(at, 2); ++k, at += 2)
                text += static_cast<char16_t>(v.U16(at));
        } else {
            const size_t length = v.U8(at++);
            // A string that can't be converted becomes empty but keeps its place, since callers
            // match strings by index. The min keeps substr in range when the length byte is the
            // table's last.
            text = platform::CodePageToWide(kWesternCodePage,
                                            table.substr(std::min(at, table.size()), length))
                       .value_or(WideString());
            at += length;
        }
        at += extra;
        strings.push_back(std::move(text));
    }
    return strings;
}

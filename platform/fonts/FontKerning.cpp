/*
 * Reads a version 0 'kern' table into one amount per glyph pair, in font units. ParseKernTable
 * walks the subtables, AddPairs merges the plain horizontal ones of format 0 into an ordered map,
 * and the map becomes a list sorted by left, then right glyph. A format 0 subtable running past
 * the table empties the whole result.
 */
#include "platform/fonts/FontKerning.h"

#include "platform/BigEndianView.h"

#include <map>
#include <utility>

namespace platform {

namespace {

constexpr size_t kTableHeader = 4;
constexpr size_t kSubtableHeader = 6;
constexpr size_t kFormat0Header = 14;
constexpr size_t kPairSize = 6;

constexpr uint16_t kHorizontal = 0x01;
constexpr uint16_t kMinimum = 0x02;
constexpr uint16_t kCrossStream = 0x04;
constexpr uint16_t kOverride = 0x08;

using PairMap = std::map<std::pair<uint16_t, uint16_t>, int32_t>;

// The override bit may be set or not: 0x01 and 0x09 pass, 0x03 and 0x05 do not.
bool IsPlainHorizontal(uint16_t coverage)
{
    return (coverage & (kHorizontal | kMinimum | kCrossStream)) == kHorizontal;
}

// The caller must have checked the bounds. Amounts of -40 and then -10 for a pair add up to -50;
// if the second overrides, -10 remains.
void AddPairs(const BigEndianView &v, size_t at, size_t count, bool overrides, PairMap &pairs)
{
    for (size_t i = 0; i < count; ++i) {
        const size_t pair = at + kFormat0Header + i * kPairSize;
        int32_t &amount = pairs[{v.U16(pair), v.U16(pair + 2)}];
        amount = (overrides ? 0 : amount) + v.S16(pair + 4);
    }
}

} // namespace

std::vector<GlyphKerningPair> ParseKernTable(std::string_view table)
{
    BigEndianView v(table);
    const uint16_t version = v.U16(0);
    const uint16_t subtables = v.U16(2);
    if (!v.ok() || version != 0)
        return {};
    PairMap pairs;
    size_t at = kTableHeader;
    for (size_t i = 0; i < subtables; ++i) {
        const uint16_t length = v.U16(at + 2);
        const uint16_t coverage = v.U16(at + 4);
        if (!v.ok() || !v.Has(at, kSubtableHeader))
            return {};
        size_t size = length;
        if (coverage >> 8 == 0) {
            // Counted from the pairs: the 16-bit length wraps in large subtables.
            const size_t count = v.U16(at + 6);
            // 10921 pairs take 65540 bytes, which a 16-bit length would give as 4.
            size = kFormat0Header + count * kPairSize;
            if (!v.ok() || !v.Has(at, size))
                return {};
            if (IsPlainHorizontal(coverage))
                AddPairs(v, at, count, coverage & kOverride, pairs);
        } else if (size < kSubtableHeader) {
            // A shorter length would leave the next subtable starting inside this header.
            return {};
        }
        at += size;
    }
    std::vector<GlyphKerningPair> list;
    list.reserve(pairs.size());
    for (const auto &[glyphs, amount] : pairs)
        list.push_back({glyphs.first, glyphs.second, amount});
    return list;
}

} // namespace platform

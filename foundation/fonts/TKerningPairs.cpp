/*
 * Copies a font's kerning pairs once into packed records and answers each lookup by binary search
 * over them. Records keep the order in which the handle lists the pairs, and the search relies on
 * that order ascending.
 */
#include "foundation/fonts/TKerningPairs.h"

#include "platform/fonts/FontHandle.h"

TKerningPairs::TKerningPairs(FontAttrs attrs, int32_t height, const platform::FontHandle *font)
    : key_(MakeFontKey(attrs, height))
{
    if (!font)
        return;
    const auto pairs = font->KerningPairs();
    Reserve(int32_t(pairs.size()) * kRecordSize);
    for (const auto &pair : pairs) {
        AppendWordPair(pair.first, pair.second);
        AppendInt32(pair.amount);
    }
}

int32_t TKerningPairs::GetKerning(char16_t first, char16_t second) const
{
    // With the first character in the high half, one comparison orders by first and then second
    // character: 'A', 'V' gives 0x00410056.
    const uint32_t wanted = uint32_t(first) << 16 | second;
    int32_t low = 0, high = Count();
    while (low < high) {
        const int32_t mid = low + (high - low) / 2;
        const int32_t at = mid * kRecordSize;
        const uint32_t pair = uint32_t(WordAt(at)) << 16 | WordAt(at + 2);
        if (pair == wanted)
            return Int32At(at + 4);
        if (pair < wanted)
            low = mid + 1;
        else
            high = mid;
    }
    return 0;
}

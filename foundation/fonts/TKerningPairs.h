#pragma once
// The kerning pairs of one font at one height: 8-byte records {16-bit first character,
// 16-bit second character, signed 32-bit amount in pixels}, ascending by first and then
// second character.
#include "foundation/TMemory.h"
#include "foundation/fonts/FontKey.h"

#include <cstdint>

namespace platform {
class FontHandle;
}

class TKerningPairs : public TMemory
{
public:
    // The pairs of the font (none for nullptr), kept under the key of a format and height.
    TKerningPairs(FontAttrs attrs, int32_t height, const platform::FontHandle *font);

    bool Matches(FontAttrs attrs, int32_t height) const
    {
        return FontKeyMatches(key_, attrs, height);
    }
    int32_t Count() const { return Size() / kRecordSize; }

    // The amount of the pair; 0 when the font does not list it.
    int32_t GetKerning(char16_t first, char16_t second) const;

private:
    static constexpr int32_t kRecordSize = 8;

    FontKey key_;
};

/*
 * Answers byte questions from two 256-entry tables, keeps the path width and warms up lookups used
 * elsewhere. Tables() fills both tables on its first call, so the byte functions work even before
 * ConstantUnitStartup; the path width is 300 until that routine sets it.
 */
#include "document/DocConstants.h"

#include "document/fields/FieldNames.h"
#include "document/shapes/ShapePropertyNames.h"
#include "document/styles/StyleNameLookup.h"
#include "foundation/text/CharClasses.h"
#include "platform/MulDiv.h"

#include <algorithm>

namespace {

constexpr int32_t kBaseDpi = 96;
constexpr int32_t kMinPathWidth = 300;
constexpr int32_t kMaxPathWidth = 800;

struct ByteTables
{
    std::array<bool, 256> rtfPlain{};
    std::array<uint8_t, 256> lower{};
};

const ByteTables &Tables()
{
    static const ByteTables tables = [] {
        ByteTables t;
        // Backslash and braces are RTF syntax; other bytes from 0x80 up pass, except 0xA0.
        for (int b = 0; b < 256; ++b)
            t.rtfPlain[b] = b >= 0x20 && b != '\\' && b != '{' && b != '}' && b != 0xA0;
        // Entries not filled here stay 0, the mark for a non-letter.
        for (int b = 'a'; b <= 'z'; ++b) {
            t.lower[b] = static_cast<uint8_t>(b);
            t.lower[b - 'a' + 'A'] = static_cast<uint8_t>(b);
        }
        return t;
    }();
    return tables;
}

int32_t &PathWidth()
{
    static int32_t width = kMinPathWidth;
    return width;
}

} // namespace

bool IsRtfPlainByte(uint8_t b)
{
    return Tables().rtfPlain[b];
}

uint8_t AsciiLetterLower(uint8_t b)
{
    return Tables().lower[b];
}

int32_t PathDisplayWidth()
{
    return PathWidth();
}

void ConstantUnitStartup(int32_t screenWidth, int32_t screenDpi)
{
    const int32_t low = platform::MulDiv(kMinPathWidth, screenDpi, kBaseDpi);
    const int32_t high = platform::MulDiv(kMaxPathWidth, screenDpi, kBaseDpi);
    // Half the screen, held between the scaled limits: at 96 dpi a width of 1024 gives 512, and
    // 500 gives 300.
    PathWidth() = std::max(low, std::min(high, screenWidth / 2));
    // The tables build themselves on first use; touching them here keeps that work
    // out of the first edit.
    for (int n = 1; n <= kCharClassCount; ++n)
        CharClassMembers(n);
    Tables();
    ResetWordCharCache();
    FieldTypeFromName(u"");
    FormatSwitchFromForeignWord(u"");
    ShapePropertyNames();
    BuildStyleNameLookups();
}

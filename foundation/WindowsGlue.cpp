/*
 * Packs and unpacks 16-bit halves and colours with plain shifts, and passes folder, tick and
 * string calls on to the standard library and the platform layer. The functions share no state and
 * need no order of calls.
 */
#include "foundation/WindowsGlue.h"

#include "platform/StringCompare.h"
#include "platform/TickCount.h"
#include "platform/Unicode.h"

#include <cstring>
#include <filesystem>
#include <string_view>
#include <system_error>

namespace {

// The length is counted in code units; with a length of 0 or more the view may hold NULs, and none
// is needed at its end.
std::u16string_view CountedString(const WideChar *s, int32_t length)
{
    if (s == nullptr)
        return {};
    return length < 0 ? std::u16string_view(s) : std::u16string_view(s, size_t(length));
}

} // namespace

int32_t MakeLong(int32_t low, int32_t high)
{
    // The masks keep the sign bits of a negative low out of the high half: low -1 and high 2 give
    // 0x0002FFFF.
    return int32_t((uint32_t(high) & 0xFFFF) << 16 | (uint32_t(low) & 0xFFFF));
}

void ZeroMemory(void *block, size_t count)
{
    std::memset(block, 0, count);
}

uint32_t MakeRGB(uint8_t red, uint8_t green, uint8_t blue)
{
    return uint32_t(red) | uint32_t(green) << 8 | uint32_t(blue) << 16;
}

TPoint LParamToPoint(int32_t value)
{
    // The cast to int16_t brings back the sign of x, the shift keeps that of y: 0xFFFF0005 gives x
    // 5 and y -1.
    return {int16_t(value & 0xFFFF), value >> 16};
}

int32_t PointFromSmallPoint(TSmallPoint point)
{
    return MakeLong(point.x, point.y);
}

bool ChangeCurrentDirectory(const WideString &path)
{
    if (path.empty())
        return true;
    std::error_code error;
    std::filesystem::current_path(std::filesystem::path(platform::WideToUtf8(path)), error);
    return !error;
}

bool GetSnapToDefaultButton()
{
    // The Linux desktops offer this setting through no public interface.
    return false;
}

int32_t GetTickCount31()
{
    return int32_t(platform::TickCount() & 0x7FFFFFFF);
}

int32_t CompareStringOrdinalW(const WideChar *a, int32_t lengthA, const WideChar *b,
                              int32_t lengthB, bool ignoreCase)
{
    std::u16string_view left = CountedString(a, lengthA), right = CountedString(b, lengthB);
    int result = ignoreCase ? platform::CompareIgnoreCase(left, right)
                            : platform::CompareOrdinal(left, right);
    // Reduces a result of any size to its sign, so 7 becomes 1.
    return (result > 0) - (result < 0);
}

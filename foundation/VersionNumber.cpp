/*
 * Splits the text at its dots and adds up each part times its weight, giving up with 0 at the
 * first part that is no number or once the sum passes the 32-bit range.
 */
#include "foundation/VersionNumber.h"

#include "foundation/text/DecimalText.h"

#include <limits>

int32_t VersionToNumber(std::string_view text)
{
    constexpr int64_t kWeights[] = {10000000, 100000, 1000};
    int64_t sum = 0;
    for (size_t index = 0, start = 0;; ++index) {
        size_t dot = text.find('.', start);
        // At the last part dot is npos; npos - start is still at least the length left, so substr
        // takes the rest.
        auto part = ReadUnsignedDecimal(text.substr(start, dot - start));
        if (!part)
            return 0;
        sum += *part * (index < std::size(kWeights) ? kWeights[index] : 1);
        if (sum > std::numeric_limits<int32_t>::max())
            return 0;
        if (dot == std::string_view::npos)
            return static_cast<int32_t>(sum);
        start = dot + 1;
    }
}

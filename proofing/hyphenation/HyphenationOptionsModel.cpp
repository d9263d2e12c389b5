/*
 * Converts the limit of consecutive hyphenated lines between its number and the text shown, with 0
 * standing for no limit in both directions.
 */
#include "proofing/hyphenation/HyphenationOptionsModel.h"

#include "platform/StringCompare.h"
#include "platform/Unicode.h"

#include <charconv>
#include <string>

WideString HyphenationLimitText(int32_t limit)
{
    return limit == 0 ? WideString(kNoHyphenationLimit)
                      : platform::Utf8ToWide(std::to_string(limit));
}

std::optional<int32_t> ParseHyphenationLimit(std::u16string_view text)
{
    while (!text.empty() && text.front() == u' ')
        text.remove_prefix(1);
    while (!text.empty() && text.back() == u' ')
        text.remove_suffix(1);
    if (platform::EqualIgnoreCase(text, kNoHyphenationLimit))
        return 0;
    const std::string digits = platform::WideToUtf8(text);
    int32_t value = 0;
    // from_chars stops at the first character that is not part of the number, so comparing end
    // with the text's end rejects "12a". It accepts a minus sign, hence the test for negative
    // values, and reports overflow as an error.
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (digits.empty() || error != std::errc() || end != digits.data() + digits.size() ||
        value < 0 || value > kMaxHyphenationLimit)
        return std::nullopt;
    return value;
}

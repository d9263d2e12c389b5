#pragma once
// The Hyphenation options dialog's rules: the zone's range, and the limit of consecutive
// hyphenated lines, where 0 reads and shows as "No limit".
#include "platform/StringTypes.h"

#include <cstdint>
#include <optional>
#include <string_view>

constexpr int32_t kMinHyphenationZone = 144;
constexpr int32_t kMaxHyphenationZone = 31680;
constexpr int32_t kMaxHyphenationLimit = 32767;
constexpr std::u16string_view kNoHyphenationLimit = u"No limit";

// The dialog's results.
constexpr int32_t kHyphenationOptionsOk = 0;
constexpr int32_t kHyphenationOptionsCancel = 1;
constexpr int32_t kHyphenationOptionsManual = 2;

WideString HyphenationLimitText(int32_t limit);
// "No limit" in any case gives 0; otherwise a number 0..32767; nothing when invalid.
std::optional<int32_t> ParseHyphenationLimit(std::u16string_view text);

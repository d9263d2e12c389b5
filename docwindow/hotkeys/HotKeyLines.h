#pragma once
// The text lines of the hot key lists: fields separated by TABs, a list stored in the
// settings as its lines joined by "||".
#include "platform/StringTypes.h"

#include <cstdint>
#include <string_view>
#include <vector>

std::vector<std::string_view> SplitTabs(std::string_view line);
// The whole text is one decimal number within the 32-bit range; value is left alone when not.
bool ParseInt32(std::string_view text, int32_t &value);

// "parameter TAB key": a font name in list 0, a number in lists 1-3.
bool IsValidComplexHotKeyLine(int32_t list, std::string_view line);
// "font name TAB character code (32-65535) TAB key".
bool IsValidSymbolHotKeyLine(std::string_view line);
// "font name TAB character code".
bool IsValidFavSymbolLine(std::string_view line);

std::vector<AnsiString> SplitBars(std::string_view value);
AnsiString JoinBars(const std::vector<AnsiString> &lines);

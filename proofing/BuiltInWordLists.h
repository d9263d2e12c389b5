#pragma once
// The built-in AutoCorrect word lists compiled into the program ("RplcTxt_9",
// "CapSentEx_12", "Ordinals_9", ...): UTF-8 lines, front-coded, the replace lists and
// sentence exceptions compressed.
#include "platform/StringTypes.h"

#include <optional>
#include <string_view>
#include <vector>

// The lines of the named list, front-coding expanded; nothing when the program has no
// list of that name (or its block is damaged).
std::optional<std::vector<WideString>> LoadBuiltInWordList(std::string_view name);

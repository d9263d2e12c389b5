#pragma once
// The built-in word lists compiled into the program, AutoCorrect's ("RplcTxt_9",
// "CapSentEx_12", "Ordinals_9", ...) and spelling's priority words ("PRIORITYWORDS_9"):
// UTF-8 lines, front-coded, the replace lists, sentence exceptions and priority words
// compressed.
#include "platform/StringTypes.h"

#include <optional>
#include <string_view>
#include <vector>

// The lines of the named list, front-coding expanded; nothing when the program has no
// list of that name (or its block is damaged).
std::optional<std::vector<WideString>> LoadBuiltInWordList(std::string_view name);

#pragma once
// The 32 command categories through which the Hot Keys dialog offers commands: fixed
// lists of command ids, read from the compiled-in table. Categories 7-9 (the custom
// toolbars) and 31 are empty.
#include "platform/StringTypes.h"

#include <cstdint>
#include <functional>
#include <span>
#include <vector>

constexpr int32_t kCommandCategoryCount = 32;
// The set of every category that AddCategoryCommands takes for "All Commands".
constexpr uint32_t kAllCommandCategories = 0x7FFFFFFF;

// The ids of a category in list order; empty outside 0-31.
std::span<const int32_t> CategoryCommands(int32_t category);

struct TCommandItem
{
    AnsiString Name;
    int32_t Id = 0;
};

// Appends, for each category whose bit is set (bit n = category n) in category order, the
// commands the list does not hold yet, each with its name.
void AddCategoryCommands(std::vector<TCommandItem> &list, uint32_t categories,
                         const std::function<AnsiString(int32_t)> &nameOf);

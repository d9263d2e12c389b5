#pragma once
// A path made to fit a width for display, with "..." where parts were left out.
#include "platform/StringTypes.h"

#include <cstdint>
#include <functional>
#include <string_view>

// The width of a text as it will be drawn.
using TextWidthMeasure = std::function<int32_t(std::u16string_view text)>;

// Unless keepAsGiven, the path is first expanded to its full form. Folders are dropped
// from the middle first, then characters from the middle of a long file name.
WideString ShortenPathToWidth(const WideString &path, const TextWidthMeasure &measure,
                              int32_t width, bool keepAsGiven);

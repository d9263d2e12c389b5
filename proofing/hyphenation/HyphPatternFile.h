#pragma once
// The text of a hyphenation pattern file as lines. Our own files are UTF-8 (with or
// without a byte order mark); the system's pattern files name their encoding on the first
// line ("UTF-8", "ISO8859-2", ...), which is then taken as the encoding and dropped, so
// that the minimum lines that follow it stand first, as in our own files.
#include "platform/StringTypes.h"

#include <string_view>
#include <vector>

// Longer files are not read.
constexpr size_t kMaxPatternFileBytes = size_t(16) << 20;

std::vector<WideString> DecodePatternFile(std::string_view bytes);

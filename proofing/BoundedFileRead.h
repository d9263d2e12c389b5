#pragma once
// Data files of the spellcheck folder are read whole, but never past a size limit, so a
// damaged or hostile file cannot exhaust memory.
#include "platform/StringTypes.h"

#include <cstddef>
#include <optional>

// The file's bytes; std::nullopt when it cannot be read or is longer than limit.
std::optional<AnsiString> ReadBoundedFile(const WideString &path, size_t limit);

#pragma once
// Whole blocks compressed with zlib (the zlib stream format, header and checksum included),
// as settings values keep them.
#include "platform/StringTypes.h"

#include <cstdint>
#include <optional>
#include <string_view>

AnsiString DeflateBlock(std::string_view bytes);
// The inflated bytes, or nothing when the block is damaged, truncated or would inflate to
// more than maxSize bytes.
std::optional<AnsiString> InflateBlock(std::string_view block, size_t maxSize);

// Adds the bytes to a running CRC-32 (standard, with initial and final inversion), zlib's.
uint32_t Crc32Update(uint32_t crc, std::string_view bytes);

#pragma once
// The Unicode blocks the character map names, 120 of them between U+0020 and U+FFEF.
#include <cstdint>
#include <string_view>

constexpr int32_t kNoUnicodeBlock = INT32_MIN; // 0x80000000

// The index of the block holding the code, or kNoUnicodeBlock.
int32_t FindUnicodeBlock(uint32_t code);
// The block's name, a text of the UI text catalogue (the character map's block box shows
// it); empty for an index outside the table.
std::string_view UnicodeBlockName(int32_t index);

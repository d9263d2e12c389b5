#pragma once
// The 18 underline styles the formatting code offers, in their display order (index
// 0 to 17), with their underline attribute codes.
#include <cstdint>

constexpr int32_t kUnderlineStyleCount = 18;

// The underline attribute code of style index 0..17.
uint8_t UnderlineStyleCode(int32_t index);

// The index 0..17 of an underline code, -1 when the code is not one of the styles.
int32_t UnderlineStyleIndex(int32_t code);

#pragma once
// The glyphs that stand for formatting marks on screen; line filling measures the same
// glyphs that painting draws, so a mark takes the width it is painted with.

constexpr char16_t kPilcrow = 0x00B6;      // paragraph mark
constexpr char16_t kCurrencySign = 0x00A4; // end of a table cell or row
constexpr char16_t kDegreeSign = 0x00B0;   // non-breaking space
constexpr char16_t kMiddleDot = 0x00B7;    // space, when spaces are shown

#pragma once
// The shape of the table cells on the clipboard, as the paste commands see it: the table
// extent of the copy (whole columns 1, whole rows 2, every row 3, else 0).
#include <cstdint>

// The shape when the clipboard holds no table.
constexpr uint8_t kNoClipboardTable = 255;

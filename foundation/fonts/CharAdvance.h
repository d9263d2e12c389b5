#pragma once
// The advance width of one character in the font selected into a device context.
#include "platform/DeviceContext.h"

#include <cstdint>

// Whole pixels; 0 without a selected font.
int32_t GetCharAdvance(const platform::DeviceContext &dc, char32_t ch);

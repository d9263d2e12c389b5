#pragma once
// Small routines on colours and bitmaps: the two byte orders of a colour, lightening
// toward white, and rotation.
#include "foundation/pictures/TBitmap.h"

#include <cstdint>

// Exchanges bytes 0 and 2 (a COLORREF and a DIB pixel hold red and blue the other way).
uint32_t SwapRedBlue(uint32_t value);

// The program-wide lightening factor (tenths of the way to white; 7 unless set).
int32_t LighteningFactor();
void SetLighteningFactor(int32_t k);

uint8_t LightenChannel(uint8_t c);
uint32_t LightenColor(uint32_t color);
// With a factor of its own, leaving the program-wide one alone.
uint32_t LightenColorBy(uint32_t color, int32_t k);
// Makes the bitmap 24-bit and lightens every byte with factor k.
void LightenBitmap(TBitmap &bitmap, int32_t k);

// Turns the bitmap 90 degrees counter-clockwise: pixel (x, y) moves to (y, width - 1 - x).
// 8- and 24-bit pixels are copied; other formats give a blank bitmap of the turned size.
void RotateBitmap90(TBitmap &bitmap);

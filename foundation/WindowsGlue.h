#pragma once
// Small wrappers that the rest of the program calls in place of the system's own
// helpers: packing of 16-bit values, colours and points, tick counts, the current
// folder and ordinal string comparison.
#include "foundation/Geometry.h"
#include "platform/StringTypes.h"

#include <cstddef>
#include <cstdint>

// high << 16 | low, each taken as 16 bits.
int32_t MakeLong(int32_t low, int32_t high);
void ZeroMemory(void *block, size_t count);
// A 0x00BBGGRR colour value.
uint32_t MakeRGB(uint8_t red, uint8_t green, uint8_t blue);
// A point packed into a message parameter: x in the low word, y in the high word, both
// signed.
TPoint LParamToPoint(int32_t value);
int32_t PointFromSmallPoint(TSmallPoint point);

// Sets the current folder unless the path is empty; false when it cannot be set.
bool ChangeCurrentDirectory(const WideString &path);

// Whether the desktop moves the mouse onto the default button of dialogs.
bool GetSnapToDefaultButton();

// The millisecond tick count with its top bit cleared: never negative, wraps to 0
// after 2^31 ms.
int32_t GetTickCount31();

// Compares two UTF-16 strings code unit by code unit, with ignoreCase after simple case
// folding. A negative length means the string ends at its first NUL; a null string is
// the empty string. Returns -1, 0 or 1.
int32_t CompareStringOrdinalW(const WideChar *a, int32_t lengthA, const WideChar *b,
                              int32_t lengthB, bool ignoreCase);

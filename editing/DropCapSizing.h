#pragma once
// The size of dropped letters: the largest font size whose glyphs, black boxes measured
// in the font manager's measuring fonts (sixteen times finer than the screen), stay
// below the lines they drop beside; and the raise and the frame offset that put them
// on those lines.
#include "document/TCharAttrs.h"
#include "platform/StringTypes.h"

#include <cstdint>

class TDoc;

// The text beside the letters, measuring units: the tallest line height, and the
// internal leading and descent of the last font met.
struct DropCapTextMetrics
{
    int32_t LineHeight = 0;
    int32_t InternalLeading = 0;
    int32_t Descent = 0;
};

struct DropCapSize
{
    bool Found = false; // some size from 2 half-points on fits
    int32_t HalfPoints = 0;
    int32_t Raise = 0;          // points, negative lowers
    int32_t VerticalOffset = 0; // twips, the negated frame height
};

// The metrics of the text of paragraph par after its first letters characters.
DropCapTextMetrics MeasureTextBeside(TDoc &doc, int32_t par, int32_t letters);
// The height the letters may reach over lines lines of the paragraph's spacing.
int32_t DropCapTargetHeight(const TDoc &doc, int32_t par, const DropCapTextMetrics &text,
                            int32_t lines);
// The size of letters in format (its font and the rest; size and raise are chosen).
DropCapSize FindDropCapSize(const TCharAttrs &format, const WideString &letters,
                            const DropCapTextMetrics &text, int32_t target, int32_t dpi);

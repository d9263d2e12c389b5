#pragma once
// Where the caret of a document goes: its font's metrics from the caret's character
// format, and the top-left of its bitmap in view pixels from the located caret line. The
// document window shows the bitmap there (CaretBitmap.h draws it).
#include "foundation/Geometry.h"
#include "layout/caret/CaretBitmap.h"

#include <cstdint>

class TDoc;
struct TCharAttrs;
struct TTextPos;

// The caret's shape as computed from its format, kept per document.
struct TCaretGeometry
{
    TCaretSize Size;
    CaretFontMetrics Font;   // small caps already scaled when placing
    int32_t VerticalPos = 0; // 0 normal, 1 superscript, 2 subscript
    int32_t Raise = 0;       // points
};

// The metrics of the format's font at the document's zoom; raised and lowered text use
// the reduced font that lines measure them with.
CaretFontMetrics CaretFontOf(const TDoc &doc, const TCharAttrs &format);

// Recomputes the caret's geometry for format; draws into bitmaps when active.
void UpdateCaretShape(const TDoc &doc, const TCharAttrs &format, const TCaretSettings &settings,
                      const CaretEnvironment &env, uint32_t drawFlags, CaretBitmaps *bitmaps,
                      TCaretGeometry &out);

// The top-left of the caret bitmap in view pixels for a located caret; (0, 0) while the
// caret's line is not placed.
TPoint ComputeCaretPoint(const TDoc &doc, const TTextPos &caret, const TCaretGeometry &geometry);

#pragma once
// The caret's shape: its size record and its bitmap, drawn from the caret settings. The
// bitmap is combined with the window's pixels by XOR, so colours are stored inverted:
// black leaves the screen alone and the chosen colour shows over white paper. The
// document window shows the bitmap; this only computes it.
#include "foundation/Geometry.h"

#include <QImage>

#include <cstdint>

constexpr uint32_t kCaretIndicatorOn = 0x1;
// DrawCaretBitmap flags.
constexpr uint32_t kCaretDraw = 0x1;
constexpr uint32_t kCaretOverwrite = 0x2;

// Colours are 0x00BBGGRR.
struct TCaretSettings
{
    uint32_t Flags = 0;
    int32_t InsertWidth = 0; // 0: the default width
    uint32_t InsertColor = 255;
    int32_t OverwriteWidth = 0;
    uint32_t OverwriteColor = 255;
    int32_t IndicatorSize = 0;
    uint32_t IndicatorColor = 65280;
};

struct TCaretSize
{
    int32_t Width = 0;
    int32_t Height = 0;
    int32_t HotSpotX = 0;
    int32_t HotSpotY = 0;
};

// What the caret's font and surroundings contribute.
struct CaretFontMetrics
{
    int32_t Ascent = 0; // pixels
    int32_t Descent = 0;
    bool Italic = false;
    bool SmallCaps = false;
};

struct CaretEnvironment
{
    int32_t DefaultWidth = 2; // the platform's caret width at the UI scale
    int32_t ScreenDpi = 96;
    bool ItalicCursors = false; // "Italic cursors and mouse pointers"
    bool JumpedToMark = false;  // a fast-navigation jump forces the indicator
};

// The program-wide caret bitmap and the cached indicator dot.
class CaretBitmaps
{
public:
    const QImage &Caret() const { return caret_; }
    // The dot of size d in stem colour k filled with f; rebuilt when any differs.
    const QImage &Dot(int32_t d, uint32_t k, uint32_t f);

    QImage &MutableCaret() { return caret_; }

private:
    QImage caret_;
    QImage dot_;
    uint32_t dotStem_ = 0;
    uint32_t dotFill_ = 0;
};

// Computes the size record; with kCaretDraw also draws into bitmaps (which may be nil
// otherwise).
TCaretSize DrawCaretBitmap(const TCaretSettings &settings, const CaretFontMetrics &font,
                           const CaretEnvironment &env, uint32_t flags, CaretBitmaps *bitmaps);

// The rectangle around the caret that is invalidated and scrolled into view.
TRect GetCaretRect(TPoint point, const TCaretSize &size);

// The system caret width, 2 when it is not positive, scaled by the UI percentage.
int32_t DefaultCaretWidth(int32_t systemWidth, int32_t uiPercent);

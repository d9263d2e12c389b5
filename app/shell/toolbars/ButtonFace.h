#pragma once
// The face of a command-bar button is drawn into one shared 32-bit image and recoloured
// pixel by pixel: lightened by the icon brightness, greyed when disabled, hatched when
// checked or mixed, brightened or darkened for frameless hover, tinted towards the colour
// mode and lifted in the dark scheme. Colours are 0x00BBGGRR values.
#include <QImage>

#include <cstdint>

enum TFaceHatch : uint8_t
{
    fhNone = 0,
    fhAll = 1,     // checked
    fhStripes = 2, // mixed
    fhRing = 3,    // a document-bar button among the documents selected together
};

struct TButtonFaceLook
{
    uint8_t Brightness = 0; // 0..4
    bool LooksEnabled = true;
    TFaceHatch Hatch = fhNone;
    int32_t LineWidth = 1;  // L
    int32_t RingWidth = 6;  // of the ring hatch
    bool Dark = false;      // the dark GUI scheme
    bool HalveLift = false; // a document-bar button with emphasis
    uint32_t Tint = 0xFFFFFF;
    bool FramelessHover = false;
    bool FramelessPressed = false;
};

// Whether the pixel at (x, y) of a face of the size is hatched.
bool IsFacePixelHatched(const TButtonFaceLook &look, int x, int y, int width, int height);
// Recolours every pixel of the face (Format_RGB32 or ARGB32) in place.
void RecolorButtonFace(QImage &face, const TButtonFaceLook &look);

// The automatic and "none" colour values of the highlight and font colour buttons.
constexpr uint32_t kFaceAutoColor = 0xFF000000;
constexpr uint32_t kFaceNoColor = 0x80000000;
// The colour bar under the glyph of the highlight and font colour buttons: tileSize and
// (x0, y0) are the drawn tile's; "none" paints stripes. The bar gets a light frame.
void DrawFaceColorBar(QImage &face, int x0, int y0, int tileSize, uint32_t color,
                      int32_t lineWidth);

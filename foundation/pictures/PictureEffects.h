#pragma once
// The colour adjustments a picture can carry: brightness, contrast, greyscale and black
// and white. Values are 16.16 fixed point as the shape properties hold them.
#include <QImage>
#include <cstdint>

constexpr int32_t kFixedOne = 0x10000;
// The washout preset: brightness +35 % and contrast 30 % of full scale.
constexpr int32_t kWashoutBrightness = 22938;
constexpr int32_t kWashoutContrast = 19661;

struct PictureEffects
{
    int32_t Brightness = 0;       // added to every channel, as a fraction of full scale
    int32_t Contrast = kFixedOne; // slope of the channels about mid grey
    bool Grey = false;
    bool BiLevel = false;

    bool IsNeutral() const { return *this == PictureEffects{}; }
    bool operator==(const PictureEffects &) const = default;
};

// The image with the effects applied: greyscale first, then contrast and brightness, then
// black and white at the middle of the range. Alpha is kept.
QImage ApplyPictureEffects(const QImage &image, const PictureEffects &effects);

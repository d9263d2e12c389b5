#pragma once
// The colour adjustments a shape's properties give its picture.
#include "document/shapes/TShapeProps.h"
#include "foundation/pictures/PictureEffects.h"

constexpr int32_t kSpPictureContrast = 264;
constexpr int32_t kSpPictureBrightness = 265;

PictureEffects PictureEffectsOf(const TShapeProps &props);
// Brightness, contrast and the picture flags: they belong to the picture, not its placing.
bool IsPictureEffectProperty(int32_t number);

/*
 * Gathers brightness, contrast, grey and two-level settings from a shape's properties, and tells
 * which property numbers hold them.
 */
#include "document/shapes/ShapePictureEffects.h"

#include "document/shapes/ShapePropertyNames.h"

PictureEffects PictureEffectsOf(const TShapeProps &props)
{
    PictureEffects effects;
    effects.Brightness = props.GetProp(kSpPictureBrightness);
    effects.Contrast = props.GetProp(kSpPictureContrast);
    // A flag the properties do not give counts as off.
    effects.Grey = props.Flag(kSpPictureFlags, kPictureGrayBit).value_or(false);
    effects.BiLevel = props.Flag(kSpPictureFlags, kPictureBiLevelBit).value_or(false);
    return effects;
}

bool IsPictureEffectProperty(int32_t number)
{
    return number == kSpPictureContrast || number == kSpPictureBrightness ||
           number == kSpPictureFlags;
}

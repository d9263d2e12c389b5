#pragma once
// Picture colour adjustments in DOCX: on a DrawingML blip as a:lum (brightness and contrast
// in thousandths of a percent), a:grayscl and a:biLevel; on VML image data as gain
// (contrast), blacklevel (brightness), grayscale and bilevel. Both become the shape's
// brightness, contrast and picture flags.
#include "document/shapes/TShapeProps.h"

class TXML;

// The adjustments an a:blip or v:imagedata element gives, into the shape's properties.
void DocxReadPictureEffects(TXML *element, TShapeProps &props);
// The adjustments as children of a:blip; to be added before its a:extLst.
void DocxWriteBlipEffects(TXML *blip, const TShapeProps &props);
// The adjustments as attributes of v:imagedata.
void DocxWriteImageDataEffects(TXML *imageData, const TShapeProps &props);

// The 16.16 brightness and contrast of a:lum values and back.
int32_t BrightnessFromLum(int32_t bright);
int32_t ContrastFromLum(int32_t contrast);
int32_t LumFromBrightness(int32_t brightness);
int32_t LumFromContrast(int32_t contrast);

#pragma once
// ocFormatPictures: the selected pictures made to use fewer colours (the Reduce Quality menu). Each
// picture with more colours than asked is rendered, reduced with dithering, stored as a
// palette PNG and exchanged for the old picture in one undoable step.
#include "document/TOperationCode.h"

#include <cstdint>
#include <optional>

class TBitmap;
class TDoc;
class TShape;

// Colour counts stop here: more than 256 colours is all that matters.
constexpr int32_t kColorCountLimit = 257;

// The distinct colours of the bitmap, counted up to kColorCountLimit.
int32_t CountColors(const TBitmap &bitmap);
// The distinct colours of the shape's picture as shown, up to kColorCountLimit; 0 for a
// picture that does not render.
int32_t PictureColorCount(TShape &shape);
// The selected pictures reduced to 2^(depth+1) colours.
struct TFormatPicturesRequest
{
    static constexpr TOperationCode kCode = ocFormatPictures;
    std::optional<uint8_t> Depth{}; // none changes nothing
};

// depth n reduces to 2^(n+1) colours (n 0-7).
void FormatPictures(TDoc &doc, uint8_t depth);
void RegisterFormatPicturesOperation();

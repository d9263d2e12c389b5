#pragma once
// The open dialog's picture filter.
#include "foundation/pictures/PictureFileTypes.h"
#include "platform/StringTypes.h"

// "Bitmaps (*.bmp)|*.bmp|" and so on for the first six types, or all seven with SVG; then
// the all-picture-types entry, or else without the trailing bar.
AnsiString BuildPictureFilter(bool includeSvg, bool addAllTypes);

#pragma once
// The bytes a writer stores for a picture that files keep as PNG or JPEG: a PNG's or
// JPEG's own file read whole, an SVG picture's PNG rendering (the picture is loaded
// first) and a metafile's cached PNG rendering. Empty when there are none.
#include "platform/StringTypes.h"

class TDocGraphic;

AnsiString PictureStoredBytes(TDocGraphic &picture);

#pragma once
// The Table Of Contents dialog's preview: a scratch document holds one line per level
// (the heading styles, or the custom styles of each level), the table of contents is
// built in it with the options (the bookmark left out) and its first page is painted.
#include "document/fields/FieldCodes.h"

#include <cstdint>

class QImage;

// False when nothing could be painted; widthPixels is the width of the page shown.
bool RenderTocPreview(const TTOC_Options &options, int32_t widthPixels, QImage &image);

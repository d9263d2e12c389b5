#pragma once
// JPEG pictures through libjpeg, with our own error manager: a damaged file is a failed
// decode, never the library's exit. Baseline, progressive, grey and CMYK files (Adobe's
// inverted CMYK included) decode to 24-bit RGB; the size in the header is checked against
// the picture budget before anything is decoded, and the library's own memory is held to
// the same budget.
#include "platform/StringTypes.h"

#include <QImage>

#include <optional>
#include <string_view>

namespace platform {

// An RGB888 image, or nothing when the bytes are not a JPEG picture.
std::optional<QImage> DecodeJpeg(std::string_view bytes);

} // namespace platform

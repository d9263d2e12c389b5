#pragma once
// JPEG files through libjpeg, with our own error manager: a failure is an empty result,
// never the library's exit.
#include "platform/StringTypes.h"

#include <QImage>

namespace platform {

constexpr int kDefaultJpegQuality = 90;

// The image as a baseline JPEG file; empty when it cannot be coded.
AnsiString EncodeJpeg(const QImage &image, int quality = kDefaultJpegQuality);

} // namespace platform

// Any bytes read as a JPEG picture.
#include "platform/JpegDecoder.h"

#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    (void)platform::DecodeJpeg(std::string_view(reinterpret_cast<const char *>(data), size));
    return 0;
}

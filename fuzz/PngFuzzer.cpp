// Any bytes read as a PNG picture; a picture that reads is written and read again.
#include "foundation/pictures/TPNGImage.h"

#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    TPNGImage png;
    // Writing is checked on pictures small enough to write many of per second.
    constexpr int64_t kMostPixelsWritten = 1 << 20;
    if (!png.LoadFromBytes(std::string_view(reinterpret_cast<const char *>(data), size)) ||
        int64_t(png.Width()) * png.Height() > kMostPixelsWritten)
        return 0;
    TPNGImage again;
    if (!again.LoadFromBytes(png.SaveToBytes()) || again.Width() != png.Width())
        std::abort();
    return 0;
}

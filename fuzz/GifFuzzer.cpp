// Any bytes read as a GIF picture: every frame decoded, then the picture saved.
#include "foundation/pictures/TGIFImage.h"

#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    TGIFImage gif;
    if (!gif.LoadFromBytes(std::string_view(reinterpret_cast<const char *>(data), size)))
        return 0;
    for (int32_t i = 0; i < gif.FrameCount(); ++i) {
        gif.SetCurrentFrame(i);
        gif.GetFrameBitmap();
    }
    (void)gif.SaveToBytes();
    return 0;
}

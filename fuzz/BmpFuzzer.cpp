// Any bytes read as a BMP file and as a bare DIB; a picture that reads is written again.
#include "foundation/pictures/BmpFormat.h"

#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char *>(data), size);
    if (const auto bitmap = ReadBmp(bytes))
        (void)ReadBmp(WriteBmp(*bitmap));
    (void)ReadDib(bytes);
    return 0;
}

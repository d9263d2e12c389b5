// Any bytes read as a RIFF WAVE, as a WAV file the user chose or a scheme's sound is read,
// and its data read back over the whole range the header claims.
#include "services/sounds/TWaveStream.h"

#include <cstdint>
#include <cstring>
#include <memory>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // A block of exactly the input's size, so that a read past it is caught.
    const auto block = std::make_unique<char[]>(size);
    if (size > 0)
        std::memcpy(block.get(), data, size);
    const TWaveStream wave(std::string_view(block.get(), size));
    volatile size_t sum = 0;
    for (unsigned char byte : wave.Read(0, wave.DataSize()))
        sum = sum + byte;
    return 0;
}

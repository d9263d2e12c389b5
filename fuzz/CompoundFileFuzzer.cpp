// Any bytes opened as a compound file, and every stream found in its root read whole.
#include "platform/compoundfile/CompoundFile.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    auto file =
        platform::CompoundFile::Open(std::string(reinterpret_cast<const char *>(data), size));
    if (!file)
        return 0;
    for (const WideString &name : file->ChildNames()) {
        auto stream = file->OpenStream(name);
        if (!stream)
            continue;
        std::string bytes(stream->Size(), '\0');
        static_cast<void>(stream->ReadAt(0, bytes.data(), bytes.size()));
    }
    return 0;
}

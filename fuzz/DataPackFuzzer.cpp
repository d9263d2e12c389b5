// Any bytes read as a data pack: opened, and every element read, its data both as bytes
// and as the elements it may hold, as the sound schemes nest them.
#include "MemoryFile.h"

#include "foundation/archives/TDataPlugin.h"

#include <algorithm>
#include <cstring>

namespace {

// Sound schemes nest two levels; a little deeper shows what nesting does to the reader.
constexpr int kLevelsRead = 4;

void ReadElements(const TDPElementList &list, int level)
{
    list.ReadString("EVENT", "");
    for (const TDPElement &element : list.Items()) {
        element.ReadAsString();
        if (level + 1 < kLevelsRead)
            if (const auto nested = element.ReadElements())
                ReadElements(*nested, level + 1);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // Any format id is accepted, so that the elements are always read.
    uint32_t formatId = 0;
    std::memcpy(&formatId, data, std::min<size_t>(size, sizeof formatId));
    const MemoryFile file(data, size);
    TDataPlugin pack;
    if (pack.Open(file.Path(), formatId) && pack.Elements())
        ReadElements(*pack.Elements(), 0);
    return 0;
}

#include "files/ReaderRegistry.h"

#include "document/TDocFormat.h"
#include "files/rtf/RtfReader.h"

#include <array>

namespace {

constexpr size_t ReaderSlots = dfText + 1;

std::array<TReaderProc, ReaderSlots> &Readers()
{
    static std::array<TReaderProc, ReaderSlots> readers = [] {
        std::array<TReaderProc, ReaderSlots> builtIn{};
        builtIn[dfRtf] = ReadRtf;
        return builtIn;
    }();
    return readers;
}

bool HasSlot(int32_t format)
{
    return format >= 0 && static_cast<size_t>(format) < ReaderSlots;
}

} // namespace

void RegisterReader(int32_t format, TReaderProc reader)
{
    if (HasSlot(format))
        Readers()[format] = reader;
}

TReaderProc RegisteredReader(int32_t format)
{
    return HasSlot(format) ? Readers()[format] : nullptr;
}

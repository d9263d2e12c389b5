#pragma once
// The placement of one line, taken before its paragraph is reflowed and written back
// when the new lines place exactly as the old ones.
#include <cstdint>

class TBox;
class TLine;

class TPaginatedLineInfo
{
public:
    explicit TPaginatedLineInfo(const TLine &line);
    // Box, index in box, top and line number back; the old placement flags 0x80-0x800
    // join the new line's flags.
    void Restore(TLine &line) const;

    TBox *Box;
    int32_t Top;
    uint16_t IndexInBox;
    uint32_t Flags;
    int32_t Height;
    int32_t LineNumber;
};

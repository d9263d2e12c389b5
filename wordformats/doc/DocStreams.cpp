/*
 * Reads blocks of a DOC file's streams whole or throws DocFileDamaged, so callers never see a
 * partly filled block, and works out how many entries a PLC holds.
 */
#include "wordformats/doc/DocStreams.h"

#include "wordformats/doc/DocFileDamaged.h"

void DocStreamRead(const platform::CompoundStream &stream, uint64_t offset, void *buffer,
                   size_t count)
{
    if (count > 0 && !stream.ReadAt(offset, buffer, count))
        throw DocFileDamaged("short read in a DOC stream");
}

std::string DocReadTableBlock(const platform::CompoundStream &stream, uint32_t fc, uint32_t lcb)
{
    // Checked before the buffer is made, so a huge lcb allocates nothing.
    if (uint64_t{fc} + lcb > stream.Size())
        throw DocFileDamaged("block outside its stream");
    std::string block(lcb, '\0');
    DocStreamRead(stream, fc, block.data(), lcb);
    return block;
}

size_t DocPlcCount(const std::string &plc, size_t dataSize)
{
    // The extra CP is taken off first: 22 bytes with 2 bytes of data per entry give (22 - 4) / 6 =
    // 3.
    return plc.size() < 4 ? 0 : (plc.size() - 4) / (4 + dataSize);
}

#pragma once
// Exact reads from the streams of a DOC file: fewer bytes than asked end the read.
#include "platform/compoundfile/CompoundFile.h"

#include <cstdint>
#include <string>

// Exactly count bytes at offset, else DocFileDamaged.
void DocStreamRead(const platform::CompoundStream &stream, uint64_t offset, void *buffer,
                   size_t count);
// The block of lcb bytes at fc; empty when lcb is 0.
std::string DocReadTableBlock(const platform::CompoundStream &stream, uint32_t fc, uint32_t lcb);
// The number of entries of a PLC (CPs, then one more CP, then data) whose entries carry
// dataSize bytes each.
size_t DocPlcCount(const std::string &plc, size_t dataSize);

#pragma once
// Character (CHP, 6 bytes) and paragraph (PAP, 78 bytes) properties of Write runs, and the
// attributes they give. An FPROP overwrites the start of its default record.
#include "document/TCharAttrs.h"
#include "document/TParAttrs.h"
#include "files/write/WriteFontTable.h"

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

using WriteChp = std::array<uint8_t, 6>;
using WritePap = std::array<uint8_t, 78>;

WriteChp MakeWriteChp(std::string_view fprop);
WritePap MakeWritePap(std::string_view fprop);

// The character attributes of chp, starting from the defaults with the default font. A
// font number outside fonts keeps font and codePage as they are.
void ApplyWriteChp(const WriteChp &chp, const std::vector<WriteFont> &fonts, TCharAttrs &attrs,
                   int32_t &codePage);
// The paragraph attributes of pap, starting from the defaults; tab stops are interned.
TParAttrs WriteParAttrs(const WritePap &pap);

// Running-head code bits of the PAP: header or footer paragraphs and picture paragraphs.
bool IsWriteRunningHead(const WritePap &pap);
bool IsWritePicture(const WritePap &pap);

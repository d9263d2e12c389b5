#pragma once
// How often each letter occurs in text of a Windows code page's languages, in thousandths
// of a percent, by byte value from the code page's lower bound up to 255. Bytes that are
// not letters, and bytes below the bound, weigh 0.
#include <cstdint>
#include <span>

struct TCodePageWeights
{
    uint8_t LowerBound;
    std::span<const uint16_t> Weights; // byte - LowerBound
};

// Of a code page encoding, 4 (1250) to 11 (1257).
const TCodePageWeights &CodePageLetterWeights(int32_t encoding);

#pragma once
// The two program-wide defaults of the Word binary format, filled once at start-up: the
// section a DOC file's section is when its properties say nothing (a US Letter page,
// 1.25 in side margins, one column, new-page breaks), and the defaults of the twelve
// values the DOC reader keeps beside a character's attributes.
#include <array>
#include <cstddef>
#include <cstdint>

constexpr size_t kWordSectionValueCount = 31;
constexpr size_t kWordCharExtraCount = 12;
constexpr int32_t kWordUnset = INT32_MIN; // 0x80000000: no value given
// The size of text that no style sizes: 10 pt, in half-points.
constexpr int32_t kWordDefaultHalfPoints = 20;

// Places of the section values, in twips where they are lengths.
enum TWordSectionValue : size_t
{
    wsPageWidth = 1,
    wsPageHeight = 2,
    wsBreakCode = 12,
};

using TWordSection = std::array<int32_t, kWordSectionValueCount>;
using TWordCharExtras = std::array<int32_t, kWordCharExtraCount>;

const TWordSection &WordDefaultSection();
const TWordCharExtras &WordDefaultCharExtras();

// The last start-up routine: fills both records. Nothing changes them afterwards.
void InitWordFormatDefaults();

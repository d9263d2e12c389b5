#pragma once
// The line types of a border line (TBorderLine::Type). The numbers are the ones the RTF
// border words and the binary documents' border records use, and the model keeps them as
// read, so a type from a file may also be a number this list does not name.
#include <cstdint>

enum class TBorderLineType : int32_t
{
    Blank = 0, // an all-zero line record of a binary document
    Single = 1,
    Thick = 2,
    Double = 3,
    Reserved = 4, // numbered by binary documents, without a look of its own
    Hairline = 5,
    Dotted = 6,
    Dashed = 7,
    DotDash = 8,
    DotDotDash = 9,
    Triple = 10,
    ThinThickSmallGap = 11,
    ThickThinSmallGap = 12,
    ThinThickThinSmallGap = 13,
    ThinThickMediumGap = 14,
    ThickThinMediumGap = 15,
    ThinThickThinMediumGap = 16,
    ThinThickLargeGap = 17,
    ThickThinLargeGap = 18,
    ThinThickThinLargeGap = 19,
    Wave = 20,
    DoubleWave = 21,
    DashSmallGap = 22,
    DashDotStroked = 23,
    Emboss3D = 24,
    Engrave3D = 25,
    Outset = 26,
    Inset = 27, // the last of the numbered run
    None = 255,
};

// The number the model and the files store for a type.
constexpr int32_t BorderTypeNumber(TBorderLineType type)
{
    return static_cast<int32_t>(type);
}

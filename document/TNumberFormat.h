#pragma once
// The number-format code shared by list levels, page numbers and notes, numbered as the
// number formats of the word-processing file formats.
#include <cstdint>

using TNumberFormat = int32_t;

enum : TNumberFormat
{
    nfDecimal = 0,
    nfUpperRoman = 1,
    nfLowerRoman = 2,
    nfUpperLetter = 3,
    nfLowerLetter = 4,
    nfOrdinal = 5,      // 1st, 2nd
    nfCardinalText = 6, // one, two
    nfOrdinalText = 7,  // first, second
    nfNoteSymbols = 9,
    nfDecimalLeadingZero = 22,
    nfFirstBullet = 23, // this and every higher code but nfNone is a bullet kind
    nfNone = 255,
};

inline bool IsBulletFormat(TNumberFormat format)
{
    return format >= nfFirstBullet && format != nfNone;
}
// Numbered or none.
inline bool IsNumberFormat(TNumberFormat format)
{
    return !IsBulletFormat(format);
}

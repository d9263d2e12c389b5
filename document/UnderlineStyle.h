#pragma once
// The underline styles of the character attribute caUnderline, with the numbers the model
// and the word-processing formats store. A value read from a file may also be a number this
// list does not name.
#include <cstdint>

enum class TUnderlineStyle : int32_t
{
    None = 0,
    Single = 1,
    Words = 2, // words only, not the spaces between them
    Double = 3,
    Dotted = 4,
    Thick = 6,
    Dash = 7,
    DotDash = 9,
    DotDotDash = 10,
    Wave = 11,
    HeavyDotted = 20,
    HeavyDash = 23,
    HeavyDotDash = 25,
    HeavyDotDotDash = 26,
    HeavyWave = 27,
    LongDash = 39,
    DoubleWave = 43,
    HeavyLongDash = 55,
};

// The number the model and the files store for a style.
constexpr int32_t UnderlineNumber(TUnderlineStyle style)
{
    return static_cast<int32_t>(style);
}

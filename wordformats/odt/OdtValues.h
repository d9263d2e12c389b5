#pragma once
// The values of ODT attributes: lengths with their units, colours and the letters that
// name number formats.
#include <cstdint>
#include <string_view>

// Units of lengths; a unit outside the table reads as kOdtNoUnit.
enum TOdtUnit : int32_t
{
    kOdtNoUnit = 0,
    kOdtPoint,
    kOdtInch,
    kOdtCentimetre,
    kOdtPercent,
    kOdtMillimetre,
    kOdtPica,
    kOdtPixel,
};

struct TOdtLength
{
    double Number = 0;
    TOdtUnit Unit = kOdtNoUnit;
};

// Lengths are held to what the model's 16-bit fields take.
constexpr int32_t kMaxOdtTwips = 32767;

// The leading run of "-", "." and digits as the number (0 when it does not convert), the
// rest as the unit.
TOdtLength OdtSplitLength(std::string_view text);
// Twips of a length in points, inches, centimetres, millimetres, picas or pixels (96 an
// inch); other units give the number itself, rounded. Clamped to +-kMaxOdtTwips.
int32_t OdtLengthToTwips(std::string_view text);
// The colour of hexadecimal "RRGGBB" (the "#" already taken off); automatic when invalid.
int32_t OdtColor(std::string_view text);
// By the first character: "a" 1, "A" 2, "i" 3, "I" 4, anything else 0.
int32_t OdtNumberLetterCode(std::string_view text);
// The model's number format of "style:num-format": letters and roman numerals as the
// first character says, decimal otherwise.
int32_t OdtNumberFormat(std::string_view text);
// A number read from an attribute, held to low..high; def when it is not a number.
int32_t OdtClampedInt(std::string_view text, int32_t def, int32_t low, int32_t high);

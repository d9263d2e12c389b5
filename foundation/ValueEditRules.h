#pragma once
// The number rules of the numeric edit boxes: how a fixed-point value is shown (with the
// user's decimal separator and a unit tail, or as Roman numerals, letters or note
// symbols), how a typed text is read back, the range check with its message, and the
// arrow-key steps. The edit controls of forms/ hold these rules; tests drive them here.
#include "platform/Status.h"
#include "platform/StringTypes.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>

// Number styles of an edit; other values read and show as decimal.
enum : int32_t
{
    vsDecimal = 0,
    vsUpperRoman = 1,
    vsLowerRoman = 2,
    vsUpperLetter = 3,
    vsLowerLetter = 4,
    vsNoteSymbols = 9,
    vsDecimalLeadingZero = 22,
};

struct TValEditRules
{
    int32_t Min = 0;
    int32_t Max = 100;
    // Digits after the decimal point: 150 is 1.5 with 2.
    int32_t SepDigits = 2;
    // Shown after a decimal value, such as a unit.
    WideString TailString;
    int32_t NumberStyle = vsDecimal;
    bool RangeChecking = true;
    // Reads texts of its own before the fixed-point rule; nothing when it does not accept.
    std::function<std::optional<int32_t>(const WideString &)> ParseHook;
};

enum class TValCheck
{
    Valid,
    Invalid,    // the text is no number
    OutOfRange, // a number outside Min..Max
};

// The user's decimal separator.
char16_t UserDecimalSeparator();

WideString FormatValue(const TValEditRules &rules, int32_t value);
// The fixed-point text as the digits of an integer in units of 10^-digits: "1,5" with 2
// digits gives "150"; the fraction is cut, not rounded. Empty without a digit.
WideString FixedPointToIntText(std::u16string_view text, int32_t digits);
// The edit text as the text of a plain integer, or empty.
WideString GetNumberText(const TValEditRules &rules, std::u16string_view text);
// The value the text stands for, whatever the range.
std::optional<int32_t> ReadValue(const TValEditRules &rules, std::u16string_view text);
TValCheck CheckValue(const TValEditRules &rules, std::u16string_view text);
// The warning for a failed check, the range in the edit's own form.
UserMessage InvalidValueMessage(const TValEditRules &rules, TValCheck check);
// One arrow-key or button step: onto the next multiple of the step in its direction,
// kept within Min..Max.
int32_t StepValue(const TValEditRules &rules, int32_t value, int32_t step);
// Whether the text is the interface's "Auto", in any case.
bool IsAutoText(std::u16string_view text);

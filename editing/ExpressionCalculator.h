#pragma once
// Arithmetic typed in the text: sums, products (explicit, ":" and "·", and implied by
// juxtaposition), percentages of the value so far, parentheses and currency words. Values
// are long double (80-bit here). Errors carry the stretch of the examined text to select.
#include "platform/StringTypes.h"

#include <cstdint>
#include <string_view>
#include <vector>

// Deeper nesting fails as an overflow instead of exhausting the stack.
constexpr int32_t kMaxCalcNesting = 256;

// The currency words, by index; longer words come before their prefixes.
enum TCalcUnit : uint8_t
{
    cuDollars,
    cuDollar,
    cuEuros,
    cuEuro,
    cuUsd,
    cuEur,
    cuDollarSign,
    cuEuroSign,
    cuPoundSign,
    cuYenSign,
    kCalcUnitCount,
};

struct CalcError
{
    AnsiString Message; // filled catalogue text, without the "Calculation error" frame
    int32_t Position = 0;
    int32_t Length = 0;
};

class ExpressionCalculator
{
public:
    // decimalSeparator: the locale's; both "," and "." in numbers become it.
    explicit ExpressionCalculator(char16_t decimalSeparator);

    // Evaluates text; on failure error says what and where (offsets in text).
    bool TryEvaluate(std::u16string_view text, long double &value, CalcError &error);

    // Gathered over every evaluation since construction.
    bool TwoDecimals() const { return twoDecimals_; }
    bool UnitSeen(TCalcUnit unit) const { return (units_ >> unit) & 1; }
    char16_t DecimalSeparator() const { return separator_; }

    // The sum as the command writes it: fixed with at most six decimals (two kept after a
    // two-decimal number) below 10^10, else exponent form; the currency placed as the
    // first recorded word asks.
    WideString FormatResult(long double sum) const;

private:
    long double Evaluate(std::u16string_view run, int32_t offset, int32_t depth, bool &empty,
                         bool &percent);
    long double EvaluateSum(std::u16string_view run, int32_t offset, int32_t depth,
                            const std::vector<int32_t> &ops);
    long double EvaluateProduct(std::u16string_view run, int32_t offset, int32_t depth,
                                const std::vector<int32_t> &ops);
    long double EvaluateFactor(std::u16string_view run, int32_t offset, int32_t depth, bool &empty,
                               bool &percent);
    long double EvaluateNumber(std::u16string_view run, int32_t offset, bool &empty);

    char16_t separator_;
    bool twoDecimals_ = false;
    uint32_t units_ = 0;
    CalcError *error_ = nullptr;
};

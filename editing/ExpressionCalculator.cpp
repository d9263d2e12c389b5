/*
 * Evaluates typed arithmetic by splitting the text itself, without a token list. Evaluate trims a
 * run and cuts it at its sums, then at its products, and hands what has neither to EvaluateFactor,
 * which strips a percent sign or brackets and recurses, or reads a number. Offsets travel with the
 * runs so that an error can point into the original text. A failure fills the error record and
 * throws CalcFailure, which TryEvaluate turns into false. Currency words and two-decimal numbers
 * met on the way are remembered in the object and shape what FormatResult writes.
 */
#include "editing/ExpressionCalculator.h"

#include "embedded/UITextIds.h"
#include "foundation/text/CharClasses.h"
#include "foundation/text/TextArgs.h"
#include "foundation/text/UITextCatalogue.h"
#include "platform/Unicode.h"

#include <charconv>
#include <cmath>

namespace {

// The index of a word is its TCalcUnit and its bit in units_, so both lists must keep the same
// order. The words must be lower case, because RemoveWord lowers only the text.
constexpr std::u16string_view kUnitWords[kCalcUnitCount] = {
    u"dollars", u"dollar", u"euros", u"euro", u"usd", u"eur", u"$", u"€", u"£", u"¥",
};
constexpr size_t kShownNumberLength = 64;

// Raised after the error record was filled.
struct CalcFailure
{
};

bool IsBlank(char16_t ch)
{
    return ch == u' ' || ch == u'\t';
}

bool IsDigit(char16_t ch)
{
    return ch >= u'0' && ch <= u'9';
}

bool IsLetter(char16_t ch)
{
    return !IsDigit(ch) && !IsWordSeparator(ch);
}

bool IsProductOperator(char16_t ch)
{
    return ch == u'*' || ch == u'/' || ch == u':' || ch == u'·';
}

// An E of a number's exponent: after a digit, followed by a sign or a digit.
bool IsExponentAt(std::u16string_view run, size_t i)
{
    // Keeps the "e" of "2e5" inside the number, while the one of "3eur" is followed by a letter
    // and starts an implied factor.
    return (run[i] == u'e' || run[i] == u'E') && i > 0 && IsDigit(run[i - 1]) &&
           i + 1 < run.size() && (IsDigit(run[i + 1]) || run[i + 1] == u'+' || run[i + 1] == u'-');
}

// The sign of an exponent: "E" after a digit before it, a digit after it.
bool IsExponentSign(std::u16string_view run, size_t i)
{
    // Without this test "1e-5" would be split into a difference.
    return i >= 2 && (run[i - 1] == u'e' || run[i - 1] == u'E') && IsDigit(run[i - 2]) &&
           i + 1 < run.size() && IsDigit(run[i + 1]);
}

// The last character before i that is not blank; 0 when none.
char16_t LastNonBlankBefore(std::u16string_view run, size_t i)
{
    while (i > 0)
        if (!IsBlank(run[--i]))
            return run[i];
    return 0;
}

// True when a new factor starts at i with no operator before it, as in "2(3)", "(2)3", "3eur" and
// "5 usd". Two digit groups separated by a blank are not a product, and "usd5" stays whole for
// EvaluateNumber to take the word out.
bool ImpliesProduct(std::u16string_view run, size_t i)
{
    // A piece cut at an implied product starts with its factor, so it is not cut there again.
    if (i == 0)
        return false;
    const char16_t ch = run[i], before = run[i - 1];
    const bool digitOrLetter = IsDigit(ch) || IsLetter(ch);
    if (ch == u'(' && (before == u')' || IsDigit(before)))
        return true;
    if (before == u')' && digitOrLetter)
        return true;
    if (IsLetter(ch) && IsDigit(before) && !IsExponentAt(run, i))
        return true;
    if (!IsBlank(before))
        return false;
    const char16_t last = LastNonBlankBefore(run, i);
    return (IsLetter(ch) && IsDigit(last)) || (digitOrLetter && IsLetter(last));
}

// Depth-0 positions of the binary + and - and of a leading sign.
std::vector<int32_t> SumOperators(std::u16string_view run)
{
    std::vector<int32_t> ops;
    int32_t depth = 0;
    for (size_t i = 0; i < run.size(); ++i) {
        const char16_t ch = run[i];
        if (ch == u'(')
            ++depth;
        else if (ch == u')')
            --depth;
        else if (depth == 0 && (ch == u'+' || ch == u'-') && !IsExponentSign(run, i))
            ops.push_back(static_cast<int32_t>(i));
    }
    return ops;
}

// Depth-0 positions of the product operators; an implied product is marked by the
// position of the factor it starts, negated and less one.
std::vector<int32_t> ProductOperators(std::u16string_view run)
{
    // For "2(3)" the mark is -2, which stands for a factor starting at position 1. Explicit
    // operators keep their position, zero or more, so the sign tells the two kinds apart.
    std::vector<int32_t> ops;
    int32_t depth = 0;
    for (size_t i = 0; i < run.size(); ++i) {
        const char16_t ch = run[i];
        if (depth == 0 && IsProductOperator(ch))
            ops.push_back(static_cast<int32_t>(i));
        else if (depth == 0 && ImpliesProduct(run, i))
            ops.push_back(-static_cast<int32_t>(i) - 1);
        // The depth changes only after the tests above, so an opening bracket is itself still seen
        // at depth 0 and can start an implied factor.
        if (ch == u'(')
            ++depth;
        else if (ch == u')')
            --depth;
    }
    return ops;
}

// Only blanks removed at the front move offset, which keeps it on the first character left.
std::u16string_view Trimmed(std::u16string_view run, int32_t &offset)
{
    while (!run.empty() && IsBlank(run.front())) {
        run.remove_prefix(1);
        ++offset;
    }
    while (!run.empty() && IsBlank(run.back()))
        run.remove_suffix(1);
    return run;
}

// Removes every occurrence of word, ignoring the case of ASCII letters.
bool RemoveWord(std::u16string &text, std::u16string_view word)
{
    auto lower = [](char16_t ch) { return ch >= u'A' && ch <= u'Z' ? char16_t(ch + 32) : ch; };
    bool found = false;
    for (size_t i = 0; i + word.size() <= text.size();) {
        size_t k = 0;
        while (k < word.size() && lower(text[i + k]) == word[k])
            ++k;
        if (k == word.size()) {
            // i stays where it is, since the text after the removed word has moved up to it.
            text.erase(i, word.size());
            found = true;
        } else {
            ++i;
        }
    }
    return found;
}

} // namespace

ExpressionCalculator::ExpressionCalculator(char16_t decimalSeparator) : separator_(decimalSeparator)
{
}

bool ExpressionCalculator::TryEvaluate(std::u16string_view text, long double &value,
                                       CalcError &error)
{
    // The error covers the whole text by default; failures that set only a message, such as an
    // overflow, keep that stretch selected.
    error = {AnsiString(), 0, static_cast<int32_t>(text.size())};
    // The record belongs to the caller, so the pointer is dropped again on each way out. The units
    // and the two-decimal flag are not reset here, not even after a failure.
    error_ = &error;
    bool empty = false, percent = false;
    try {
        value = Evaluate(text, 0, 0, empty, percent);
        error_ = nullptr;
        return true;
    } catch (const CalcFailure &) {
    } catch (...) {
        error.Message = GetUIText(kTextUnknownError);
    }
    error_ = nullptr;
    return false;
}

long double ExpressionCalculator::Evaluate(std::u16string_view run, int32_t offset, int32_t depth,
                                           bool &empty, bool &percent)
{
    run = Trimmed(run, offset);
    // Callers reuse the same flags from term to term, so a percent sign of an earlier term must
    // not carry over.
    empty = percent = false;
    // The depth grows only in EvaluateFactor, by one for each bracket pair or percent sign
    // entered.
    if (depth > kMaxCalcNesting) {
        error_->Message = GetUIText(kTextOverflow);
        throw CalcFailure();
    }
    if (run.empty()) {
        *error_ = {GetUIText(kTextExpressionExpected), offset, 0};
        throw CalcFailure();
    }
    // Sums are cut before products, which makes products bind tighter.
    std::vector<int32_t> ops = SumOperators(run);
    if (!ops.empty())
        return EvaluateSum(run, offset, depth, ops);
    ops = ProductOperators(run);
    if (!ops.empty())
        return EvaluateProduct(run, offset, depth, ops);
    return EvaluateFactor(run, offset, depth, empty, percent);
}

namespace {

long double Checked(long double value, CalcError &error)
{
    // Catches infinity and NaN after each step, before they can spread into the result.
    if (!std::isfinite(value)) {
        error.Message = GetUIText(kTextOverflow);
        throw CalcFailure();
    }
    return value;
}

} // namespace

long double ExpressionCalculator::EvaluateSum(std::u16string_view run, int32_t offset,
                                              int32_t depth, const std::vector<int32_t> &ops)
{
    size_t first = 0, start = 0;
    bool negate = false;
    // A leading sign belongs to the first term. "-2+3" has operators at 0 and 2: the term "2" is
    // negated, and the loop starts at the second operator and adds 3.
    if (ops[0] == 0) {
        negate = run[0] == u'-';
        start = 1;
        first = 1;
    }
    auto termEnd = [&](size_t k) { return k < ops.size() ? size_t(ops[k]) : run.size(); };
    bool empty = false, percent = false;
    long double value = Evaluate(run.substr(start, termEnd(first) - start), offset + int32_t(start),
                                 depth, empty, percent);
    if (negate)
        value = -value;
    for (size_t k = first; k < ops.size(); ++k) {
        // Two operators in a row leave an empty term: "1--2" fails with the message for a missing
        // expression at offset 2.
        const size_t from = size_t(ops[k]) + 1;
        long double term = Evaluate(run.substr(from, termEnd(k + 1) - from), offset + int32_t(from),
                                    depth, empty, percent);
        // A percentage is taken of the sum so far: "200+10%" adds 200 * 10 * 0.01 = 20, and a
        // second "+10%" would add 22.
        if (percent)
            term = Checked(value * term * 0.01L, *error_);
        value = Checked(run[size_t(ops[k])] == u'-' ? value - term : value + term, *error_);
    }
    return value;
}

long double ExpressionCalculator::EvaluateProduct(std::u16string_view run, int32_t offset,
                                                  int32_t depth, const std::vector<int32_t> &ops)
{
    // Where the factor after operator k starts and where the one before it ends.
    auto factorStart = [&](size_t k) {
        // An implied product has no operator character to skip, so the factor before it ends
        // exactly where the next one starts.
        return ops[k] < 0 ? size_t(-ops[k] - 1) : size_t(ops[k]) + 1;
    };
    auto factorEnd = [&](size_t k) {
        return k < ops.size() ? (ops[k] < 0 ? size_t(-ops[k] - 1) : size_t(ops[k])) : run.size();
    };
    auto factor = [&](size_t from, size_t to, bool &percent, int32_t &at, int32_t &length) {
        at = offset + int32_t(from);
        std::u16string_view text = Trimmed(run.substr(from, to - from), at);
        length = int32_t(text.size());
        bool empty = false;
        percent = false;
        // An empty stretch counts as one here; Evaluate would refuse it.
        return text.empty() ? 1.0L : Evaluate(text, at, depth, empty, percent);
    };
    bool percent = false;
    int32_t at = 0, length = 0;
    long double value = factor(0, factorEnd(0), percent, at, length);
    // Explicit and implied products rank alike and run from left to right: "8/2(4)" is 8 / 2 = 4,
    // then 4 * 4 = 16.
    for (size_t k = 0; k < ops.size(); ++k) {
        long double f = factor(factorStart(k), factorEnd(k + 1), percent, at, length);
        if (percent)
            f = Checked(value * f * 0.01L, *error_);
        const bool divide =
            ops[k] >= 0 && (run[size_t(ops[k])] == u'/' || run[size_t(ops[k])] == u':');
        // Tested before dividing, as the infinity would otherwise be reported as an overflow. The
        // error selects the divisor: "10/0" gives position 3, length 1.
        if (divide && f == 0) {
            *error_ = {GetUIText(kTextDivisionByZero), at, length};
            throw CalcFailure();
        }
        value = Checked(divide ? value / f : value * f, *error_);
    }
    return value;
}

long double ExpressionCalculator::EvaluateFactor(std::u16string_view run, int32_t offset,
                                                 int32_t depth, bool &empty, bool &percent)
{
    bool innerPercent = false;
    // Evaluate has refused empty runs, so back and front are valid. The value stays unscaled, 10
    // for "10%", and the flag leaves the scaling to the caller.
    if (run.back() == u'%') {
        const long double value =
            Evaluate(run.substr(0, run.size() - 1), offset, depth + 1, empty, innerPercent);
        percent = true;
        return value;
    }
    if (run.front() == u'(') {
        // Points just past the run, where the bracket is missing: position 4 for "(2+3".
        if (run.size() < 2 || run.back() != u')') {
            *error_ = {GetUIText(kTextClosingBracketExpected), offset + int32_t(run.size()), 0};
            throw CalcFailure();
        }
        return Evaluate(run.substr(1, run.size() - 2), offset + 1, depth + 1, empty, innerPercent);
    }
    return EvaluateNumber(run, offset, empty);
}

long double ExpressionCalculator::EvaluateNumber(std::u16string_view run, int32_t offset,
                                                 bool &empty)
{
    std::u16string text(run);
    // Longer words go first: taking "dollar" out of "dollars" would leave an "s" behind.
    for (int unit = 0; unit < kCalcUnitCount; ++unit)
        if (RemoveWord(text, kUnitWords[unit]))
            units_ |= 1u << unit;
    int32_t ignored = 0;
    const std::u16string_view number = Trimmed(text, ignored);
    // A currency word alone is a factor of one, so "5 usd" is 5 * 1 with the unit recorded.
    if (number.empty()) {
        empty = true;
        return 1.0L;
    }
    std::string ascii;
    bool valid = true;
    for (char16_t ch : number) {
        if (ch == u',' || ch == u'.')
            ch = separator_;
        // Checked on the wide character, because the narrowing below could turn a foreign letter
        // into a digit: U+0131 would become "1".
        valid = valid && (IsDigit(ch) || ch == separator_ || ch == u'e' || ch == u'E' ||
                          ch == u'+' || ch == u'-');
        ascii += ch == separator_ ? '.' : char(ch);
    }
    // Looks for a separator third from the end, as in "12.50"; once set, the flag holds for later
    // numbers too.
    if (number.size() > 3 &&
        (number[number.size() - 3] == u',' || number[number.size() - 3] == u'.'))
        twoDecimals_ = true;
    long double value = 0;
    const auto [end, failure] =
        valid ? std::from_chars(ascii.data(), ascii.data() + ascii.size(), value)
              : std::from_chars_result{ascii.data(), std::errc::invalid_argument};
    if (failure == std::errc::result_out_of_range) {
        error_->Message = GetUIText(kTextOverflow);
        throw CalcFailure();
    }
    // The whole number must be read. "1,234.50" becomes "1.234.50", where reading stops at the
    // second point, so it is refused.
    if (failure != std::errc() || end != ascii.data() + ascii.size()) {
        // Shows the run as typed, currency words included. Only the message is shortened; the
        // selection covers the full run.
        AnsiString shown = platform::WideToUtf8(run.substr(0, kShownNumberLength));
        if (run.size() > kShownNumberLength)
            shown += "...";
        *error_ = {FormatUIText(kTextInvalidNumber, {shown}), offset, int32_t(run.size())};
        throw CalcFailure();
    }
    return value;
}

WideString ExpressionCalculator::FormatResult(long double sum) const
{
    if (sum == 0)
        sum = 0; // no "-0"
    char buffer[128];
    const bool fixed = std::fabs(sum) < 1e10L;
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, sum,
                      fixed ? std::chars_format::fixed : std::chars_format::scientific, 6);
    std::string text(buffer, result.ptr);
    if (fixed) {
        // Six decimals are always written here, so dropping at most four zeros leaves two: 12.5
        // becomes "12.50" with the flag and "12.5" without it.
        size_t keep = text.size() - (twoDecimals_ ? 4 : 6);
        while (text.size() > keep && text.back() == '0')
            text.pop_back();
        // A whole number has lost all six zeros, leaving "3." to be cut to "3".
        if (text.back() == '.')
            text.pop_back();
    }
    WideString out = platform::Utf8ToWide(text);
    for (char16_t &ch : out)
        if (ch == u'.')
            ch = separator_;
    // With several currencies the order of these tests decides, not the order typed, and nothing
    // is converted: "5 usd + 3 eur" gives "USD8".
    if (UnitSeen(cuDollars) || UnitSeen(cuDollar) || UnitSeen(cuDollarSign))
        return u"$" + out;
    if (UnitSeen(cuUsd))
        return u"USD" + out;
    if (UnitSeen(cuEur))
        return out + u" EUR";
    if (UnitSeen(cuEuros) || UnitSeen(cuEuro) || UnitSeen(cuEuroSign))
        return out + u" €";
    if (UnitSeen(cuPoundSign))
        return u"£" + out;
    if (UnitSeen(cuYenSign))
        return out + u"¥";
    return out;
}
